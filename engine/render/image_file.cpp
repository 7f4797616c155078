#include "engine/render/image_file.hpp"

#include "engine/core/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace brindle {

namespace {

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

// Takes ownership of the surface.
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface, const std::string& name, FilterMode filter) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return nullptr;
    std::vector<Texel> texels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&texels[static_cast<size_t>(y) * rgba->w], row, static_cast<size_t>(rgba->w) * sizeof(Texel));
    }
    SDL_UnlockSurface(rgba);
    auto texture = Texture::FromTexels(name, rgba->w, rgba->h, std::move(texels), filter);
    SDL_FreeSurface(rgba);
    return texture;
}

// The SVG reader leaks what it parsed when a text has no size, so such texts never reach it.
bool looksLikeSizedSvg(const std::vector<unsigned char>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    if (text.find("<svg") == std::string::npos) return false;
    const bool sized =
        !ImageFile::SvgRootAttribute(text, "width").empty() && !ImageFile::SvgRootAttribute(text, "height").empty();
    return sized || !ImageFile::SvgRootAttribute(text, "viewBox").empty();
}

std::shared_ptr<Texture> load(const std::vector<unsigned char>& bytes, bool svg, const std::string& name,
                              const std::string& where, int width, int height, FilterMode filter) {
    SDL_Surface* surface = nullptr;
    SDL_RWops* rw = nullptr;
    if (!bytes.empty() && (!svg || looksLikeSizedSvg(bytes))) {
        rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    } else {
        SDL_SetError(bytes.empty() ? "no such file or an empty one" : "not a drawing with a size");
    }
    if (rw != nullptr) {
        // IMG_Load_RW closes the stream itself; the SVG loader leaves it open.
        surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 1);
        if (svg) SDL_RWclose(rw);
    }
    std::shared_ptr<Texture> texture;
    if (surface != nullptr && surface->w > 0 && surface->h > 0) {
        texture = textureFromSurface(surface, name, filter);
    } else if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        Log::Warning("Image '" + name + "' (" + where + ") could not be read: " + SDL_GetError() +
                     "; showing a placeholder");
        if (width <= 0 && height <= 0) width = height = 64;
        if (width <= 0) width = height;
        if (height <= 0) height = width;
        texture = Texture::Placeholder(name, width, height);
    }
    return texture;
}

}  // namespace

std::shared_ptr<Texture> ImageFile::Load(const std::string& path, const std::string& name, int width, int height,
                                         FilterMode filter) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return load(bytes, endsWithSvg(path), name, path, width, height, filter);
}

std::shared_ptr<Texture> ImageFile::LoadFromMemory(const std::vector<unsigned char>& bytes, bool svg,
                                                   const std::string& name, int width, int height, FilterMode filter) {
    return load(bytes, svg, name, "in memory", width, height, filter);
}

std::string ImageFile::SvgRootAttribute(const std::string& text, std::string_view name) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return {};
    const size_t close = text.find('>', open);
    const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must stand alone: "width" must not match inside "stroke-width".
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const size_t end = tag.find(tag[i], i + 1);
                if (end != std::string::npos) return tag.substr(i + 1, end - i - 1);
            }
        }
        at += name.size();
    }
    return {};
}

bool ImageFile::SavePng(const std::string& path, int width, int height, const std::vector<Texel>& texels) {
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
    if (!ok) Log::Error("Screenshot '" + path + "' not written: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace brindle
