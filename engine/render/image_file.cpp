/*
 * Turns image bytes into textures and frames into PNG files. Loading from a path or from memory
 * meets in one routine, which decodes ordinary images at once but only works out the size of an
 * SVG, leaving a callback to rasterise it later. Size rules are settled from the root element's
 * text before the SVG reader sees the drawing. A load that fails logs the reason and returns a
 * small placeholder instead of null, so callers need no separate error path. Saving wraps the
 * caller's texels in a temporary surface without copying them.
 */
#include "engine/render/image_file.hpp"

#include "engine/core/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace brindle {

namespace {

bool endsWithSvg(const std::string& path) {
    // With fewer than four characters the subtraction below would wrap round and substr would
    // throw.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

std::string texelsText(double width, double height) {
    char text[64];
    // Without decimals a huge double prints hundreds of digits; snprintf cuts the text to fit the
    // 64 bytes.
    std::snprintf(text, sizeof text, "%.0f x %.0f", width, height);
    return text;
}

// The texels of a surface, row by row from the top; takes ownership of the surface. Empty when it cannot be
// converted.
std::vector<Texel> texelsOf(SDL_Surface* surface, int& width, int& height) {
    // RGBA32 means the byte order red, green, blue, alpha on any endianness. The conversion makes
    // a new surface, so the source is freed straight after, whether or not it worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return {};
    width = rgba->w;
    height = rgba->h;
    std::vector<Texel> texels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may exceed its width times four
        // bytes, while the vector has no padding between rows.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&texels[static_cast<size_t>(y) * rgba->w], row, static_cast<size_t>(rgba->w) * sizeof(Texel));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texels;
}

// Rasterises an SVG text at exactly `size`; empty with the reason in `error` when the reader fails or draws
// another size.
std::vector<Texel> rasterise(const std::vector<unsigned char>& bytes, ImageFile::RasterSize size,
                             const std::string& where, std::string& error) {
    // The stream reads straight from `bytes` without copying, so the vector must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = "the image (" + where + ") could not be read: " + SDL_GetError();
        return {};
    }
    // The SVG loader leaves the stream open.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.Width, size.Height);
    // Closed before the null check, so both outcomes release the stream.
    SDL_RWclose(rw);
    if (surface == nullptr) {
        error = "the image (" + where + ") could not be read: " + SDL_GetError();
        return {};
    }
    int width = 0;
    int height = 0;
    std::vector<Texel> texels = texelsOf(surface, width, height);
    if (texels.empty()) {
        error = "the image (" + where + ") could not be converted: " + SDL_GetError();
    } else if (width != size.Width || height != size.Height) {
        // Drawn at a size other than the one its sprite was laid out with: shown as missing rather than
        // stretched.
        error = "the image (" + where + ") was drawn at " + texelsText(width, height) + " texels instead of " +
                texelsText(size.Width, size.Height);
        texels.clear();
    }
    return texels;
}

// A positive finite number at the start of an attribute value (a unit may follow), or none.
std::optional<double> positiveNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    // from_chars accepts a minus sign but not a plus, so a leading plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    // Parsing stops at the first character that is no part of a number: "120px" gives 120, while
    // "px" or a number too large for a double sets an error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

std::shared_ptr<Texture> placeholder(const std::string& name, int width, int height) {
    // A missing side copies the other one, so a request of 48 x 0 becomes 48 x 48.
    if (width <= 0 && height <= 0) width = height = 64;
    if (width <= 0) width = height;
    if (height <= 0) height = width;
    // A drawing refused for its size must not make a placeholder of that size: the longer side is cut down and the
    // proportions kept, within reason.
    const int longer = std::max(width, height);
    if (longer > ImageFile::MAX_PLACEHOLDER_SIDE) {
        // 1024 x 256 gives a scale of 0.0625 and a 64 x 16 placeholder. For 4096 x 16 the short
        // side would truncate to 0, so the floor makes it 2.
        const double scale = static_cast<double>(ImageFile::MAX_PLACEHOLDER_SIDE) / longer;
        width = std::max(2, static_cast<int>(width * scale));
        height = std::max(2, static_cast<int>(height * scale));
    }
    return Texture::Placeholder(name, width, height);
}

std::shared_ptr<Texture> load(const std::vector<unsigned char>& bytes, bool svg, const std::string& name,
                              const std::string& where, int width, int height, FilterMode filter) {
    std::string refusal;
    if (bytes.empty()) {
        refusal = "no such file or an empty one";
    } else if (svg) {
        // The SVG reader leaks what it parsed when a drawing has no size or a negative one, and rasterises whatever
        // size it is given: such texts never reach it, and it is always given both sides. Only the size is needed
        // now; the drawing is rasterised when something first draws or reads it.
        if (const auto raster =
                ImageFile::SvgRasterSize(std::string(bytes.begin(), bytes.end()), width, height, refusal)) {
            // The callback below runs after this function has returned, so it captures its own
            // copies of the bytes, size and description rather than references.
            const ImageFile::RasterSize size = *raster;
            return Texture::Deferred(
                name, size.Width, size.Height,
                [bytes, size, where](std::string& error) { return rasterise(bytes, size, where, error); }, filter);
        }
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); rw == nullptr) {
        refusal = SDL_GetError();
    } else if (SDL_Surface* surface = IMG_Load_RW(rw, 1); surface == nullptr) {  // closes the stream itself
        refusal = SDL_GetError();
    } else {
        int w = 0;
        int h = 0;
        std::vector<Texel> texels = texelsOf(surface, w, h);
        if (!texels.empty()) return Texture::FromTexels(name, w, h, std::move(texels), filter);
        refusal = w > 0 && h > 0 ? SDL_GetError() : "it has no texels";
    }
    // Reached by every refusal above; the successful branches have already returned a texture.
    Log::Warning("Image '" + name + "' (" + where + ") could not be read: " + refusal + "; showing a placeholder");
    return placeholder(name, width, height);
}

}  // namespace

