#pragma once

#include "foundation/factories/object_factory.hpp"

#include <memory>

namespace brindlemark {

/// Copies an existing scene object (the description's Prototype) instead of a template resource; nothing is
/// cached. Placement follows ObjectFactory's rules.
class ExternalTemplateFactory : public ObjectFactory {
public:
    using ObjectFactory::ObjectFactory;
    /// Container factory (see FactoryServices::Resolve).
    static std::unique_ptr<ExternalTemplateFactory> Create(brindle::Container& container);
    using ObjectFactory::Create;

protected:
    std::optional<Prototype> handleGetPrototype(const FactoryDescription& description) override;
};

}  // namespace brindlemark
