#include "engine/ui/layout_signature.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/i_layout_element.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace brindle {

uint64_t LayoutSignature::Of(Transform& root, uint64_t seed, const RectLookup& rectOf) {
    LayoutSignature signature;
    signature.Add(seed);
    signature.walk(root, rectOf);
    return signature.Value();
}

void LayoutSignature::walk(Transform& transform, const RectLookup& rectOf) {
    GameObject& go = transform.GetGameObject();
    // An object that is switched off takes no part, but switching it on must change the digest.
    const bool live = !go.IsDestroyed() && go.ActiveInHierarchy();
    Add(&go);
    Add(live);
    if (!live) return;
    // Rectangles adopt Transform moves, so the place counts as much as the rectangle's own fields.
    Add(transform.LocalPosition().XY());
    if (const RectTransform* rect = rectOf ? rectOf(go) : go.GetComponent<RectTransform>()) {
        Add(rect->AnchorMin);
        Add(rect->AnchorMax);
        Add(rect->Pivot);
        Add(rect->SizeDelta);
        const UiParts& parts = rect->Parts();
        for (const auto& [component, source] : parts.layoutSources) {
            const Component* c = component.Get();
            const bool enabled = c && c->Enabled();
            Add(enabled);
            // A group's sizes follow from its children and settings, which are part of the digest already.
            if (!enabled || c == parts.layoutGroup.Get()) continue;
            const LayoutSizes sizes = source->AllSizes();
            for (int axis = 0; axis < 2; ++axis) {
                Add(sizes.Min[axis]);
                Add(sizes.Preferred[axis]);
                Add(sizes.Flexible[axis]);
            }
            Add(source->LayoutPriority());
        }
        if (const LayoutElement* element = parts.layoutElement.Get()) Add(element->IgnoreLayout);
        if (const LayoutGroup* group = parts.layoutGroup.Get(); group && group->Enabled())
            group->AddLayoutInputs(*this);
        if (const ContentSizeFitter* fitter = parts.fitter.Get()) {
            Add(fitter->Enabled());
            Add(fitter->HorizontalFit);
            Add(fitter->VerticalFit);
        }
        if (const ScrollRect* scroll = parts.scroll.Get()) {
            Add(scroll->Enabled());
            Add(scroll->Horizontal);
            Add(scroll->Vertical);
            Add(scroll->VerticalScrollbarVisibility);
        }
    }
    Add(transform.Children().size());
    for (Transform* child : transform.Children()) walk(*child, rectOf);
}

}  // namespace brindle
