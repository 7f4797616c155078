/*
 * Turns the zone's box collider into a rectangle of path-grid cells, leaving the stored bounds
 * untouched when there is no collider or a corner has no cell.
 */
#include "battle/zones/zone_base_behaviour.hpp"

#include "battle/pathfinding/grid_helper.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/game_object.hpp"

namespace brindlemark {

void ZoneBaseBehaviour::createBounds() {
    const auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>();
    if (!box) {
        brindle::Log::Warning("Zone " + GetGameObject().Name() + " has no box collider; its grid bounds are empty");
        return;
    }
    const brindle::Rect bounds = box->Bounds();
    // World y grows upwards, so the top-left corner pairs the smallest x with the largest y, and
    // the bottom-right corner the reverse.
    const auto topLeft = GridHelper::ToGrid(bounds.Min().x, bounds.Max().y);
    const auto bottomRight = GridHelper::ToGrid(bounds.Max().x, bounds.Min().y);
    if (!topLeft || !bottomRight) {
        brindle::Log::Error("Zone " + GetGameObject().Name() +
                            " lies outside the path grid; its grid bounds are empty");
        return;
    }
    _gridBounds = brindlemark::GridBounds(*topLeft, *bottomRight);
}

}  // namespace brindlemark
