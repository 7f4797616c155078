#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the composition root's scene components (the game manager and the installer) with their template
/// fields.
void registerGameTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
