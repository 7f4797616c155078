/*
 * Chooses which children a group arranges and boils an element's several layout sources down to
 * one set of sizes. Derived groups take the participants from LayoutChildren, ask SizesOf about
 * each one and then position them in PlaceChildrenWithin. PlaceChildren is the way in for callers
 * that do not have the group's rectangle at hand.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace brindle {
namespace {

bool ignoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.Parts().layoutElement.Get();
    return e && e->Enabled() && e->IgnoreLayout;
}

}  // namespace

void LayoutGroup::PlaceChildren() {
    if (const RectTransform* own = GetGameObject().GetComponent<RectTransform>()) PlaceChildrenWithin(own->LocalRect());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) continue;
        RectTransform* rect = go.GetComponent<RectTransform>();
        if (rect && !ignoresLayout(*rect)) children.push_back(rect);
    }
    return children;
}

LayoutSizes LayoutGroup::SizesOf(const RectTransform& element) {
    struct Best {
        int priority = -1000000;
        float value = 0;
        void offer(int p, float v) {
            // A negative value is dropped before its priority counts, so it cannot shadow a lower
            // source. An image offering 40 at priority 0 beside a layout element offering -1 at
            // priority 1 gives 40; if the element offers 10, the result is 10. Equal priorities
            // keep the larger value.
            if (v < 0) return;
            if (p > priority) {
                priority = p;
                value = v;
            } else if (p == priority) {
                value = std::max(value, v);
            }
        }
    };
    Best best[3][2];
    for (const auto& [component, source] : element.Parts().layoutSources) {
        const Component* c = component.Get();
        if (!c || !c->Enabled()) continue;
        const LayoutSizes offered = source->AllSizes();
        const int priority = source->LayoutPriority();
        for (int axis = 0; axis < 2; ++axis) {
            best[0][axis].offer(priority, offered.Min[axis]);
            best[1][axis].offer(priority, offered.Preferred[axis]);
            best[2][axis].offer(priority, offered.Flexible[axis]);
        }
    }
    LayoutSizes sizes;
    for (int axis = 0; axis < 2; ++axis) {
        sizes.Min[axis] = best[0][axis].value;
        // A minimum of 50 over a preferred size of 30 yields 50.
        sizes.Preferred[axis] = std::max(sizes.Min[axis], best[1][axis].value);
        sizes.Flexible[axis] = best[2][axis].value;
    }
    return sizes;
}

}  // namespace brindle
