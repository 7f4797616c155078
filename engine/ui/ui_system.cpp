/*
 * Flattens the canvases of a scene into lists of records and uses the same lists for drawing and
 * for ray tests. UpdateLayout fits and lays out the root canvases; collect then walks them with
 * visit and stores graphics in draw order with their matrix, opacity and clip. FillDrawList reads
 * those records forwards, RaycastAll backwards, and both go through layoutOncePerFrame first. The
 * cached canvases and rectangles hold for one structure version of the scene, so rootCanvases has
 * to run before rectOf is used.
 */
#include "engine/ui/ui_system.hpp"

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/layout_signature.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace brindle {
namespace {

bool contains(const PixelRect& r, Vector2 p) {
    return p.x >= r.X && p.x <= r.X + r.Width && p.y >= r.Y && p.y <= r.Y + r.Height;
}

template <typename T>
T* enabledOnly(T* component) {
    return component && component->Enabled() ? component : nullptr;
}

template <typename T>
T* enabledComponent(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (c->Enabled()) return c;
    return nullptr;
}

}  // namespace

// rectLookup captures this, so the system must stay at the address where it was built; a copied or
// moved one would still call back into the old object.
UiSystem::UiSystem(Scene& scene)
    : scene(scene),
      events(*this),
      worldRaycaster(scene),
      rectLookup([this](const GameObject& go) { return rectOf(go); }) {
    events.SetWorldRaycaster(&worldRaycaster);
}

std::unique_ptr<UiSystem> UiSystem::Create(Scene& scene, Container& container) {
    auto ui = std::make_unique<UiSystem>(scene);
    // Services are looked up once, here: a RenderSystem or Input bound to the container after this
    // call is not picked up.
    if (RenderSystem* render = container.TryResolve<RenderSystem>()) render->AddOverlay(*ui);
    if (Input* input = container.TryResolve<Input>()) ui->SetInput(input);
    ui->SetSpriteLibrary(container.TryResolve<SpriteLibrary>());
    container.BindInstance(*ui);
    container.BindInstance(ui->Events());
    container.BindInstance(ui->Methods());
    return ui;
}

void UiSystem::SetScreenSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

// Everything cached by raw pointer is dropped as soon as the structure version moves. The start
// value UINT64_MAX stands for no version seen yet, so the first call fills the canvas list.
void UiSystem::refreshLookups() {
    if (structureVersion == scene.StructureVersion()) return;
    structureVersion = scene.StructureVersion();
    // A canvas below another canvas's object is laid out and drawn with that one; which canvases those are
    // changes only with the structure.
    canvases.clear();
    for (Canvas* canvas : scene.FindComponents<Canvas>(true)) {
        bool nested = false;
        for (const Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent())
            nested = t->GetGameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) canvases.push_back(canvas);
    }
    rects.clear();
    // Without the digests UpdateLayout lays out every active root canvas again, and a new canvas
    // at a reused address cannot match an old entry.
    layoutSignatures.clear();
}

RectTransform* UiSystem::rectOf(const GameObject& go) {
    // A null result is stored too, so an object without a RectTransform is searched once per
    // structure version.
    const auto [it, added] = rects.try_emplace(&go, nullptr);
    if (added) it->second = go.GetComponent<RectTransform>();
    return it->second;
}

std::vector<Canvas*> UiSystem::rootCanvases() {
    refreshLookups();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases)
        if (canvas->IsActiveAndEnabled()) roots.push_back(canvas);
    // With an unstable sort, canvases of equal SortingOrder could change places, and the order
    // drawn might differ from the order hit.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return roots;
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : rootCanvases()) {
        // Fitting comes first, so that the digest is taken from the fitted canvas. The seed holds
        // the width in its upper 32 bits and the height in its lower ones: 1920 x 1080 and 1080 x
        // 1920 differ for the same structure version.
        canvas->ScreenResized(screenWidth, screenHeight);
        // A canvas whose layout inputs are what they were after its last layout would come out the same.
        const uint64_t seed =
            scene.StructureVersion() ^ (static_cast<uint64_t>(screenWidth) << 32) ^ static_cast<uint64_t>(screenHeight);
        Transform& root = canvas->GetTransform();
        const auto kept = layoutSignatures.find(canvas);
        if (kept != layoutSignatures.end() && kept->second == LayoutSignature::Of(root, seed, rectLookup)) continue;
        LayoutRebuilder::LayoutSubtree(root);
        // Layout may itself change what the digest covers, so it is taken again afterwards;
        // keeping the earlier one could make the next comparison fail for nothing.
        layoutSignatures[canvas] = LayoutSignature::Of(root, seed, rectLookup);
    }
    laidOut = true;
    laidOutFrame = scene.GetTime().FrameCount();
    laidOutWidth = screenWidth;
    laidOutHeight = screenHeight;
}

void UiSystem::layoutOncePerFrame() {
    if (laidOut && laidOutFrame == scene.GetTime().FrameCount() && laidOutWidth == screenWidth &&
        laidOutHeight == screenHeight)
        return;
    UpdateLayout();
}

// Adds one object and then its children, depth first, which gives the draw order. An inactive
// object leaves out its whole subtree. Since alpha, blocks and clip are passed by value, a group
// or mask affects its descendants but not its siblings.
void UiSystem::visit(Transform& transform, const UiMatrix& parent, const Rect& parentRect, float alpha, bool blocks,
                     int clip, CanvasPass& pass) {
    GameObject& go = transform.GetGameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    const Vector3 p = transform.LocalPosition();
    const Vector3 s = transform.LocalScale();
    const UiMatrix world = parent * UiMatrix::Trs(p.XY(), transform.LocalRotation(), s.XY());
    const RectTransform* rect = rectOf(go);
    const CanvasGroup* group = nullptr;
    const Mask* mask = nullptr;
    Graphic* graphic = nullptr;
    if (rect) {
        const UiParts& parts = rect->Parts();
        group = enabledOnly(parts.group.Get());
        mask = enabledOnly(parts.mask.Get());
        graphic = enabledOnly(parts.graphic.Get());
    } else {
        group = enabledComponent<CanvasGroup>(go);
        mask = enabledComponent<Mask>(go);
        graphic = enabledComponent<Graphic>(go);
    }
    if (group) {
        // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Once a group has stopped
        // rays, no group below it can let them through again.
        alpha *= group->Alpha;
        blocks = blocks && group->BlocksRaycasts;
    }
    // Elements below an object without a rectangle are placed against an empty one at its origin.
    const Rect own = rect ? rect->LocalRectWithin(parentRect) : Rect{};
    // The record takes the clip from above, before this object's own mask is added. A hidden mask
    // graphic is still recorded, because it can take rays.
    if (graphic)
        pass.records.push_back(
            {graphic, world, alpha, blocks, !(mask && !mask->ShowMaskGraphic), clip, rect != nullptr, own});
    // Each stored clip is already cut by the one around it, so a record needs a single index. A
    // mask over x 50 to 200 inside one over 0 to 100 stores 50 to 100.
    if (mask && rect) {
        PixelRect bounds = pass.mapping.ScreenBounds(own, world);
        if (clip >= 0) bounds = Intersect(bounds, pass.clips[static_cast<size_t>(clip)]);
        pass.clips.push_back(bounds);
        clip = static_cast<int>(pass.clips.size()) - 1;
    }
    for (Transform* child : transform.Children()) visit(*child, world, own, alpha, blocks, clip, pass);
}

