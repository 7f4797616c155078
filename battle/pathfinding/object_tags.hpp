#pragma once

namespace brindlemark {

/// Tags of scene objects that the game finds by tag.
struct ObjectTags {
    static constexpr const char* GAME_MANAGER = "GameController";
    /// A walkable ground strip (read by the path grid, hit by bullets).
    static constexpr const char* PATH_GROUND = "PathGround";
    /// A lift, stair or door linking cells of different rows.
    static constexpr const char* PATH_PORTAL = "PathPortal";
    static constexpr const char* BATTLE_ZONE = "BattleZone";
    static constexpr const char* DEFENCE_ZONE = "DefenceZone";
    static constexpr const char* TOWER = "Tower";
};

}  // namespace brindlemark
