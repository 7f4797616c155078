#pragma once

#include "engine/core/color.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// One stretch of text drawn in one colour.
struct RichTextSpan {
    /// UTF-8 text without markup.
    std::string Text;
    /// The colour of the innermost enclosing colour tag; empty for text outside every tag (drawn in the widget's
    /// own colour).
    std::optional<Color> Tint;
};

/// Parser of the colour markup of texts: `<color=#RRGGBB>` and `<color=#RRGGBBAA>` (hex digits in either case)
/// closed by `</color>`; tags nest. A tag that is malformed or has no partner (an opening tag never closed, a
/// closing tag with nothing open) is ordinary text and is shown as written.
class RichText {
public:
    /// Splits the text into spans of one colour each; adjacent spans never share a colour. Empty text gives no
    /// spans. With markup off the whole text is one span as written.
    static std::vector<RichTextSpan> Parse(std::string_view text, bool markup = true);
    /// The text as it is shown: the markup that Parse accepts removed, everything else kept.
    static std::string StripTags(std::string_view text);
};

}  // namespace brindle
