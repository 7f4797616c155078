#pragma once

namespace brindle {
class TypeRegistry;
class UiMethodRegistry;
}  // namespace brindle

namespace brindlemark {

/// The battle HUD's spells panel, its buttons and the idle hint.
void registerBattleInputTypes(brindle::TypeRegistry& registry);
/// The spell buttons' presses.
void registerBattleInputMethods(brindle::UiMethodRegistry& methods);

}  // namespace brindlemark
