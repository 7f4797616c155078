#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {
namespace {

bool ignoresLayout(const GameObject& go) {
    for (const LayoutElement* e : go.GetComponents<LayoutElement>())
        if (e->Enabled() && e->IgnoreLayout) return true;
    return false;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy() || ignoresLayout(go)) continue;
        if (RectTransform* rect = go.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

LayoutSizes LayoutGroup::SizesOf(const RectTransform& element) {
    struct Best {
        int priority = -1000000;
        float value = 0;
        void offer(int p, float v) {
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
    const GameObject& go = element.GetGameObject();
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.ComponentAt(i);
        if (c.IsDestroyed() || !c.Enabled()) continue;
        const auto* source = dynamic_cast<const ILayoutElement*>(&c);
        if (!source) continue;
        for (int axis = 0; axis < 2; ++axis) {
            best[0][axis].offer(source->LayoutPriority(), source->MinSize(axis));
            best[1][axis].offer(source->LayoutPriority(), source->PreferredSize(axis));
            best[2][axis].offer(source->LayoutPriority(), source->FlexibleSize(axis));
        }
    }
    LayoutSizes sizes;
    for (int axis = 0; axis < 2; ++axis) {
        sizes.Min[axis] = best[0][axis].value;
        sizes.Preferred[axis] = std::max(sizes.Min[axis], best[1][axis].value);
        sizes.Flexible[axis] = best[2][axis].value;
    }
    return sizes;
}

}  // namespace brindle
