/*
 * Turns the scene's child rectangles into what the camera needs: the current zone's area, two
 * points to look at and a height for each x. SetBorder only stores a pair of indices, and GetRect
 * joins those rectangles when asked. The getters reach the data through GetZoneRect or
 * RailwayPoints, which trigger the single read, so they also work before Awake.
 */
#include "foundation/camera/camera_zones_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>

namespace brindlemark {

void CameraZonesBehaviour::Awake() { readRectangles(); }

void CameraZonesBehaviour::readRectangles() {
    if (_read) return;
    _read = true;
    _rectangles.clear();
    for (brindle::Transform* child : GetTransform().Children()) {
        if (static_cast<int>(_rectangles.size()) == RECT_COUNT) break;
        const brindle::GameObject& object = child->GetGameObject();
        // Skipped children use up no index, so the next valid one moves into their place.
        if (object.IsDestroyed()) continue;
        const brindle::RectTransform* rect = object.GetComponent<brindle::RectTransform>();
        if (!rect) continue;
        const brindle::Vector3 centre = child->Position();
        const brindle::Vector2 size = rect->Size();
        _rectangles.emplace_back(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
    }
    if (static_cast<int>(_rectangles.size()) < RECT_COUNT)
        LogUtil::Error("Camera zones '{0}' have {1} rectangles instead of {2}", GetGameObject().Name(),
                       _rectangles.size(), RECT_COUNT);
    while (static_cast<int>(_rectangles.size()) < RECT_COUNT) _rectangles.emplace_back();

    // The rail runs from the left edge of the far battle ground along the right edges of the tower and the town.
    const brindle::Rect& first = _rectangles[0];
    _railwayPoints = {{first.x, first.Center().y, 0.0f}};
    // Rectangle 2 adds no point, so the rail runs straight from the right edge of 1 to that of 3.
    // The padding above keeps these indices valid.
    for (int index : {1, 3, 4}) {
        const brindle::Rect& r = _rectangles[index];
        _railwayPoints.push_back({r.x + r.width, r.Center().y, 0.0f});
    }
}

brindle::Rect CameraZonesBehaviour::GetZoneRect(int index) {
    readRectangles();
    if (index < 0 || index >= static_cast<int>(_rectangles.size())) return {};
    return _rectangles[index];
}

const std::vector<brindle::Vector3>& CameraZonesBehaviour::RailwayPoints() {
    readRectangles();
    return _railwayPoints;
}

void CameraZonesBehaviour::SetBorder(ECameraZoneType zone) {
    switch (zone) {
        case ECameraZoneType::Battle:
            setBorder(0, 1);
            break;
        case ECameraZoneType::Town:
            setBorder(1, 4);
            break;
    }
}

void CameraZonesBehaviour::setBorder(int left, int right) { _border = {left, right}; }

brindle::Rect CameraZonesBehaviour::getRect(int left, int right) {
    const brindle::Rect l = GetZoneRect(left);
    const brindle::Rect r = GetZoneRect(right);
    // Only the two outer rectangles set the height; those between them are not looked at.
    const float bottom = std::min(l.y, r.y);
    const float top = std::max(l.y + l.height, r.y + r.height);
    return {l.x, bottom, r.x + r.width - l.x, top - bottom};
}

brindle::Rect CameraZonesBehaviour::GetRect() { return getRect(_border.first, _border.second); }

brindle::Vector3 CameraZonesBehaviour::GetTownCenter() {
    const brindle::Vector2 centre = getRect(1, 2).Center();
    return {centre.x, centre.y, 0.0f};
}

brindle::Vector3 CameraZonesBehaviour::GetBattleCenter(float proportions) {
    const brindle::Rect tower = GetZoneRect(1);
    // Steps back half a view from the right edge: with the edge at 1000, a height of 540 and 16:9,
    // x is 1000 - 480 = 520.
    return {tower.x + tower.width - tower.height * proportions / 2.0f, tower.Center().y, 0.0f};
}

float CameraZonesBehaviour::GetHalfHeight(float x) {
    const std::vector<brindle::Vector3>& points = RailwayPoints();
    if (points.empty()) return 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const brindle::Vector3& p = points[i];
        const brindle::Vector3& q = points[i + 1];
        // The strict p.x < q.x skips segments of no width or running backwards, which also avoids
        // a division by zero. Between (0, 100) and (200, 140), x = 50 gives 110.
        if (p.x < q.x && p.x <= x && x <= q.x) return p.y + (q.y - p.y) * ((x - p.x) / (q.x - p.x));
    }
    // Also the answer beyond the right end, where the height falls back to the first point's, not
    // the last's.
    return points.front().y;
}

}  // namespace brindlemark
