#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector3.hpp"
#include "engine/scene/component.hpp"
#include "foundation/models/enums/e_camera_zone_type.hpp"

#include <utility>
#include <vector>

namespace brindlemark {

/// The camera zones of the scene. Its children carry the zone rectangles (RectTransforms, in child order, index 0
/// to 4): each rectangle is centred on its object's world position with the rectangle's width and height, in
/// world units. Rectangles 0 and 1 make the battle zone, 1 to 4 the town zone; the tower lies in rectangle 1.
/// A "rail" through the rectangles gives the camera's height for every x.
///
/// The rectangles are read when the component is created (or when first asked, whichever comes first); later
/// moves of the child objects are not seen. Fewer than five rectangles is a scene error in the log; missing ones
/// read as empty rectangles at the origin.
class CameraZonesBehaviour : public brindle::Component {
public:
    /// Number of zone rectangles the scene gives.
    static constexpr int RECT_COUNT = 5;

    /// Battle: rectangles (0, 1); Town: (1, 4); other values change nothing.
    void SetBorder(ECameraZoneType zone);
    /// The world rectangle of the current zone (initially rectangles 0 to 4).
    brindle::Rect GetRect();
    /// The centre of rectangles 1 and 2, z 0.
    brindle::Vector3 GetTownCenter();
    /// Where the camera looks at the battle: its right edge meets the right edge of rectangle 1 when the view is as
    /// high as that rectangle. `proportions` is the screen's width / height.
    brindle::Vector3 GetBattleCenter(float proportions);
    /// The rail's height at x: linear between the rail points that hold x, else the first point's height (0 when
    /// there are no rectangles).
    float GetHalfHeight(float x);

    /// The rectangle at index (0 to 4) in world units; empty at the origin when the scene has no such rectangle.
    brindle::Rect GetZoneRect(int index);
    /// The rail points, left to right.
    const std::vector<brindle::Vector3>& RailwayPoints();

protected:
    void Awake() override;

private:
    void readRectangles();
    void setBorder(int left, int right);
    brindle::Rect getRect(int left, int right);

    bool _read = false;
    std::vector<brindle::Rect> _rectangles;
    std::pair<int, int> _border{0, 4};
    std::vector<brindle::Vector3> _railwayPoints;
};

}  // namespace brindlemark
