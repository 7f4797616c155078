#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the progression's scene component types (the quest test keys only in development builds).
void registerProgressionTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
