#pragma once

#include "engine/render/draw_list.hpp"

namespace brindle {

/// Anything that adds commands to a frame after the world has been drawn (the UI canvas). Called once per drawn
/// frame with an empty list and the output size in pixels; what it adds is drawn over the world's sprites.
class IDrawListSource {
public:
    virtual ~IDrawListSource() = default;
    virtual void FillDrawList(DrawList& list, int screenWidth, int screenHeight) = 0;
};

}  // namespace brindle
