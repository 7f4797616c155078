#pragma once

#include "engine/ui/font.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace brindle {

/// Weight of a text's font.
enum class FontStyle { Regular = 0, Bold = 1 };

/// Where the font files are.
struct FontSettings {
    /// The regular face; DejaVu Sans covers Latin and Cyrillic.
    std::string RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// The bold face.
    std::string BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// The defaults, each replaced by the environment variable BRINDLEMARK_FONT (regular) or
    /// BRINDLEMARK_FONT_BOLD (bold) when that is set and not empty.
    static FontSettings FromEnvironment();
};

/// Opens fonts on demand and keeps them, one per face and pixel size. A face whose file cannot be opened is
/// reported once (a warning naming the file) and replaced by stand-in metrics, so texts still lay out and show
/// as placeholder boxes. Main thread only.
///
/// The widgets use the shared library unless given another; tests and the application may replace it.
class FontLibrary {
public:
    explicit FontLibrary(FontSettings settings = {});
    ~FontLibrary();

    /// The font of that face and size, or none when its file cannot be opened. Sizes below 1 count as 1.
    const Font* Find(FontStyle style, int pixelSize);
    /// Sizes of that face and size: the font's own, or the stand-in's (0.6 of the size per character, 1.2 of the
    /// size per line) when the font is missing.
    const IFontMetrics& Metrics(FontStyle style, int pixelSize);
    /// Changes the files; fonts opened so far are dropped (pointers from Find become invalid).
    void SetSettings(FontSettings settings);
    const FontSettings& Settings() const { return settings; }

    /// The library the widgets use by default (its files from FontSettings::FromEnvironment).
    static FontLibrary& Shared();
    /// Replaces the shared library (nullptr restores the built-in one); the caller keeps ownership.
    static void SetShared(FontLibrary* library);

private:
    using Key = std::pair<int, int>;
    FontSettings settings;
    std::map<Key, std::unique_ptr<Font>> fonts;
    std::map<Key, std::unique_ptr<IFontMetrics>> standIns;
    std::set<std::string> reported;
};

}  // namespace brindle
