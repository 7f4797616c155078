// Checks every SVG drawing under assets/: its sprite knows its size at load without rasterising it, and the image
// reader, when the drawing is first drawn, rasterises it at exactly that size. A drawing whose size the reader
// reads differently would otherwise be laid out at one size and shown as a placeholder of it.
#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

namespace fs = std::filesystem;

TEST(SvgArtContentTest, EveryDrawingIsRasterisedAtTheSizeKnownAtLoad) {
    const brindle::AssetIndex assets(fs::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    brindle::SpriteLibrary library(assets);
    int drawings = 0;
    std::vector<std::string> faults;
    for (const std::string& key : assets.Keys()) {
        const auto files = assets.FindAll(key);
        if (files.empty() || files.front().extension != ".svg") continue;
        ++drawings;
        brindle::LogCapture log;
        const auto sprite = library.Get(key);
        const brindle::Texture& texture = sprite->GetTexture();
        const int width = texture.Width();
        const int height = texture.Height();
        const bool deferred = !texture.TexelsReady();
        // The first read rasterises it; a reader that draws another size turns it into a placeholder.
        const bool placeholder = texture.IsPlaceholder();
        if (!deferred || placeholder || texture.Width() != width || texture.Height() != height ||
            texture.Texels().size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
            std::string why = key + ": " + std::to_string(width) + " x " + std::to_string(height) + " at load";
            if (!deferred) why += ", rasterised at load";
            for (const auto& line : log.Lines()) why += "; " + line.text;
            faults.push_back(why);
        }
        library.Clear();
    }
    EXPECT_GT(drawings, 100);
    std::string listed;
    for (const std::string& fault : faults) listed += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << listed;
}

}  // namespace
}  // namespace brindlemark
