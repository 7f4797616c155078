/*
 * Measures and rasterises single lines of text through an SDL_ttf font handle. Open starts the
 * library when needed and is the way to obtain a Font, since the constructor is private. Measure
 * and Render copy their text first, because SDL_ttf expects a terminating null that a string_view
 * does not promise.
 */
#include "engine/ui/font.hpp"

#include "engine/core/log.hpp"

#include <SDL_ttf.h>

namespace brindle {
namespace {

TTF_Font* ttf(void* handle) { return static_cast<TTF_Font*>(handle); }

bool ensureTtf() {
    // A library already started elsewhere is used as it is, without raising its start count.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("Font: the TrueType library could not start: ") + TTF_GetError());
    return false;
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    if (!ensureTtf()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Warning("Font: cannot open '" + path + "': " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() {
    // Fonts may outlive a TTF_Quit at shutdown; closing then would touch freed library state.
    if (TTF_WasInit() > 0) TTF_CloseFont(ttf(handle));
}

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(ttf(handle))); }

float Font::Ascent() const { return static_cast<float>(TTF_FontAscent(ttf(handle))); }

float Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0;
    int h = 0;
    const std::string text(utf8);
    // A failed measurement gives width 0, the same as empty text.
    if (TTF_SizeUTF8(ttf(handle), text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

GlyphCoverage Font::Render(std::string_view utf8) const {
    GlyphCoverage coverage;
    if (utf8.empty()) return coverage;
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf(handle), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return coverage;
    // RGBA32 fixes the byte order in memory as R, G, B, A, so the alpha of pixel x is at byte x *
    // 4 + 3, for example byte 11 for pixel 2.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return coverage;
    coverage.Width = surface->w;
    coverage.Height = surface->h;
    coverage.Alpha.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width * 4, while Alpha is packed: at
        // width 10, pixel (3, 2) goes to index 23.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            coverage.Alpha[static_cast<size_t>(y) * static_cast<size_t>(surface->w) + static_cast<size_t>(x)] =
                row[x * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return coverage;
}

}  // namespace brindle