std::shared_ptr<Texture> ImageFile::Load(const std::string& path, const std::string& name, int width, int height,
                                         FilterMode filter) {
    std::error_code ec;
    // For a missing file file_size sets `ec` and returns the largest integer, so `ec` is tested
    // first; otherwise the file would be reported as too large. The stream below then yields no
    // bytes, and load reports the missing file.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > MAX_FILE_BYTES) {
        Log::Warning("Image '" + name + "' (" + path + ") is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                     " MiB; showing a placeholder");
        return placeholder(name, width, height);
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return load(bytes, endsWithSvg(path), name, path, width, height, filter);
}

std::shared_ptr<Texture> ImageFile::LoadFromMemory(const std::vector<unsigned char>& bytes, bool svg,
                                                   const std::string& name, int width, int height, FilterMode filter) {
    return load(bytes, svg, name, "in memory", width, height, filter);
}

std::optional<ImageFile::RasterSize> ImageFile::SvgRasterSize(const std::string& text, int width, int height,
                                                              std::string& error) {
    // Checked first so that a text without a root gets its own reason, since SvgRootAttribute
    // returns the same empty string for a missing root and a missing attribute.
    if (text.find("<svg") == std::string::npos) {
        error = "not an SVG drawing";
        return std::nullopt;
    }
    std::optional<double> drawingWidth;
    std::optional<double> drawingHeight;
    for (const char* side : {"width", "height"}) {
        const std::string value = SvgRootAttribute(text, side);
        // Missing and empty attributes look the same here, and both leave the side for the viewBox
        // to fill. A value that is present but unusable refuses the drawing instead.
        if (value.empty()) continue;
        const auto number = positiveNumber(value);
        if (!number) {
            error = std::string("its ") + side + " '" + value + "' is not a positive size";
            return std::nullopt;
        }
        (side[0] == 'w' ? drawingWidth : drawingHeight) = number;
    }
    if (const std::string box = SvgRootAttribute(text, "viewBox"); !box.empty()) {
        // "min-x min-y width height", separated by spaces or commas.
        std::string spaced = box;
        // After this "0,0,24,24" and "0 0 24 24" split alike.
        std::replace(spaced.begin(), spaced.end(), ',', ' ');
        std::istringstream in(spaced);
        std::string parts[4];
        if (!(in >> parts[0] >> parts[1] >> parts[2] >> parts[3])) {
            error = "its viewBox '" + box + "' is not four numbers";
            return std::nullopt;
        }
        // The parts are read as words and only the last two are converted, because the origin has
        // no bearing on the size.
        const auto boxWidth = positiveNumber(parts[2]);
        const auto boxHeight = positiveNumber(parts[3]);
        if (!boxWidth || !boxHeight) {
            error = "its viewBox '" + box + "' has no positive size";
            return std::nullopt;
        }
        // Each side is filled on its own, so a drawing with only a width takes just its height
        // from the box. A faulty box has already been refused, even when both attributes were
        // given.
        if (!drawingWidth) drawingWidth = boxWidth;
        if (!drawingHeight) drawingHeight = boxHeight;
    }
    if (!drawingWidth || !drawingHeight) {
        error = "not a drawing with a size";
        return std::nullopt;
    }
    // Zero stands for a side that was not asked for, and negative requests are treated the same
    // way.
    double w = width > 0 ? width : 0;
    double h = height > 0 ? height : 0;
    if (w == 0 && h == 0) {
        w = std::ceil(*drawingWidth);
        h = std::ceil(*drawingHeight);
    } else if (h == 0) {
        // A 24 x 10 drawing asked for at width 100 gives 100 * 10 / 24 = 41.67, rounded up to 42.
        // When both sides are requested, neither branch runs and the proportions may change.
        h = std::ceil(w * *drawingHeight / *drawingWidth);
    } else if (w == 0) {
        w = std::ceil(h * *drawingWidth / *drawingHeight);
    }
    // An extreme ratio can underflow to 0, which would leave a raster without texels.
    w = std::max(w, 1.0);
    h = std::max(h, 1.0);
    // The limits are tested on doubles because converting an out-of-range double to int is
    // undefined. Both tests are needed: 8192 x 8192 passes the side limit but holds 67108864
    // texels against 16777216 allowed, while 8192 x 2048 fits exactly.
    if (!std::isfinite(w) || !std::isfinite(h) || w > MAX_SVG_SIDE || h > MAX_SVG_SIDE ||
        w * h > static_cast<double>(MAX_SVG_TEXELS)) {
        error = "a raster of " + texelsText(w, h) + " texels is past the limit of " + std::to_string(MAX_SVG_SIDE) +
                " a side and " + std::to_string(MAX_SVG_TEXELS) + " in all";
        return std::nullopt;
    }
    return RasterSize{static_cast<int>(w), static_cast<int>(h)};
}

std::string ImageFile::SvgRootAttribute(const std::string& text, std::string_view name) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return {};
    const size_t close = text.find('>', open);
    // The search covers only the root's opening tag, so attributes of child elements are not
    // picked up; without a closing bracket it runs to the end of the text.
    const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    size_t at = 0;
    // In `<svg stroke-width="2" width="24"` the first hit for "width" follows a hyphen and is
    // passed over; the second follows a space and returns 24.
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must stand alone: "width" must not match inside "stroke-width".
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                const size_t end = tag.find(tag[i], i + 1);
                if (end != std::string::npos) return tag.substr(i + 1, end - i - 1);
            }
        }
        at += name.size();
    }
    return {};
}

bool ImageFile::SavePng(const std::string& path, int width, int height, const std::vector<Texel>& texels) {
    // The surface below reads width * height texels from the vector's memory, so a shorter vector
    // would be read past its end. An empty frame is refused here too.
    if (width <= 0 || height <= 0 || texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Error("Screenshot '" + path + "' not written: there is no frame to write");
        return false;
    }
    // The surface only borrows the texels; IMG_SavePNG does not write to them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Texel*>(texels.data()), width, height, 32,
                                           width * static_cast<int>(sizeof(Texel)), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("Screenshot '" + path + "' not written: " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The error text is fetched before any further SDL call can replace it.
    if (!ok) Log::Error("Screenshot '" + path + "' not written: " + SDL_GetError());
    // Frees the surface alone; its pixels still belong to the caller's vector.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace brindle
