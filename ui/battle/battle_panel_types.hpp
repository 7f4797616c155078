#pragma once

namespace brindle {
class TypeRegistry;
class UiMethodRegistry;
}  // namespace brindle

namespace brindlemark {

/// The battle panel (banners, health bar, countdown, tactical pause and its menu) and the battle result panel,
/// with their template fields.
void registerBattlePanelTypes(brindle::TypeRegistry& registry);
/// Their button handlers that templates bind.
void registerBattlePanelMethods(brindle::UiMethodRegistry& methods);

}  // namespace brindlemark
