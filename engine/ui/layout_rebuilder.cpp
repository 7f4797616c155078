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
    walk(root);
    walk(root);
}

void LayoutRebuilder::walk(Transform& root) {
    GameObject& go = root.GetGameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    if (RectTransform* rect = go.GetComponent<RectTransform>()) {
        for (ContentSizeFitter* fitter : go.GetComponents<ContentSizeFitter>())
            if (fitter->Enabled()) fitter->Fit();
        rect->Apply();
        for (LayoutGroup* group : go.GetComponents<LayoutGroup>())
            if (group->Enabled()) group->PlaceChildren();
    }
    // A copy: showing or hiding a scrollbar runs enable handlers, which may add children.
    const std::vector<Transform*> children = root.Children();
    for (Transform* child : children) walk(*child);
    for (ScrollRect* scroll : go.GetComponents<ScrollRect>())
        if (scroll->Enabled()) scroll->ClampContent();
}

}  // namespace brindle
