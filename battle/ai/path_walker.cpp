/*
 * Leads a character view along a list of points, starting towards point 1. Each PerformStep either
 * walks or advances a portal passage, and _destinationIndex moves on once the current point is
 * reached. A passage runs through Hide, Teleport and Show, with a fresh timer for each phase.
 */
#include "battle/ai/path_walker.hpp"

#include "battle/ai/i_character_view.hpp"
#include "battle/pathfinding/grid_dimensions.hpp"

#include <utility>

namespace brindlemark {

PathWalker::PathWalker(const ITimeService& timeService, ICharacterView& characterView, WalkingPath path)
    : _timeService(&timeService), _characterView(&characterView), _path(std::move(path)) {}

bool PathWalker::PerformStep() {
    if (isOver()) return true;
    const Waypoint& destination = _path.Points[static_cast<size_t>(_destinationIndex)];
    if (destination.PortalPoint) return portalStep();

    const bool last = _destinationIndex == static_cast<int>(_path.Points.size()) - 1;
    const float cell = static_cast<float>(GridDimensions::X_SIZE);
    const float targetX =
        last ? _path.FinalPoint.x : static_cast<float>(destination.Coordinates.X) * cell + cell / 2.0f;
    // Read before the step, because it tells from which side the target is approached.
    const float before = _characterView->Position().x;
    _characterView->StepToWaypoint(targetX);

    const brindle::Rect bounds = _characterView->Bounds();
    // The leading edge of the collider decides: a figure reaching 10 units ahead of its position
    // arrives at x = 100 when it stands at 90.
    const bool arrived = targetX > before ? targetX <= bounds.Max().x : targetX >= bounds.Min().x;
    if (!arrived) return false;
    ++_destinationIndex;
    return isOver();
}

bool PathWalker::portalStep() {
    if (!_portalMovementTimer) {
        if (_currentTeleportState == ETeleportState::Teleport) {
            _portalMovementTimer.emplace(*_timeService, PORTAL_TRAVEL_TIME);
        } else {
            _portalMovementTimer.emplace(*_timeService, APPEAR_TIME);
            _characterView->PlayAnimation(0);
        }
    }
    _portalMovementTimer->Update();
    const float left = _portalMovementTimer->GetCurrentTime();
    // With 0.3 s left t is 0.5, half faded; in the Teleport phase only its being above 0 matters.
    const float t = left > 0.0f ? left / APPEAR_TIME : 0.0f;
    if (_currentTeleportState == ETeleportState::Hide) _characterView->SetOpacity(t);
    if (_currentTeleportState == ETeleportState::Show) _characterView->SetOpacity(1.0f - t);
    if (t > 0.0f) return false;

    // Dropping the timer makes the next call start the following phase.
    _portalMovementTimer.reset();
    switch (_currentTeleportState) {
        case ETeleportState::Hide:
            _currentTeleportState = ETeleportState::Teleport;
            return false;
        case ETeleportState::Teleport:
            _characterView->TeleportToWaypoint(_path.Points[static_cast<size_t>(_destinationIndex)]);
            _currentTeleportState = ETeleportState::Show;
            return false;
        case ETeleportState::Show:
            ++_destinationIndex;
            _characterView->PlayAnimation(1);
            _currentTeleportState = ETeleportState::Hide;
            return isOver();
    }
    return false;
}

}  // namespace brindlemark
