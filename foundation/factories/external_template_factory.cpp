/*
 * Supplies the description's own scene object as the prototype to copy, in place of a template
 * resource. A description without one is logged and yields none, so no prototype reaches the
 * copying step.
 */
#include "foundation/factories/external_template_factory.hpp"

#include "foundation/util/log_util.hpp"

namespace brindlemark {

std::unique_ptr<ExternalTemplateFactory> ExternalTemplateFactory::Create(brindle::Container& container) {
    return std::make_unique<ExternalTemplateFactory>(FactoryServices::Resolve(container));
}

std::optional<ObjectFactory::Prototype> ExternalTemplateFactory::handleGetPrototype(
    const FactoryDescription& description) {
    if (!description.Prototype) {
        LogUtil::Debug("Can't find prefab {0}", "(no prototype object)");
        return std::nullopt;
    }
    return Prototype{nullptr, description.Prototype};
}

}  // namespace brindlemark
