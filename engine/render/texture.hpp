#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

/// How a texture is sampled when it is drawn larger or smaller than its texels.
enum class FilterMode { Point = 0, Bilinear = 1 };

/// One RGBA texel, 8 bits per channel, straight (not premultiplied) alpha.
struct Texel {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;
    friend bool operator==(const Texel&, const Texel&) = default;
};

/// An image that renderers can draw. The texels live in main memory, rows from the top, so a texture exists
/// without a renderer (headless runs, the none renderer) and its texels can be read back at any time; each
/// renderer uploads it on first use and again after a change (`Version`).
///
/// A deferred texture (`Deferred`) knows its size from the start and makes its texels the first time anything
/// reads them (a renderer uploading it, a texel read, `IsPlaceholder`), so art that is never drawn costs only its
/// size.
///
/// Textures are shared: sprites and UI images hold them by `std::shared_ptr`. A draw list holds plain pointers,
/// so a texture must outlive the frame it is drawn in. Not thread-safe; main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A texture of width x height texels from RGBA texels given row by row from the top. A size of 0 or less, or
    /// a texel count that does not match, gives an empty 0 x 0 texture and a warning naming it.
    static std::shared_ptr<Texture> FromTexels(std::string name, int width, int height, std::vector<Texel> texels,
                                               FilterMode filter = FilterMode::Point);

    /// A texture of one colour (the default: fully transparent).
    static std::shared_ptr<Texture> Filled(std::string name, int width, int height, Texel colour = {},
                                           FilterMode filter = FilterMode::Point);

    /// Makes the texels of a deferred texture: exactly width x height of them, row by row from the top, or an
    /// empty list with the reason in `error` when they cannot be made.
    using TexelSource = std::function<std::vector<Texel>(std::string& error)>;

    /// A texture of width x height texels (each at least 1) that `source` makes on first read. `source` runs at
    /// most once, on the thread that reads; it is released afterwards. When it fails or gives another count of
    /// texels, a warning names the texture and the reason, and the texture becomes a placeholder of the same size.
    /// A size of 0 or less gives an empty 0 x 0 texture and a warning, without calling `source`.
    static std::shared_ptr<Texture> Deferred(std::string name, int width, int height, TexelSource source,
                                             FilterMode filter = FilterMode::Point);

    /// The visible stand-in for an image that could not be loaded: a magenta box with a dark border and a cross,
    /// at least 2 x 2 texels. `IsPlaceholder` is true for it.
    static std::shared_ptr<Texture> Placeholder(std::string name, int width, int height);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The name given at creation (normally the resource key it was loaded from); for log lines.
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    /// A process-wide unique id, never reused; renderers key their uploaded copies by it.
    uint64_t Id() const { return id; }
    /// Grows by one with every change of texels; renderers upload again when it differs from their copy.
    uint64_t Version() const { return version; }
    /// True for a placeholder; for a deferred texture this makes its texels first.
    bool IsPlaceholder() const;
    /// False while a deferred texture has not made its texels yet; true for every other texture.
    bool TexelsReady() const { return !source; }

    FilterMode Filter() const { return filter; }
    /// Takes effect from the next drawn frame.
    void SetFilter(FilterMode mode) { filter = mode; }

    /// All texels, row by row from the top.
    const std::vector<Texel>& Texels() const;
    /// The texel at column x, row y (from the top); transparent black outside the texture.
    Texel At(int x, int y) const;

    /// Reads a block of width x height texels whose top-left texel is (x, y), rows from the top. Parts of the
    /// block outside the texture read as transparent black. A size of 0 or less gives an empty list.
    std::vector<Texel> ReadBlock(int x, int y, int width, int height) const;

    /// Replaces every texel; `newTexels` must hold Width() x Height() of them (otherwise a warning, no change).
    void SetTexels(std::vector<Texel> newTexels);
    /// Writes one texel; outside the texture nothing happens.
    void SetTexel(int x, int y, Texel value);

private:
    Texture(std::string name, int width, int height, std::vector<Texel> texels, FilterMode filter);

    // Runs the source of a deferred texture once; nothing for any other texture.
    void makeTexels() const;

    std::string name;
    int width = 0;
    int height = 0;
    // Made on first read for a deferred texture, hence mutable behind the const readers.
    mutable std::vector<Texel> texels;
    mutable TexelSource source;
    FilterMode filter = FilterMode::Point;
    uint64_t id = 0;
    uint64_t version = 1;
    mutable bool placeholder = false;
};

}  // namespace brindle
