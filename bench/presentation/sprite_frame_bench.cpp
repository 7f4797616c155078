#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace brindle {
namespace {

// One 1920 x 1080 frame drawn by the software renderer: sprites of the demo set scattered over the view of the
// widest zoom (2 pixels per unit), every tenth turned, on three sorting layers. Arguments: the number of sprites,
// and whether every other one is mirrored (the software renderer copies mirrored images through a slower path).
void SoftwareFrameWithSprites(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    OffscreenRenderer renderer(1920, 1080);
    RenderSystem system(renderer);
    system.SetSortingLayers(SortingLayers({"Background", "Default", "Effects"}));
    AssetIndex assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    SpriteLibrary library(assets);
    const char* keys[] = {"Sprites/Demo/Knight", "Sprites/Demo/Goblin", "Sprites/Demo/Tree",
                          "Sprites/Demo/Coin",   "Sprites/Demo/Tower",  "Sprites/Demo/GroundTile"};
    const char* layers[] = {"Background", "Default", "Effects"};

    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    cameraObject.AddComponent<Camera>().SetOrthographicSize(270.0f);

    Random random(7);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateGameObject("Sprite");
        object.GetTransform().SetPosition({random.Range(-480.0f, 480.0f), random.Range(-270.0f, 270.0f), 0.0f});
        if (i % 10 == 0) object.GetTransform().SetRotation(random.Range(0.0f, 360.0f));
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(library.Get(keys[i % 6]));
        sprite.SetSortingLayerName(layers[i % 3]);
        sprite.SetSortingOrder(random.Range(0, 10));
        sprite.SetFlipX(i % 2 == 0 && state.range(1) != 0);
    }
    for (auto _ : state) {
        system.Render(scene);
    }
    state.counters["sprites"] = static_cast<double>(system.LastSpriteCount());
    Log::SetConsoleEnabled(true);
}
BENCHMARK(SoftwareFrameWithSprites)->Args({500, 1})->Args({500, 0})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindle
