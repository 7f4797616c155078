#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/core/rect.hpp"
#include "engine/render/i_draw_list_source.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/i_ui_raycaster.hpp"
#include "engine/ui/layout_signature.hpp"
#include "engine/ui/physics_raycaster.hpp"
#include "engine/ui/ui_draw_context.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "engine/ui/ui_raycast_hit.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brindle {

class Canvas;
class Container;
class Graphic;
class Input;
class RectTransform;
class Scene;
class SpriteLibrary;
class Transform;

/// Runs the canvases of one scene: lays them out each frame, draws them over the world (as the renderer's
/// overlay source), answers which elements lie under a screen point and feeds the pointer to the EventSystem.
///
/// Canvases are the Canvas components that have no Canvas above them, drawn in ascending SortingOrder (ties in
/// scene order). Inside a canvas, elements draw in hierarchy order: a parent before its children, earlier
/// siblings before later ones; the topmost element under a point is the last drawn one that takes rays there.
/// World canvases take rays only when marked (Canvas::TakesPointerRays). Pointers that miss every element go on to
/// the world object under them (WorldRaycaster: colliders through the main camera).
/// Register it with the scene (AddSystem) so that it takes input at BeginFrame and lays out after Update.
/// Main thread only; must outlive its registration.
///
/// In the application: `app.AddSystem([](Application& a) { return UiSystem::Create(a.GetScene(),
/// a.EngineContainer()); })` after `registerEngineUiTypes(app.Types())`.
class UiSystem : public EngineSystem, public IDrawListSource, public IUiRaycaster {
public:
    explicit UiSystem(Scene& scene);

    /// A system wired to the engine's services found in the container: drawn as the RenderSystem's overlay,
    /// fed by its Input, and bound itself (with its EventSystem and UiMethodRegistry) as instances, so that
    /// widgets and game code find them. Services that are missing are skipped.
    static std::unique_ptr<UiSystem> Create(Scene& scene, Container& container);

    /// The output size in pixels for screen canvases (FillDrawList sets it too). 1920 x 1080 until set.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    /// How world points reach output pixels, for world canvases. Until set, the scene's main camera's view (world
    /// units as pixels, y flipped, when there is no camera).
    void SetWorldMapping(UiScreenMapping mapping) {
        worldMapping = mapping;
        worldMappingSet = true;
    }
    /// Where images that name their sprite by key load it when their copy was not injected (not owned).
    void SetSpriteLibrary(SpriteLibrary* library) { sprites = library; }
    /// Input to feed to the event system at each BeginFrame (none: events come only through Events()).
    void SetInput(const Input* source) { input = source; }

    EventSystem& Events() { return events; }
    /// Finds the world objects that pointers reach past the interface (its layer mask may be narrowed).
    PhysicsRaycaster& WorldRaycaster() { return worldRaycaster; }
    /// The methods that template-bound widget calls may name; the game registers its own here.
    UiMethodRegistry& Methods() { return methods; }

    /// Fits screen canvases to the screen and lays out every canvas whose layout inputs changed since its last
    /// layout (see LayoutSignature): a canvas where nothing changed keeps its layout. The system does this itself
    /// once per frame (after the components' Update, or at the first ray test or draw of a frame); ray tests and
    /// the draw later in the same frame use that layout (elements moved in code are placed at once all the same).
    /// LayoutRebuilder::ForceRebuildLayoutImmediate lays a subtree out whatever changed.
    void UpdateLayout();
    std::vector<UiRaycastHit> RaycastAll(Vector2 screenPixel) override;

    void BeginFrame(Scene&) override;
    void Update(Scene&) override;
    void FillDrawList(DrawList& list, int screenWidth, int screenHeight) override;
    /// A frame that is not drawn: only the screen size is taken (the next layout follows it).
    void SkipFrame(int screenWidth, int screenHeight) override { SetScreenSize(screenWidth, screenHeight); }

private:
    struct Record {
        Graphic* graphic = nullptr;
        UiMatrix world;
        float alpha = 1;
        bool blocksRays = true;
        bool drawn = true;
        int clip = -1;
        // The element's rectangle in its local space, when it has one: ray tests look inside it first.
        bool hasBounds = false;
        Rect bounds;
    };
    struct CanvasPass {
        Canvas* canvas = nullptr;
        UiScreenMapping mapping;
        std::vector<Record> records;
        std::vector<PixelRect> clips;
    };
    std::vector<Canvas*> rootCanvases();
    // Drops the cached lookups when the scene's structure changed.
    void refreshLookups();
    RectTransform* rectOf(const GameObject& go);
    // Lays out unless this frame has been laid out already for this screen size.
    void layoutOncePerFrame();
    void collect();
    void visit(Transform& transform, const UiMatrix& parent, const Rect& parentRect, float alpha, bool blocks, int clip,
               CanvasPass& pass);

    Scene& scene;
    EventSystem events;
    PhysicsRaycaster worldRaycaster;
    const Input* input = nullptr;
    SpriteLibrary* sprites = nullptr;
    int screenWidth = 1920;
    int screenHeight = 1080;
    UiScreenMapping worldMapping;
    bool worldMappingSet = false;
    UiMethodRegistry methods;
    std::vector<CanvasPass> passes;
    // Every canvas of the scene (active or not) that is not below another canvas, and each visited object's
    // rectangle, as of structureVersion.
    std::vector<Canvas*> canvases;
    std::unordered_map<const GameObject*, RectTransform*> rects;
    LayoutSignature::RectLookup rectLookup;
    uint64_t structureVersion = UINT64_MAX;
    // Each root canvas's layout digest as its last layout left it.
    std::unordered_map<const Canvas*, uint64_t> layoutSignatures;
    bool laidOut = false;
    uint64_t laidOutFrame = 0;
    int laidOutWidth = 0;
    int laidOutHeight = 0;
};

}  // namespace brindle
