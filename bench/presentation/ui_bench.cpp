#include "engine/core/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/vertical_layout_group.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace brindle {
namespace {

RectTransform& element(Scene& scene, const char* name, GameObject& parent, Vector2 size) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SizeDelta = size;
    return rect;
}

// A roster-like screen of 300 widgets: a masked list (1) of 20 rows of 11 (row panel, icon, radial bar, two
// texts, three badges with labels, laid out by a horizontal group) beside a grid of 79 button images.
void buildScreen(Scene& scene) {
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    RectTransform& list = element(scene, "List", root, {800, 900});
    list.GetGameObject().AddComponent<Image>();
    list.GetGameObject().AddComponent<Mask>();
    RectTransform& content = element(scene, "Content", list.GetGameObject(), {800, 0});
    content.AnchorMin = content.AnchorMax = content.Pivot = {0, 1};
    auto& column = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.Spacing = 8;
    column.ChildForceExpandHeight = false;
    content.GetGameObject().AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    for (int r = 0; r < 20; ++r) {
        RectTransform& row = element(scene, "Row", content.GetGameObject(), {800, 80});
        row.GetGameObject().AddComponent<Image>();
        row.GetGameObject().AddComponent<LayoutElement>().PreferredHeight = 80;
        auto& line = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        line.Spacing = 6;
        line.Padding = {8, 8, 8, 8};
        element(scene, "Icon", row.GetGameObject(), {64, 64}).GetGameObject().AddComponent<Image>();
        Image& bar = element(scene, "Bar", row.GetGameObject(), {120, 20}).GetGameObject().AddComponent<Image>();
        bar.Type = ImageType::Filled;
        bar.Fill = FillMethod::Radial360;
        bar.FillAmount = 0.05f * static_cast<float>(r);
        Text& name = element(scene, "Name", row.GetGameObject(), {200, 40}).GetGameObject().AddComponent<Text>();
        name.FontSize = 24;
        name.Content = "Лучник <color=#e8b43a>" + std::to_string(r + 1) + "</color>";
        Text& hp = element(scene, "Hp", row.GetGameObject(), {120, 40}).GetGameObject().AddComponent<Text>();
        hp.FontSize = 20;
        hp.Content = std::to_string(40 + r) + " / 60";
        for (int b = 0; b < 3; ++b) {
            RectTransform& badge = element(scene, "Badge", row.GetGameObject(), {40, 40});
            badge.GetGameObject().AddComponent<Image>();
            Text& label = element(scene, "Label", badge.GetGameObject(), {40, 40}).GetGameObject().AddComponent<Text>();
            label.FontSize = 18;
            label.Content = std::to_string(b + 1);
        }
    }
    RectTransform& grid = element(scene, "Grid", root, {700, 900});
    auto& cells = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    cells.CellSize = {100, 60};
    cells.Spacing = {10, 10};
    cells.Constraint = GridConstraint::FixedColumnCount;
    cells.ConstraintCount = 6;
    for (int i = 0; i < 79; ++i)
        element(scene, "Cell", grid.GetGameObject(), {1, 1}).GetGameObject().AddComponent<Image>();
}

// The roster screen and a second grid: 400 elements on one canvas.
void buildCrowdedScreen(Scene& scene) {
    buildScreen(scene);
    GameObject& root = *scene.Find("Canvas");
    RectTransform& grid = element(scene, "Extra", root, {400, 400});
    grid.SetAnchoredPosition({700, 0});
    auto& cells = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    cells.CellSize = {30, 30};
    cells.ConstraintCount = 10;
    cells.Constraint = GridConstraint::FixedColumnCount;
    for (int i = 0; i < 96; ++i)
        element(scene, "Dot", grid.GetGameObject(), {1, 1}).GetGameObject().AddComponent<Image>();
}

int widgetCount(Scene& scene) { return static_cast<int>(scene.FindComponents<Graphic>().size()); }

// Layout of every canvas and the draw list of one frame in which nothing changed (texts already rasterised, as in
// every frame after the first): the layout is only checked against its digest. Target: at most 0.25 ms.
void LayoutAndDrawListOf300Widgets(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    buildScreen(scene);
    UiSystem ui(scene);
    DrawList list;
    ui.FillDrawList(list, 1920, 1080);
    state.counters["widgets"] = widgetCount(scene);
    for (auto _ : state) {
        // A frame's layout (the system's Update) and its draw list.
        ui.UpdateLayout();
        list.Clear();
        ui.FillDrawList(list, 1920, 1080);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(LayoutAndDrawListOf300Widgets)->Unit(benchmark::kMicrosecond);

// The same with one text changing every frame (a countdown): its lines are laid out and rasterised again.
void LayoutAndDrawListWithACountdown(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    buildScreen(scene);
    UiSystem ui(scene);
    Text* countdown = scene.FindComponent<Text>();
    DrawList list;
    ui.FillDrawList(list, 1920, 1080);
    int tick = 0;
    for (auto _ : state) {
        countdown->Content = "00:" + std::to_string(10 + tick++ % 50);
        ui.UpdateLayout();
        list.Clear();
        ui.FillDrawList(list, 1920, 1080);
        benchmark::DoNotOptimize(list.Commands().data());
    }
}
BENCHMARK(LayoutAndDrawListWithACountdown)->Unit(benchmark::kMicrosecond);

// A ray test under the pointer (a tap) on a 400-element canvas laid out in this frame already. Target: at most
// 20 us.
void RaycastOn400ElementCanvas(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    buildCrowdedScreen(scene);
    UiSystem ui(scene);
    DrawList list;
    ui.FillDrawList(list, 1920, 1080);
    state.counters["elements"] = static_cast<double>(scene.FindComponents<RectTransform>().size());
    size_t hits = 0;
    for (auto _ : state) {
        const auto found = ui.RaycastAll({600, 400});
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(RaycastOn400ElementCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindle
