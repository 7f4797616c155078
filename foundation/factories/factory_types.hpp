#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the pool component and the screen base components with their template fields.
void registerScreenAndPoolTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
