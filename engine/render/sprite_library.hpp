#pragma once

#include "engine/render/sprite.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class AssetIndex;

/// Loads sprites by resource key ("Sprites/Demo/Knight") from the asset index, once each, and keeps them.
///
/// SVG sprites are rasterised at load: the drawing's `width` and `height` are its size in world (or canvas)
/// units, and it is rasterised at that size times its texels per unit. Optional attributes on the root `<svg>`
/// element describe the sprite:
///   data-pivot="x y"        pivot as fractions from the bottom-left (default "0.5 0.5")
///   data-ppu="n"            texels per unit (default 1)
///   data-border="l b r t"   nine-slice borders in units (default none)
///   data-filter="bilinear"  sampling (default point)
/// PNG sprites use their own size, PixelsPerUnit 1, centre pivot and point filtering.
///
/// A key that is not indexed, or a file that cannot be read, gives a warning naming the key (once) and a magenta
/// placeholder sprite (one world cell, 52 x 52, unless a size was asked for); nothing throws. Main thread only.
class SpriteLibrary {
public:
    /// The index must outlive the library.
    explicit SpriteLibrary(const AssetIndex& assets);

    /// The sprite for a key; the same object on every call.
    std::shared_ptr<Sprite> Get(std::string_view key);

    /// The sprite for a key rasterised at width x height texels (0 for one of them keeps the proportions); SVG
    /// only (other images keep their size). The sprite keeps its size in units: its PixelsPerUnit (and borders in
    /// texels) follow the raster size. Kept apart per size.
    std::shared_ptr<Sprite> Get(std::string_view key, int width, int height);

    /// True when the key names an image in the index (never logs).
    bool Contains(std::string_view key) const;

    /// Forgets every loaded sprite (they stay alive where they are still held).
    void Clear() { sprites.clear(); }

    /// Number of sprites held.
    size_t Size() const { return sprites.size(); }

private:
    std::shared_ptr<Sprite> load(const std::string& key, int width, int height);

    const AssetIndex& assets;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

}  // namespace brindle
