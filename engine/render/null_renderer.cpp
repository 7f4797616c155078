/*
 * Clamps the stored size to at least 1 x 1.
 */
#include "engine/render/null_renderer.hpp"

#include <algorithm>

namespace brindle {

NullRenderer::NullRenderer(int width, int height) : width(std::max(width, 1)), height(std::max(height, 1)) {}

}  // namespace brindle
