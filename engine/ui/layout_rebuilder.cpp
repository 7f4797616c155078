#include "engine/ui/layout_rebuilder.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace brindle {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { LayoutSubtree(root.GetTransform()); }

void LayoutRebuilder::LayoutSubtree(Transform& root) {
    // Heights can depend on widths (wrapped text), and a fitter above asks before the group below has given its
    // children their widths: the second walk sees the widths that the first one settled.
    const RectTransform* rect = root.GetGameObject().GetComponent<RectTransform>();
    const Rect parent = rect ? rect->ParentLocalRect() : Rect{};
    walk(root, parent);
    walk(root, parent);
}

void LayoutRebuilder::walk(Transform& root, const Rect& parentRect) {
    GameObject& go = root.GetGameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    RectTransform* rect = go.GetComponent<RectTransform>();
    // Elements below an object without a rectangle are placed against an empty one (as RectTransform does).
    Rect own;
    if (rect) {
        const UiParts& parts = rect->Parts();
        if (ContentSizeFitter* fitter = parts.fitter.Get(); fitter && fitter->Enabled()) fitter->Fit();
        rect->ApplyWithin(parentRect);
        own = rect->LocalRectWithin(parentRect);
        if (LayoutGroup* group = rect->Parts().layoutGroup.Get(); group && group->Enabled())
            group->PlaceChildrenWithin(own);
    }
    // A copy: showing or hiding a scrollbar runs enable handlers, which may add children.
    const std::vector<Transform*> children = root.Children();
    for (Transform* child : children) walk(*child, own);
    if (rect)
        if (ScrollRect* scroll = rect->Parts().scroll.Get(); scroll && scroll->Enabled()) scroll->ClampContent();
}

}  // namespace brindle
