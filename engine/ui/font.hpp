#pragma once

#include "engine/ui/i_font_metrics.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Coverage of one rendered line: Width x Height bytes, rows from the top, 0 = empty, 255 = fully covered.
struct GlyphCoverage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Alpha;
};

/// One TrueType font opened at one pixel size (canvas units at scale 1). Owned by FontLibrary. Main thread only.
class Font : public IFontMetrics {
public:
    /// Opens the font file; none (with a warning naming the file) when it cannot be read.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float LineHeight() const override;
    float Measure(std::string_view utf8) const override;
    /// Height of the tallest glyph above the baseline.
    float Ascent() const;
    int PixelSize() const { return pixelSize; }
    /// Renders one line (no line breaks) as coverage; empty text or a rendering fault gives an empty result.
    GlyphCoverage Render(std::string_view utf8) const;

private:
    Font(void* handle, int pixelSize) : handle(handle), pixelSize(pixelSize) {}
    void* handle;
    int pixelSize;
};

}  // namespace brindle
