/*
 * Holds images in main memory and makes the texels of deferred ones on demand. The factories check
 * sizes before the private constructor runs, so a texture either has width x height texels, is an
 * empty 0 x 0, or still has a source that will make them. The member functions that read texels,
 * and `SetTexel`, go through `makeTexels` first, which runs that source and falls back to
 * placeholder texels. Writes raise the version so that renderers can tell their copy is old.
 */
#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace brindle {

namespace {

// Counting starts at 1, so 0 is not handed out as the id of a texture.
uint64_t nextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// A magenta box with a dark border and a cross; the cross makes it read as "missing" rather than as magenta art.
std::vector<Texel> placeholderTexels(int width, int height) {
    const Texel magenta{255, 0, 255, 255};
    const Texel dark{40, 0, 40, 255};
    std::vector<Texel> texels(static_cast<size_t>(width) * static_cast<size_t>(height), magenta);
    // A sixteenth of the shorter side, but at least one texel so that small boxes still get a
    // border: 52 x 52 gives 3.
    const int border = std::max(1, std::min(width, height) / 16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < border || y < border || x >= width - border || y >= height - border;
            // The row where the falling diagonal crosses this column, scaled so that it runs from
            // corner to corner in a box that is not square: in 104 x 52, column 50 gives row 25.
            // The rising diagonal is its mirror, height - 1 - diagonal.
            const int diagonal = x * height / width;
            const bool cross = std::abs(diagonal - y) < border || std::abs(height - 1 - diagonal - y) < border;
            if (edge || cross) texels[static_cast<size_t>(y) * width + x] = dark;
        }
    }
    return texels;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<Texel> texels, FilterMode filter)
    : name(std::move(name)),
      width(width),
      height(height),
      texels(std::move(texels)),
      filter(filter),
      id(nextTextureId()) {}

std::shared_ptr<Texture> Texture::FromTexels(std::string name, int width, int height, std::vector<Texel> texels,
                                             FilterMode filter) {
    // The signs are tested before the casts, because a negative size cast to size_t would become a
    // huge number.
    const bool sizeOk =
        width > 0 && height > 0 && texels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!sizeOk) {
        Log::Warning("Texture '" + name + "': " + std::to_string(texels.size()) + " texels do not make " +
                     std::to_string(width) + " x " + std::to_string(height) + "; the texture is empty");
        // Size and texels are cleared together, since `At` checks only the size before it indexes.
        // This follows the warning, which reports the numbers as given.
        width = 0;
        height = 0;
        texels.clear();
    }
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, std::move(texels), filter));
}

std::shared_ptr<Texture> Texture::Filled(std::string name, int width, int height, Texel colour, FilterMode filter) {
    // A bad size counts as 0 texels, so nothing is allocated for it and `FromTexels` reports it.
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    return FromTexels(std::move(name), width, height, std::vector<Texel>(count, colour), filter);
}

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height, TexelSource source,
                                           FilterMode filter) {
    if (width <= 0 || height <= 0 || source == nullptr) {
        Log::Warning("Texture '" + name + "': a deferred texture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " texels cannot be made; the texture is empty");
        return std::shared_ptr<Texture>(new Texture(std::move(name), 0, 0, {}, filter));
    }
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), width, height, {}, filter));
    // A source that is set marks the texels as not yet made; until it runs the size is known but
    // the list is empty.
    texture->source = std::move(source);
    return texture;
}

std::shared_ptr<Texture> Texture::Placeholder(std::string name, int width, int height) {
    width = std::max(width, 2);
    height = std::max(height, 2);
    auto texture = FromTexels(std::move(name), width, height, placeholderTexels(width, height), FilterMode::Point);
    texture->placeholder = true;
    return texture;
}

// Const because the const readers call it; it changes only mutable members. The version stays as
// it is, since no texels could be read before this first making.
void Texture::makeTexels() const {
    if (!source) return;
    // Released before it runs: a source that reads its own texture (or throws) must not run twice.
    const TexelSource make = std::move(source);
    // A moved-from std::function may still hold a target, so it is emptied explicitly.
    source = nullptr;
    std::string error;
    std::vector<Texel> made = make(error);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The count alone decides: with the right number of texels a text in `error` is ignored. Both
    // sides are at least 1 here, so an empty list always counts as a failure.
    if (made.size() == count) {
        texels = std::move(made);
        return;
    }
    if (error.empty()) {
        error = std::to_string(made.size()) + " texels were made for " + std::to_string(width) + " x " +
                std::to_string(height);
    }
    Log::Warning("Texture '" + name + "': " + error + "; showing a placeholder");
    texels = placeholderTexels(width, height);
    placeholder = true;
}

bool Texture::IsPlaceholder() const {
    // Whether a deferred texture fails is known only after its source has run.
    makeTexels();
    return placeholder;
}

const std::vector<Texel>& Texture::Texels() const {
    makeTexels();
    return texels;
}

Texel Texture::At(int x, int y) const {
    // Tested before the texels are made, so a read outside does not set off a deferred texture.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    makeTexels();
    return texels[static_cast<size_t>(y) * width + x];
}

std::vector<Texel> Texture::ReadBlock(int x, int y, int blockWidth, int blockHeight) const {
    if (blockWidth <= 0 || blockHeight <= 0) return {};
    std::vector<Texel> block(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row) {
        for (int column = 0; column < blockWidth; ++column) {
            // Going through `At` fills the parts outside with transparent black: in a block
            // starting at x = -1, column 0 is transparent and column 1 holds the texture's column
            // 0.
            block[static_cast<size_t>(row) * blockWidth + column] = At(x + column, y + row);
        }
    }
    return block;
}

void Texture::SetTexels(std::vector<Texel> newTexels) {
    // The size of a texture is fixed, so a list of any other length is turned down and the version
    // does not move.
    if (newTexels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Warning("Texture '" + name + "': " + std::to_string(newTexels.size()) + " texels given for " +
                     std::to_string(width) + " x " + std::to_string(height) + "; unchanged");
        return;
    }
    // Every texel is replaced, so a deferred texture need not make its own first.
    source = nullptr;
    texels = std::move(newTexels);
    ++version;
}

void Texture::SetTexel(int x, int y, Texel value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // The other texels must exist before one is overwritten; in a deferred texture the list is
    // still empty, and the index below would lie outside it.
    makeTexels();
    texels[static_cast<size_t>(y) * width + x] = value;
    ++version;
}

}  // namespace brindle
