#pragma once

namespace brindle {
class TypeRegistry;
class UiMethodRegistry;
}  // namespace brindle

namespace brindlemark {

/// The camp and resources shops' component types, with their template fields.
void registerShopTypes(brindle::TypeRegistry& registry);
/// The shops' button handlers that templates bind.
void registerShopMethods(brindle::UiMethodRegistry& methods);

}  // namespace brindlemark
