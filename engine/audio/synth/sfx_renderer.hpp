#pragma once

#include "engine/audio/synth/sfx_recipe.hpp"

#include <cstdint>
#include <vector>

namespace brindle {

/// Renders a parsed recipe into mono samples. Rendering is deterministic: the same recipe always gives the same
/// samples (noise comes from the recipe's own seed).
class SfxRenderer {
public:
    /// The sample rate of the game's sound files, in Hz.
    static constexpr int SAMPLE_RATE = 22050;

    /// Mono samples in -1..1 at the given rate. The count is the recipe's length in samples (rounded), or, without a
    /// length, the end of the last voice and its echo.
    static std::vector<float> Render(const SfxRecipe& recipe, int sampleRate = SAMPLE_RATE);

    /// Converts samples in -1..1 to signed 16-bit values; values beyond the range are clipped.
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

    /// Length in seconds of what Render gives for the recipe.
    static double Duration(const SfxRecipe& recipe);
};

}  // namespace brindle
