#pragma once

#include "engine/audio/synth/sfx_recipe.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

/// The outcome of parsing a recipe: the recipe, or an error of the form "FILE:LINE: what is wrong".
struct SfxParseResult {
    std::optional<SfxRecipe> Recipe;
    std::string Error;
};

/// Reads the line format of sound recipes (documented in tools/sfx/README.md):
///
///     # a comment
///     length 1.5
///     echo delay=0.12 feedback=0.3 mix=0.25
///     tone square freq=880 to=220 dur=0.2 vol=0.4 a=0.01 r=0.1 lp=3000
///     notes triangle step=0.25 gate=0.8 vol=0.3 : C4 E4 G4:2 - C5+E5:4
///
/// Every value is range-checked, so that a recipe cannot ask for an unbounded amount of sound.
class SfxRecipeParser {
public:
    /// Longest sound a recipe may describe, in seconds.
    static constexpr double MAX_LENGTH = 60.0;
    /// Most voices (tones plus notes) in one recipe.
    static constexpr int MAX_VOICES = 20000;

    /// Parses recipe text; fileName is only used in error messages.
    static SfxParseResult Parse(std::string_view text, std::string_view fileName);
};

}  // namespace brindle
