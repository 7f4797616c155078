#pragma once

#include "engine/render/texture.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Reads PNG and SVG images into textures and writes frames as PNG. SVG is rasterised once, at the size asked
/// for; PNG keeps its own size.
class ImageFile {
public:
    /// Loads the image file at `path` (SVG when the name ends in ".svg", any case; otherwise PNG or another format
    /// the image library reads). For SVG, `width` and `height` give the raster size in texels: 0 for either keeps
    /// the drawing's proportions, 0 for both its own size. An image that cannot be read gives a warning naming
    /// `name` and the path, and a placeholder texture (`IsPlaceholder`) of the requested size (64 x 64 if none).
    static std::shared_ptr<Texture> Load(const std::string& path, const std::string& name, int width = 0,
                                         int height = 0, FilterMode filter = FilterMode::Point);

    /// As Load, from the bytes of a file already in memory.
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<unsigned char>& bytes, bool svg,
                                                   const std::string& name, int width = 0, int height = 0,
                                                   FilterMode filter = FilterMode::Point);

    /// The value of an attribute of the root `<svg>` element of an SVG text (quoted with ' or "), or empty.
    static std::string SvgRootAttribute(const std::string& text, std::string_view name);

    /// Writes width x height texels (rows from the top) as a PNG file. On failure an error line naming the file,
    /// and false.
    static bool SavePng(const std::string& path, int width, int height, const std::vector<Texel>& texels);
};

}  // namespace brindle
