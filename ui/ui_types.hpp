#pragma once

namespace brindle {
class TypeRegistry;
class UiMethodRegistry;
}  // namespace brindle

namespace brindlemark {

/// Registers the interface's component types (widget kit, screens, cards) for templates.
void registerUiTypes(brindle::TypeRegistry& registry);
/// Registers the interface methods that templates bind to buttons and pointer relays.
void registerUiMethods(brindle::UiMethodRegistry& methods);

}  // namespace brindlemark
