#pragma once

#include "battle/pathfinding/walking_path.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

class ICharacterView;
class ITimeService;

/// Walks a path over a character view, one step per call: along x from cell middle to cell middle, to the exact
/// final point at the end, and through portals by fading out (0.6 s), staying unseen (0.4 s) and fading in at the
/// other end (0.6 s), all on game time.
class PathWalker {
public:
    /// Phases of a portal passage.
    enum class ETeleportState { Hide = 0, Teleport = 1, Show = 2 };

    /// Seconds unseen between the portal's two ends.
    static constexpr float PORTAL_TRAVEL_TIME = 0.4f;
    /// Seconds of fading out, and again of fading in.
    static constexpr float APPEAR_TIME = 0.6f;

    /// timeService and characterView must outlive the walker.
    PathWalker(const ITimeService& timeService, ICharacterView& characterView, WalkingPath path);

    /// One step; true once the walk is over (at once for a path of one point: point 0 is where the walk starts).
    bool PerformStep();

    /// Index of the point walked to.
    int DestinationIndex() const { return _destinationIndex; }
    ETeleportState TeleportState() const { return _currentTeleportState; }

private:
    bool isOver() const { return _destinationIndex >= static_cast<int>(_path.Points.size()); }
    bool portalStep();

    const ITimeService* _timeService;
    ICharacterView* _characterView;
    WalkingPath _path;
    int _destinationIndex = 1;
    std::optional<GameTimer> _portalMovementTimer;
    ETeleportState _currentTeleportState = ETeleportState::Hide;
};

}  // namespace brindlemark
