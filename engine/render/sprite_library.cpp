/*
 * Turns a resource key into a sprite and caches it per requested size. `Get` normalises the key
 * and looks it up; on a miss `load` checks and reads the file, then either decodes it with default
 * settings or, for an SVG, reads the root attributes before making the texture. The failures that
 * `load` finds become placeholder sprites, and `Get` caches these like any other, so a file that
 * was missing is not looked for again at that size until `Clear`.
 */
#include "engine/render/sprite_library.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rounding.hpp"
#include "engine/render/image_file.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

namespace brindle {
namespace fs = std::filesystem;

namespace {

constexpr int kPlaceholderSize = 52;

// Reads numbers separated by white space and stops at the first thing that is not one: "0.5 0.5"
// gives two, "0.5,0.5" only the first, and an empty value none. Callers test the count, so a
// malformed attribute leaves its default in place.
std::vector<float> numbers(const std::string& value) {
    std::vector<float> out;
    std::istringstream in(value);
    float number = 0.0f;
    while (in >> number) out.push_back(number);
    return out;
}

}  // namespace

SpriteLibrary::SpriteLibrary(const AssetIndex& assets) : assets(assets) {}

bool SpriteLibrary::Contains(std::string_view key) const { return assets.Contains(key, {".svg", ".png"}); }

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view key) { return Get(key, 0, 0); }

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view key, int width, int height) {
    // A key that cannot be normalised is used as written, so it still gets a cache entry and a
    // warning that shows it.
    const std::string normal = AssetIndex::NormaliseName(key).value_or(std::string(key));
    // The size is part of the cache key: a key K asked for at 128 x 0 is stored as "K@128x0", and
    // without a size as "K@0x0".
    const std::string cacheKey = normal + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto found = sprites.find(cacheKey); found != sprites.end()) return found->second;
    auto sprite = load(normal, width, height);
    sprites.emplace(cacheKey, sprite);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::load(const std::string& key, int width, int height) {
    auto placeholder = [&](const std::string& why) {
        Log::Warning("Sprite '" + key + "' " + why + "; showing a placeholder");
        // A missing side is borrowed from the other one, and without either the default size is
        // used. Before the cap, 0 x 100 becomes 100 x 100 and 0 x 0 becomes 52 x 52.
        const int w =
            std::min(width > 0 ? width : (height > 0 ? height : kPlaceholderSize), ImageFile::MAX_PLACEHOLDER_SIDE);
        const int h = std::min(height > 0 ? height : w, ImageFile::MAX_PLACEHOLDER_SIDE);
        SpriteSettings settings;
        settings.Name = key;
        return Sprite::Create(Texture::Placeholder(key, w, h), settings);
    };
    if (!Contains(key)) return placeholder("is missing");
    const auto entry = assets.Find(key, {".svg", ".png"});
    if (!entry) return placeholder("is missing");
    // A huge file stalls the image reader (an SVG path of millions of points) long before it fails.
    std::error_code ec;
    // With an error code `file_size` does not throw. If the size cannot be told, the check is
    // passed over and the read below decides.
    if (const auto size = fs::file_size(entry->path, ec); !ec && size > ImageFile::MAX_FILE_BYTES) {
        return placeholder("is larger than " + std::to_string(ImageFile::MAX_FILE_BYTES >> 20) + " MiB");
    }
    std::ifstream file(entry->path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set and stops here. Reading through buffer
    // iterators leaves the stream's state alone, so an empty file passes and goes on to the image
    // loader.
    if (!file.good() && !file.eof()) return placeholder("could not be read from " + entry->path.string());

    SpriteSettings settings;
    settings.Name = key;
    // Only an SVG carries attributes or follows the requested size; for other images width and
    // height play no further part.
    if (entry->extension != ".svg") {
        return Sprite::Create(ImageFile::LoadFromMemory(bytes, false, key), settings);
    }

    const std::string text(bytes.begin(), bytes.end());
    FilterMode filter = FilterMode::Point;
    if (ImageFile::SvgRootAttribute(text, "data-filter") == "bilinear") filter = FilterMode::Bilinear;
    if (const auto ppu = numbers(ImageFile::SvgRootAttribute(text, "data-ppu")); !ppu.empty() && ppu[0] > 0.0f) {
        settings.PixelsPerUnit = ppu[0];
    }
    if (const auto pivot = numbers(ImageFile::SvgRootAttribute(text, "data-pivot")); pivot.size() == 2) {
        settings.PivotX = pivot[0];
        settings.PivotY = pivot[1];
    }
    const auto border = numbers(ImageFile::SvgRootAttribute(text, "data-border"));
    const auto unitsWide = numbers(ImageFile::SvgRootAttribute(text, "width"));
    const auto unitsHigh = numbers(ImageFile::SvgRootAttribute(text, "height"));
    // 0 stands for a drawing that does not state a usable width, and PixelsPerUnit is then not
    // derived from the raster below.
    const float drawingWidth = !unitsWide.empty() && unitsWide[0] > 0.0f ? unitsWide[0] : 0.0f;
    const float drawingHeight = !unitsHigh.empty() && unitsHigh[0] > 0.0f ? unitsHigh[0] : 0.0f;
    // Only when no size was asked for: a drawing 52 units wide at 2 texels per unit is rasterised
    // 104 texels wide. If one side was given, the other goes to the loader as it is.
    if (width <= 0 && height <= 0) {
        // The drawing's own size in units, times its texels per unit; a product past any raster is refused here,
        // before it overflows an int.
        const double texelsWide = static_cast<double>(drawingWidth) * settings.PixelsPerUnit;
        const double texelsHigh = static_cast<double>(drawingHeight) * settings.PixelsPerUnit;
        if (texelsWide > ImageFile::MAX_SVG_SIDE || texelsHigh > ImageFile::MAX_SVG_SIDE) {
            std::ostringstream size;
            size << "is too large to draw: " << texelsWide << " x " << texelsHigh << " texels";
            return placeholder(size.str());
        }
        width = RoundToInt(static_cast<float>(texelsWide));
        height = RoundToInt(static_cast<float>(texelsHigh));
    }
    auto texture = ImageFile::LoadFromMemory(bytes, true, key, width, height, filter);
    // Only a drawing refused at once is a placeholder here; asking a deferred texture would rasterise it now.
    const bool refused = texture->TexelsReady() && texture->IsPlaceholder();
    // Rasterised at another size than its own, the sprite keeps its size in units and gains or loses detail.
    if (!refused && drawingWidth > 0.0f) {
        // This replaces the value of data-ppu. A drawing 52 units wide rasterised at 208 texels
        // gets 4, so its width stays 208 / 4 = 52 units. The width alone sets the scale, so the
        // height in units follows the raster's proportions.
        settings.PixelsPerUnit = static_cast<float>(texture->Width()) / drawingWidth;
    }
    // Must come after PixelsPerUnit is final, as the borders are written in units but kept in
    // texels: 4 units at 4 texels per unit make 16. Any count other than four leaves no borders.
    if (border.size() == 4) {
        settings.BorderLeft = border[0] * settings.PixelsPerUnit;
        settings.BorderBottom = border[1] * settings.PixelsPerUnit;
        settings.BorderRight = border[2] * settings.PixelsPerUnit;
        settings.BorderTop = border[3] * settings.PixelsPerUnit;
    }
    return Sprite::Create(std::move(texture), settings);
}

}  // namespace brindle
