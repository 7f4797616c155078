// sprite_sheet: draws every sprite under a resource folder into one PNG, for checking art against the
// conventions in assets/Sprites/README.md (size, pivot, outline, palette) at the game's zoom.
//
//   sprite_sheet OUT.png [PREFIX] [SCALE]
//
// PREFIX is a resource folder ("Sprites/Demo", the default); SCALE is screen pixels per unit (default 2, the
// widest zoom). Sprites are laid out in rows on a checkered ground, each with a small cross on its pivot; the
// list of keys in drawing order goes to standard output. Exit status 0 when the sheet was written and no
// sprite was missing or unreadable, 1 otherwise.

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/sprite_library.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace brindle;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: sprite_sheet OUT.png [PREFIX] [SCALE]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::string prefix = argc > 2 ? argv[2] : "Sprites/Demo";
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const float scale = argc > 3 ? std::max(1.0f, std::stof(argv[3])) : 2.0f;

    bool faults = false;
    const int listener = Log::AddListener([&faults](LogLevel level, const std::string&) {
        if (level != LogLevel::Debug) faults = true;
    });

    AssetIndex assets(AssetIndex::DefaultRoot(std::filesystem::path(argv[0]).parent_path()));
    SpriteLibrary library(assets);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::string& key : assets.KeysUnder(prefix)) {
        if (!library.Contains(key)) continue;
        sprites.push_back(library.Get(key));
        std::printf("%zu %s\n", sprites.size(), key.c_str());
    }
    if (sprites.empty()) {
        std::fprintf(stderr, "sprite_sheet: no sprites under '%s'\n", prefix.c_str());
        return 1;
    }

    // Rows of at most 1600 pixels with 16 pixels between cells.
    constexpr float kGap = 16.0f;
    constexpr float kRowWidth = 1600.0f;
    struct Cell {
        float x, y, w, h;
    };
    std::vector<Cell> cells;
    float x = kGap;
    float y = kGap;
    float rowHeight = 0.0f;
    float sheetWidth = 0.0f;
    for (const auto& sprite : sprites) {
        const float w = sprite->Width() * scale;
        const float h = sprite->Height() * scale;
        if (x > kGap && x + w > kRowWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0.0f;
        }
        cells.push_back({x, y, w, h});
        x += w + kGap;
        sheetWidth = std::max(sheetWidth, x);
        rowHeight = std::max(rowHeight, h);
    }
    const int width = static_cast<int>(sheetWidth);
    const int height = static_cast<int>(y + rowHeight + kGap);

    OffscreenRenderer renderer(width, height);
    DrawList list;
    for (int cy = 0; cy < height; cy += 8) {
        for (int cx = (cy / 8) % 2 * 8; cx < width; cx += 16) {
            list.AddFill({static_cast<float>(cx), static_cast<float>(cy), 8, 8}, {0.24f, 0.24f, 0.28f, 1});
        }
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& sprite = *sprites[i];
        const Cell& c = cells[i];
        list.AddImage(&sprite.GetTexture(), sprite.Rect(), {c.x, c.y, c.w, c.h});
        const float px = c.x + sprite.PivotX() * c.w;
        const float py = c.y + (1.0f - sprite.PivotY()) * c.h;
        list.AddFill({px - 4, py - 0.5f, 8, 1}, {1, 1, 1, 1});
        list.AddFill({px - 0.5f, py - 4, 1, 8}, {1, 1, 1, 1});
    }
    renderer.Clear({0.18f, 0.18f, 0.22f, 1});
    renderer.Draw(list);
    const bool written = renderer.SaveScreenshot(out);
    Log::RemoveListener(listener);
    if (written) std::printf("written %s (%d x %d)\n", out.c_str(), width, height);
    return written && !faults ? 0 : 1;
}
