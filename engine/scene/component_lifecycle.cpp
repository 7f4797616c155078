#include "engine/scene/component_lifecycle.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/routine_scheduler.hpp"

#include <algorithm>

namespace brindle {

namespace {
uint8_t bitOf(size_t phase) { return static_cast<uint8_t>(1u << phase); }
}  // namespace

void ComponentLifecycle::addLive(Component& c) {
    for (size_t p = 0; p < COMPONENT_PHASE_COUNT; ++p) {
        if (c.idlePhases & bitOf(p)) continue;
        c.liveIndex[p] = live[p].size();
        live[p].push_back(&c);
    }
}

void ComponentLifecycle::removeLive(Component& c) {
    for (size_t p = 0; p < COMPONENT_PHASE_COUNT; ++p) {
        std::vector<Component*>& list = live[p];
        if (c.liveIndex[p] < list.size() && list[c.liveIndex[p]] == &c) {
            list[c.liveIndex[p]] = nullptr;
            holes[p] = true;
        }
    }
}

void ComponentLifecycle::call(Component& c, ComponentPhase phase) {
    switch (phase) {
        case ComponentPhase::FixedUpdate:
            c.FixedUpdate();
            break;
        case ComponentPhase::Update:
            c.Update();
            break;
        case ComponentPhase::LateUpdate:
            c.LateUpdate();
            break;
    }
}

void ComponentLifecycle::Refresh(Component& c) {
    if (!runs || c.IsDestroyed()) return;
    GameObject& go = *c.gameObject;
    if (go.IsUnderConstruction()) return;
    if (!c.awakened) {
        if (!go.ActiveInHierarchy()) return;
        c.awakened = true;
        c.Awake();
        // Awake may have destroyed, disabled or deactivated it; the state is read afresh below.
        if (c.IsDestroyed()) return;
    }
    // Routines end with the object's activity, also for a disabled component (whose routines keep running).
    if (!go.ActiveInHierarchy()) routines.StopAll(c);
    const bool wanted = c.enabled && go.ActiveInHierarchy();
    if (wanted && !c.live) {
        c.live = true;
        addLive(c);
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            startQueue.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!wanted && c.live) {
        c.live = false;
        removeLive(c);
        c.OnDisable();
    }
}

void ComponentLifecycle::RefreshTree(GameObject& root) {
    if (root.IsDestroyed()) return;
    // Indexes, not iterators: the calls may add components or children.
    for (size_t i = 0; i < root.components.size(); ++i) Refresh(*root.components[i]);
    for (size_t i = 0; i < root.transform.Children().size(); ++i) {
        RefreshTree(root.transform.Children()[i]->GetGameObject());
    }
}

void ComponentLifecycle::RunStarts() {
    // Components enabled by these Start calls wait for the next frame.
    std::vector<Ref<Component>> due;
    due.swap(startQueue);
    for (const Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued = false;
        if (c->started) continue;
        if (!c->live) continue;  // queued again when it is next enabled
        c->started = true;
        c->Start();
    }
}

void ComponentLifecycle::ForEachStarted(ComponentPhase phase) {
    const auto p = static_cast<size_t>(phase);
    std::vector<Component*>& list = live[p];
    ++iterating;
    // Components enabled during the pass are appended and reached in the same pass once started.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started || c->IsDestroyed()) continue;
        call(*c, phase);
        // Component's own version marks the phase idle; the call may also have taken the component out itself.
        if ((c->idlePhases & bitOf(p)) && list[i] == c) {
            list[i] = nullptr;
            holes[p] = true;
        }
    }
    --iterating;
}

void ComponentLifecycle::Compact() {
    if (iterating > 0) return;
    for (size_t p = 0; p < COMPONENT_PHASE_COUNT; ++p) {
        if (!holes[p]) continue;
        std::vector<Component*>& list = live[p];
        size_t n = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->liveIndex[p] = n;
            list[n++] = c;
        }
        list.resize(n);
        holes[p] = false;
    }
}

void ComponentLifecycle::Destroy(Component& c) {
    if (c.IsDestroyed()) return;
    c.MarkDestroyed();
    ++c.gameObject->componentsVersion;
    routines.StopAll(c);
    pendingComponents.push_back(&c);
}

void ComponentLifecycle::markTree(GameObject& object) {
    object.MarkDestroyed();
    ++object.componentsVersion;
    for (auto& c : object.components) {
        if (c->IsDestroyed()) continue;
        c->MarkDestroyed();
        routines.StopAll(*c);
    }
    for (Transform* child : object.transform.Children()) {
        if (!child->GetGameObject().IsDestroyed()) markTree(child->GetGameObject());
    }
}

void ComponentLifecycle::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    markTree(object);
    pendingObjects.push_back(&object);
}

void ComponentLifecycle::finalise(Component& c) {
    if (c.finalised) return;
    c.finalised = true;
    if (c.live) {
        c.live = false;
        removeLive(c);
        c.OnDisable();
    }
    if (c.awakened) c.OnDestroy();
}

void ComponentLifecycle::finaliseTree(GameObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) finalise(*object.components[i]);
    for (size_t i = 0; i < object.transform.Children().size(); ++i) {
        finaliseTree(object.transform.Children()[i]->GetGameObject());
    }
}

void ComponentLifecycle::FinaliseDestroyed(std::vector<Component*>& componentsToFree,
                                           std::vector<GameObject*>& objectsToFree) {
    // The calls below may destroy more; keep going until nothing new arrives. Nothing is freed here, so every
    // object is still in memory while any OnDisable/OnDestroy runs.
    size_t ci = 0, oi = 0;
    while (ci < pendingComponents.size() || oi < pendingObjects.size()) {
        while (ci < pendingComponents.size()) finalise(*pendingComponents[ci++]);
        while (oi < pendingObjects.size()) finaliseTree(*pendingObjects[oi++]);
    }
    for (Component* c : pendingComponents) {
        if (!c->GetGameObject().IsDestroyed()) componentsToFree.push_back(c);
    }
    for (GameObject* go : pendingObjects) {
        // A descendant of an object destroyed in the same frame goes with its ancestor.
        const Transform* p = go->GetTransform().Parent();
        bool underDestroyed = false;
        for (; p; p = p->Parent()) {
            if (std::find(pendingObjects.begin(), pendingObjects.end(), &p->GetGameObject()) != pendingObjects.end()) {
                underDestroyed = true;
                break;
            }
        }
        if (!underDestroyed) objectsToFree.push_back(go);
    }
    pendingComponents.clear();
    pendingObjects.clear();
}

void ComponentLifecycle::Forget(Component& c) {
    removeLive(c);
    c.live = false;
}

}  // namespace brindle
