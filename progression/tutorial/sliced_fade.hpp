#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class LayoutElement;
class RectTransform;
}  // namespace brindle

namespace brindlemark {

/// A dimming frame of four layout panels around a cut-out rectangle: the panels' minimum sizes follow the
/// rectangle given to SetRect.
class SlicedFade : public brindle::Component {
public:
    // Set in the template.
    brindle::Ref<brindle::LayoutElement> LeftPanel;
    brindle::Ref<brindle::LayoutElement> CenterPanel;
    brindle::Ref<brindle::LayoutElement> UpPanel;
    brindle::Ref<brindle::LayoutElement> CorePanel;

    /// Fits the panels to `rt` (canvas units): the left panel ends at the rectangle's left edge, the centre panel
    /// is as wide as the rectangle, the upper panel ends at its top and the core panel is as tall as it. Writes the
    /// four sizes and the rectangle's position to the debug log.
    void SetRect(const brindle::RectTransform& rt);
};

}  // namespace brindlemark
