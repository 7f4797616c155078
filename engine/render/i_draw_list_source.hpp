#pragma once

#include "engine/render/draw_list.hpp"

namespace brindle {

/// Anything that adds commands to a frame after the world has been drawn (the UI canvas). Called once per drawn
/// frame with an empty list and the output size in pixels; what it adds is drawn over the world's sprites.
class IDrawListSource {
public:
    virtual ~IDrawListSource() = default;
    virtual void FillDrawList(DrawList& list, int screenWidth, int screenHeight) = 0;
    /// Called instead of FillDrawList for a frame that is not drawn (a renderer that draws nothing, as in headless
    /// runs without a screenshot), with the output size in pixels. Nothing by default.
    virtual void SkipFrame(int /*screenWidth*/, int /*screenHeight*/) {}
};

}  // namespace brindle
