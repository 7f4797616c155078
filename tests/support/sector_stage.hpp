/*
 * Builds a ready battle-zone sector in a scene from its left and right edges, wiring by hand what
 * a template and the container would otherwise supply.
 */
#pragma once

#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/event_service.hpp"

#include <string>

namespace brindlemark::testing {

/// A battle-zone sector for tests: a static trigger box spanning x from left to right and y from 0 to 100.
inline BattleZoneSectorBehaviour& makeSector(brindle::Scene& scene, EventService& events, float left, float right,
                                             int index, const std::string& name = "Sector") {
    brindle::GameObject& go = scene.CreateGameObject(name);
    // The object sits midway between the edges and the box is centred on it: left 10 and right 30
    // give x = 20 and width 20. The offset of 50 lifts the 100-high box so its bottom rests at y =
    // 0.
    go.GetTransform().SetPosition({(left + right) * 0.5f, 0.0f, 0.0f});
    go.AddComponent<brindle::Rigidbody2D>().SetBodyType(brindle::RigidbodyType2D::Static);
    auto& box = go.AddComponent<brindle::BoxCollider2D>();
    box.SetSize({right - left, 100.0f});
    box.SetOffset({0.0f, 50.0f});
    box.SetTrigger(true);
    auto& sector = go.AddComponent<BattleZoneSectorBehaviour>();
    sector.Inject(events);
    sector.Index = index;
    return sector;
}

}  // namespace brindlemark::testing
