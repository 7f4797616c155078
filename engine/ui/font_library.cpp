#include "engine/ui/font_library.hpp"

#include "engine/core/log.hpp"

#include <cstdlib>

namespace brindle {
namespace {

// Estimates from the pixel size alone: at size 20 a line is 24 high and five characters are 60
// wide.
class StandInMetrics : public IFontMetrics {
public:
    explicit StandInMetrics(int size) : size(static_cast<float>(size)) {}
    float LineHeight() const override { return size * 1.2f; }
    float Measure(std::string_view text) const override {
        float count = 0;
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte Cyrillic letter
        // counts once.
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) count += 1;
        return count * size * 0.6f;
    }

private:
    float size;
};

FontLibrary* sharedOverride = nullptr;

}  // namespace

FontSettings FontSettings::FromEnvironment() {
    FontSettings settings;
    if (const char* regular = std::getenv("BRINDLEMARK_FONT"); regular && *regular) settings.RegularPath = regular;
    if (const char* bold = std::getenv("BRINDLEMARK_FONT_BOLD"); bold && *bold) settings.BoldPath = bold;
    return settings;
}

FontLibrary::FontLibrary(FontSettings settings) : settings(std::move(settings)) {}

FontLibrary::~FontLibrary() = default;

const Font* FontLibrary::Find(FontStyle style, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const Key key{static_cast<int>(style), pixelSize};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    const std::string& path = style == FontStyle::Bold ? settings.BoldPath : settings.RegularPath;
    if (reported.count(path)) return nullptr;
    std::unique_ptr<Font> font = Font::Open(path, pixelSize);
    if (!font) {
        reported.insert(path);
        Log::Warning("FontLibrary: font '" + path + "' is missing; texts show as placeholder boxes");
        return nullptr;
    }
    return fonts.emplace(key, std::move(font)).first->second.get();
}

const IFontMetrics& FontLibrary::Metrics(FontStyle style, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (const Font* font = Find(style, pixelSize)) return *font;
    const Key key{static_cast<int>(style), pixelSize};
    auto& standIn = standIns[key];
    if (!standIn) standIn = std::make_unique<StandInMetrics>(pixelSize);
    return *standIn;
}

void FontLibrary::SetSettings(FontSettings newSettings) {
    settings = std::move(newSettings);
    fonts.clear();
    reported.clear();
}

FontLibrary& FontLibrary::Shared() {
    // Built on the first call, which is when the environment is read, even if an override is set.
    static FontLibrary builtIn(FontSettings::FromEnvironment());
    return sharedOverride ? *sharedOverride : builtIn;
}

void FontLibrary::SetShared(FontLibrary* library) { sharedOverride = library; }

}  // namespace brindle
