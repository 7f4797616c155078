#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the path grid's scene components for templates and copies:
///   "PortalBehaviour": Endpoints (paths of the portals it leads to)
/// Once, at start-up, before templates are read.
void registerPathfindingTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