void UiSystem::collect() {
    passes.clear();
    for (Canvas* canvas : rootCanvases()) {
        CanvasPass pass;
        pass.canvas = canvas;
        if (canvas->RenderMode == CanvasRenderMode::ScreenSpace) {
            pass.mapping = {1, 0, -1, static_cast<float>(screenHeight)};
        } else if (worldMappingSet) {
            pass.mapping = worldMapping;
        } else if (const Camera* camera = Camera::FindMain(scene)) {
            // An orthographic camera without rotation maps the world affinely: two points fix the map.
            const Vector3 origin = camera->WorldToScreenPoint({0, 0, 0});
            // The difference of the two points is the scale, the first point the offset. If (0, 0)
            // lands on (960, 540) and (1, 1) on (1060, 440), x scales by 100 and y by -100.
            const Vector3 unit = camera->WorldToScreenPoint({1, 1, 0});
            pass.mapping = {unit.x - origin.x, origin.x, unit.y - origin.y, origin.y};
        } else {
            pass.mapping = {1, 0, -1, static_cast<float>(screenHeight)};
        }
        Transform& t = canvas->GetTransform();
        const Vector3 scale = t.LossyScale();
        const float unit = canvas->RenderMode == CanvasRenderMode::WorldSpace ? canvas->WorldUnitsPerUnit : 1.0f;
        const Vector3 position = t.Position();
        UiMatrix root = UiMatrix::Trs(position.XY(), t.Rotation(), Vector2{scale.x, scale.y} * unit);
        // The root's own graphic and group count like any element's; only its placement comes from the world.
        CanvasPass& stored = passes.emplace_back(std::move(pass));
        GameObject& go = canvas->GetGameObject();
        float alpha = 1;
        bool blocks = true;
        if (const CanvasGroup* group = enabledComponent<CanvasGroup>(go)) {
            alpha = group->Alpha;
            blocks = group->BlocksRaycasts;
        }
        int clip = -1;
        const Mask* mask = enabledComponent<Mask>(go);
        const RectTransform* rootRect = rectOf(go);
        const Rect own = rootRect ? rootRect->LocalRect() : Rect{};
        if (Graphic* graphic = enabledComponent<Graphic>(go))
            stored.records.push_back(
                {graphic, root, alpha, blocks, !(mask && !mask->ShowMaskGraphic), clip, rootRect != nullptr, own});
        for (Transform* child : t.Children()) visit(*child, root, own, alpha, blocks, clip, stored);
    }
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vector2 screenPixel) {
    // Taps hit what the frame shows: the layout is not redone for each ray, only what is shown is collected.
    layoutOncePerFrame();
    collect();
    std::vector<UiRaycastHit> hits;
    // Walking backwards puts the topmost element first in the result.
    for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
        if (pass->canvas->RenderMode == CanvasRenderMode::WorldSpace && !pass->canvas->TakesPointerRays) continue;
        const Vector2 world = pass->mapping.ToWorld(screenPixel);
        for (auto r = pass->records.rbegin(); r != pass->records.rend(); ++r) {
            if (!r->blocksRays || !r->graphic->RaycastTarget) continue;
            // Clips are kept in output pixels, so they are tested with the raw screen point; the
            // tests after this need the point in the element's own space.
            if (r->clip >= 0 && !contains(pass->clips[static_cast<size_t>(r->clip)], screenPixel)) continue;
            const Vector2 local = r->world.Inverse(world);
            if (r->hasBounds && !r->bounds.Contains(local)) continue;
            if (!r->graphic->HitsLocalPoint(local)) continue;
            hits.push_back({Ref<GameObject>(&r->graphic->GetGameObject()), Ref<Graphic>(r->graphic), world});
        }
    }
    return hits;
}

void UiSystem::BeginFrame(Scene&) {
    if (input) events.ProcessInput(*input);
}

// Lays out even if a ray test already did so this frame, since components may have changed layout
// inputs in between.
void UiSystem::Update(Scene&) { UpdateLayout(); }

void UiSystem::FillDrawList(DrawList& list, int width, int height) {
    SetScreenSize(width, height);
    layoutOncePerFrame();
    collect();
    for (CanvasPass& pass : passes) {
        UiDrawContext context(list, pass.mapping);
        int current = -1;
        for (const Record& r : pass.records) {
            // One clip is active at a time, as the stored ones already include their outer clips:
            // going from clip 0 to clip 1 pops the first before pushing the second.
            if (r.clip != current) {
                if (current >= 0) list.PopClip();
                if (r.clip >= 0) list.PushClip(pass.clips[static_cast<size_t>(r.clip)]);
                current = r.clip;
            }
            if (!r.drawn || r.graphic->IsDestroyed()) continue;
            r.graphic->PrepareDraw(sprites);
            r.graphic->Draw(context, r.world, r.alpha);
        }
        if (current >= 0) list.PopClip();
    }
}

}  // namespace brindle
