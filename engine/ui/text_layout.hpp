#pragma once

#include "engine/ui/i_font_metrics.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/ui_align.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

/// Settings of one layout pass.
struct TextLayoutSettings {
    /// Width of the rectangle in canvas units; lines wrap at it when Wrap is on.
    float Width = 0;
    /// Height of the rectangle in canvas units; only the vertical alignment uses it (text may overflow).
    float Height = 0;
    /// Wrap lines at word boundaries (a word longer than the width is split between characters).
    bool Wrap = true;
    /// Factor on the font's line height between two baselines.
    float LineSpacing = 1;
    UiAlign Alignment = UiAlign::UpperLeft;
};

/// One piece of a line in one colour.
struct TextRun {
    std::string Text;
    /// Colour tag in force; none means the widget's colour.
    std::optional<Color> Tint;
    /// Left edge, from the rectangle's left side, in canvas units.
    float X = 0;
    /// Top of the line, downwards from the rectangle's top side, in canvas units.
    float Y = 0;
    float Width = 0;
    int Line = 0;
};

/// The laid-out text.
struct TextLayoutResult {
    std::vector<TextRun> Runs;
    int LineCount = 0;
    /// Width of the widest line.
    float Width = 0;
    /// Height of the block: one line height plus LineSpacing x line height per further line; 0 for no text.
    float Height = 0;
};

/// Lays out colour spans into lines: explicit line breaks, word wrapping, alignment. Whitespace at a wrap point
/// is dropped; other whitespace is kept.
class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<RichTextSpan>& spans, const IFontMetrics& font,
                                   const TextLayoutSettings& settings);
};

}  // namespace brindle
