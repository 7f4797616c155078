/*
 * Enters portals in the type registry, so templates can name them and fill in their list of
 * endpoints.
 */
#include "battle/pathfinding/pathfinding_types.hpp"

#include "battle/pathfinding/portal_behaviour.hpp"
#include "engine/assets/type_registry.hpp"

namespace brindlemark {

void registerPathfindingTypes(brindle::TypeRegistry& registry) {
    registry.Register<PortalBehaviour>("PortalBehaviour").Field("Endpoints", &PortalBehaviour::Endpoints);
}

}  // namespace brindlemark
