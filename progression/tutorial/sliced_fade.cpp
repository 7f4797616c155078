/*
 * Computes four minimum sizes from a rectangle's local position and size and writes them to the
 * layout panels that are set.
 */
#include "progression/tutorial/sliced_fade.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

#include <string>

namespace brindlemark {

void SlicedFade::SetRect(const brindle::RectTransform& rt) {
    const brindle::Vector3 position = rt.GetGameObject().GetTransform().LocalPosition();
    const brindle::Vector2 size = rt.Size();
    // At position (400, 100) with size 200 by 80 the formulas give left 100, center 200, up 240
    // and core 80.
    const float left = 0.5f * position.x - 0.5f * size.x;
    const float center = size.x;
    const float up = 2.0f * position.y + 0.5f * size.y;
    const float core = size.y;
    // A panel whose reference is empty is skipped, while the other panels still get their sizes.
    if (brindle::LayoutElement* panel = LeftPanel.Get()) panel->MinWidth = left;
    if (brindle::LayoutElement* panel = CenterPanel.Get()) panel->MinWidth = center;
    if (brindle::LayoutElement* panel = UpPanel.Get()) panel->MinHeight = up;
    if (brindle::LayoutElement* panel = CorePanel.Get()) panel->MinHeight = core;
    brindle::Log::Debug(std::to_string(left) + " " + std::to_string(center) + " " + std::to_string(up) + " " +
                        std::to_string(core));
    brindle::Log::Debug("(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")");
}

}  // namespace brindlemark
