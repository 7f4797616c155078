#pragma once

#include "engine/render/texture.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Reads PNG and SVG images into textures and writes frames as PNG. SVG is rasterised once, at the size asked
/// for, the first time its texels are read (a deferred texture: its size is known at load); PNG is decoded at load
/// and keeps its own size.
class ImageFile {
public:
    /// A raster size in texels.
    struct RasterSize {
        int Width = 0;
        int Height = 0;
    };

    /// The largest image file that is read, in bytes; a larger one is refused before reading.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 8 * 1024 * 1024;
    /// The largest SVG raster: texels a side, and texels in all.
    static constexpr int MAX_SVG_SIDE = 8192;
    static constexpr long long MAX_SVG_TEXELS = 4096LL * 4096;
    /// The largest placeholder, in texels a side.
    static constexpr int MAX_PLACEHOLDER_SIDE = 64;

    /// Loads the image file at `path` (SVG when the name ends in ".svg", any case; otherwise PNG or another format
    /// the image library reads). For SVG, `width` and `height` give the raster size in texels: 0 for either keeps
    /// the drawing's proportions, 0 for both its own size (see SvgRasterSize). An image that cannot be read, is
    /// larger than MAX_FILE_BYTES or whose SVG size is refused gives a warning naming `name`, the path and the
    /// reason, and a placeholder texture (`IsPlaceholder`) of the requested size up to MAX_PLACEHOLDER_SIDE a side
    /// (64 x 64 if none). An SVG whose size is accepted but that the reader then fails to draw, or draws at another
    /// size, warns when first read and becomes a placeholder of its raster size.
    static std::shared_ptr<Texture> Load(const std::string& path, const std::string& name, int width = 0,
                                         int height = 0, FilterMode filter = FilterMode::Point);

    /// As Load, from the bytes of a file already in memory.
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<unsigned char>& bytes, bool svg,
                                                   const std::string& name, int width = 0, int height = 0,
                                                   FilterMode filter = FilterMode::Point);

    /// The raster size of an SVG text asked for at width x height (as in Load), or none with the reason in `error`.
    /// The drawing's own size is its root's `width` and `height` (a number; a unit after it is ignored), each
    /// taken from the `viewBox` when missing. Refused: no root element, a width, height or viewBox that is present
    /// but no positive number, no size at all, and rasters past MAX_SVG_SIDE a side or MAX_SVG_TEXELS in all.
    static std::optional<RasterSize> SvgRasterSize(const std::string& text, int width, int height, std::string& error);

    /// The value of an attribute of the root `<svg>` element of an SVG text (quoted with ' or "), or empty.
    static std::string SvgRootAttribute(const std::string& text, std::string_view name);

    /// Writes width x height texels (rows from the top) as a PNG file. On failure an error line naming the file,
    /// and false.
    static bool SavePng(const std::string& path, int width, int height, const std::vector<Texel>& texels);
};

}  // namespace brindle
