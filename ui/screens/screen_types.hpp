#pragma once

namespace brindle {
class TypeRegistry;
class UiMethodRegistry;
}  // namespace brindle

namespace brindlemark {

/// The town's small screens (settings, the rate prompt, the mass-healing confirmation, the quests) with their template
/// fields.
void registerScreenTypes(brindle::TypeRegistry& registry);
/// Their button and slider handlers that templates bind.
void registerScreenMethods(brindle::UiMethodRegistry& methods);

}  // namespace brindlemark
