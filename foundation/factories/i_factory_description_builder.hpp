#pragma once

namespace brindlemark {

struct FactoryDescription;

/// Something that can describe the object to make for it.
class IFactoryDescriptionBuilder {
public:
    virtual ~IFactoryDescriptionBuilder() = default;
    virtual FactoryDescription Build() const = 0;
};

}  // namespace brindlemark
