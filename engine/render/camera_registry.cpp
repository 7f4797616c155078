#include "engine/render/camera_registry.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace brindle {
namespace {

// The chain from the root down to transform.
std::vector<const Transform*> chainOf(const Transform& transform) {
    std::vector<const Transform*> chain;
    for (const Transform* t = &transform; t; t = t->Parent()) chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

size_t componentIndex(const Component& component) {
    const GameObject& go = component.GetGameObject();
    for (size_t i = 0; i < go.ComponentCount(); ++i)
        if (&go.ComponentAt(i) == &component) return i;
    return go.ComponentCount();
}

// Whether a comes before b in a depth-first walk of the scene (an object before its children, siblings in order,
// components of one object in order).
bool precedes(const Component& a, const Component& b) {
    const std::vector<const Transform*> ca = chainOf(a.GetTransform());
    const std::vector<const Transform*> cb = chainOf(b.GetTransform());
    const size_t common = std::min(ca.size(), cb.size());
    for (size_t i = 0; i < common; ++i)
        if (ca[i] != cb[i]) return ca[i]->SiblingIndex() < cb[i]->SiblingIndex();
    if (ca.size() != cb.size()) return ca.size() < cb.size();
    return componentIndex(a) < componentIndex(b);
}

}  // namespace

CameraRegistry* CameraRegistry::Of(const Scene& scene) { return scene.FindExtension<CameraRegistry>(); }

void CameraRegistry::Add(Camera& camera) {
    const bool listed = std::any_of(cameras.begin(), cameras.end(),
                                    [&camera](const Ref<Camera>& c) { return c.Block() == camera.Handle(); });
    if (!listed) cameras.emplace_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase_if(cameras, [&camera](const Ref<Camera>& c) { return c.Block() == camera.Handle() || !c; });
}

Camera* CameraRegistry::Main() const {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (const Ref<Camera>& ref : cameras) {
        // A camera destroyed this frame leaves at the end of it; it is no longer one to draw with.
        Camera* camera = ref.Get();
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        const bool tagged = camera->GetGameObject().CompareTag(Camera::MAIN_CAMERA_TAG);
        if (best == nullptr || (tagged && !bestTagged) || (tagged == bestTagged && precedes(*camera, *best))) {
            best = camera;
            bestTagged = tagged;
        }
    }
    return best;
}

}  // namespace brindle
