#pragma once

namespace brindle {
class GameObject;
}

namespace brindlemark {

struct FactoryDescription;

/// Makes stage objects from descriptions.
class IFactory {
public:
    virtual ~IFactory() = default;
    /// The new (or reused) object, valid for this frame (keep it through a Ref), or nullptr when nothing could be
    /// made; the reason is in the debug log. Every caller checks.
    virtual brindle::GameObject* Create(const FactoryDescription& description) = 0;
};

}  // namespace brindlemark
