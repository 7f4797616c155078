/*
 * Holds the objects in one flat list of owning pointers, while the hierarchy is a second structure
 * of raw Transform pointers that starts at the roots. Creation adds to both, and removal has to
 * take an object out of both: unlinking comes first, then freeTree drops the storage. Destroy only
 * hands the target to the lifecycle; FlushDestroyed later collects what is ready and frees it,
 * once per Tick. Searches walk the hierarchy, so sibling order decides which match comes first.
 */
#include "engine/scene/scene.hpp"

#include "engine/app/engine_system.hpp"
#include "engine/core/log.hpp"

#include <algorithm>

namespace brindle {

Scene::Scene(SceneSettings sceneSettings)
    : settings(sceneSettings), routines(time), lifecycle(routines, sceneSettings.runsLifecycle) {}

Scene::~Scene() { clearAll(); }

// The counter is shared by all scenes, so a scene's extension list can have empty slots for types
// that it never used.
size_t Scene::newExtensionId() {
    static size_t next = 0;
    return next++;
}

void Scene::clearAll() {
    // OnDestroy calls may create objects; a few rounds settle that, then whatever is left goes without calls.
    for (int round = 0; round < 8 && !objects.empty(); ++round) {
        const std::vector<Transform*> current = roots;
        for (Transform* root : current) lifecycle.Destroy(root->GetGameObject());
        FlushDestroyed();
    }
    // Routines go first because their frames may point at objects; roots hold raw pointers, so
    // they are emptied before the objects are freed.
    routines.Clear();
    roots.clear();
    objects.clear();
}

GameObject& Scene::newObject(std::string name, GameObject* parent, bool underConstruction) {
    NoteStructureChange();
    if (parent && (&parent->GetScene() != this || parent->IsDestroyed())) {
        Log::Error("Scene.CreateGameObject: the parent of '" + name + "' is destroyed or in another scene; " +
                   "the object is made at the root");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    // The slot number, taken before the push, lets freeTree find the object without a search.
    go.storageIndex = objects.size();
    go.underConstruction = underConstruction;
    objects.push_back(std::move(owned));
    if (parent) {
        go.transform.parent = &parent->transform;
        parent->transform.children.push_back(&go.transform);
    } else {
        roots.push_back(&go.transform);
    }
    go.updateActiveInHierarchy();
    return go;
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent, false);
}

GameObject& Scene::CreateUnderConstruction(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent, true);
}

void Scene::BringToLife(GameObject& root) {
    NoteStructureChange();
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    // Lists the tree depth-first, parents before children. Children are pushed in reverse so that
    // the first one is popped first: for root A with children B and C, C then B go on the stack
    // and tree becomes A, B, C.
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        const auto& children = go->transform.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
    for (GameObject* go : tree) {
        // Indexing with a fresh size check keeps the loop valid if the injector appends a
        // component to this object, and that one is injected too.
        for (size_t i = 0; i < go->components.size(); ++i) InjectComponent(*go->components[i]);
    }
    // The flags are cleared after the last injection and before RefreshTree, so no object in the
    // tree counts as finished while another still waits for its injector.
    for (GameObject* go : tree) go->underConstruction = false;
    root.updateActiveInHierarchy();
    lifecycle.RefreshTree(root);
}

void Scene::DiscardUnderConstruction(GameObject& root) {
    if (!root.IsUnderConstruction()) return;
    NoteStructureChange();
    root.transform.unlink();
    freeTree(root);
}

// The caller must already have taken object out of its parent's child list or the roots, since
// only the storage and the child lists below are edited here.
void Scene::freeTree(GameObject& object) {
    // Children first: each removal swaps the last stored object into the freed slot.
    while (!object.transform.children.empty()) {
        Transform* child = object.transform.children.back();
        object.transform.children.pop_back();
        freeTree(child->GetGameObject());
    }
    for (auto& c : object.components) lifecycle.Forget(*c);
    const size_t index = object.storageIndex;
    if (index < objects.size() && objects[index].get() == &object) {
        if (index + 1 != objects.size()) {
            // This assignment frees object, so it must not be touched afterwards; that is why
            // index is a local copy. With index 1 of 4, the object from slot 3 moves to slot 1,
            // gets storageIndex 1, and the empty last slot is popped.
            objects[index] = std::move(objects.back());
            objects[index]->storageIndex = index;
        }
        objects.pop_back();
    }
}

void Scene::Destroy(GameObject& object) {
    NoteStructureChange();
    lifecycle.Destroy(object);
}

void Scene::Destroy(Component& component) {
    NoteStructureChange();
    lifecycle.Destroy(component);
}

void Scene::FlushDestroyed() {
    if (!lifecycle.HasPending()) return;
    std::vector<Component*> components;
    std::vector<GameObject*> toFree;
    lifecycle.FinaliseDestroyed(components, toFree);
    // Routine frames go before the objects they may point at.
    routines.Sweep();
    for (Component* c : components) {
        GameObject& go = c->GetGameObject();
        // Forget must come before the erase, which frees the component.
        lifecycle.Forget(*c);
        auto it = std::find_if(go.components.begin(), go.components.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        if (it != go.components.end()) go.components.erase(it);
    }
    for (GameObject* go : toFree) {
        go->transform.unlink();
        freeTree(*go);
    }
    lifecycle.Compact();
}

namespace {
bool matches(const GameObject& go, bool includeInactive) {
    return !go.IsDestroyed() && !go.IsUnderConstruction() && (includeInactive || go.ActiveInHierarchy());
}

template <typename Pred>
GameObject* findFirst(const std::vector<Transform*>& level, bool includeInactive, const Pred& pred) {
    for (Transform* t : level) {
        GameObject& go = t->GetGameObject();
        // A skipped object hides its whole subtree, because the recursion comes after these
        // checks.
        if (go.IsDestroyed() || go.IsUnderConstruction()) continue;
        if (!includeInactive && !go.ActiveInHierarchy()) continue;
        if (pred(go)) return &go;
        if (GameObject* found = findFirst(t->Children(), includeInactive, pred)) return found;
    }
    return nullptr;
}

void collectTagged(const std::vector<Transform*>& level, bool includeInactive, std::string_view tag,
                   std::vector<GameObject*>& out) {
    for (Transform* t : level) {
        GameObject& go = t->GetGameObject();
        if (!matches(go, includeInactive)) continue;
        if (go.CompareTag(tag)) out.push_back(&go);
        collectTagged(t->Children(), includeInactive, tag, out);
    }
}
}  // namespace

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    return findFirst(roots, includeInactive, [name](const GameObject& go) { return go.Name() == name; });
}

GameObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
    return findFirst(roots, includeInactive, [tag](const GameObject& go) { return go.CompareTag(tag); });
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    collectTagged(roots, includeInactive, tag, out);
    return out;
}

void Scene::AddSystem(EngineSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void Scene::RemoveSystem(EngineSystem& system) {
    // Leave a hole while a frame may be walking the list; Tick closes the holes.
    auto it = std::find(systems.begin(), systems.end(), &system);
    if (it != systems.end()) *it = nullptr;
}

void Scene::Tick(float realDt) {
    if (ticking) {
        Log::Error("Scene.Tick: called from inside a frame; ignored");
        return;
    }
    if (!settings.runsLifecycle) return;
    ticking = true;
    // Index and size are read again on each turn, so a system call may add systems, which then
    // join the same pass, or remove them, which leaves a null that is skipped.
    auto eachSystem = [this](auto&& call) {
        for (size_t i = 0; i < systems.size(); ++i) {
            if (systems[i]) call(*systems[i]);
        }
    };
    time.BeginFrame(realDt);
    eachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
    lifecycle.RunStarts();
    while (time.TakeFixedStep()) {
        lifecycle.ForEachStarted(ComponentPhase::FixedUpdate);
        eachSystem([this](EngineSystem& s) { s.FixedStep(*this, Time::FIXED_DELTA_TIME); });
    }
    time.EndFixedSteps();
    lifecycle.ForEachStarted(ComponentPhase::Update);
    routines.ResumeFrame();
    eachSystem([this](EngineSystem& s) { s.Update(*this); });
    lifecycle.ForEachStarted(ComponentPhase::LateUpdate);
    eachSystem([this](EngineSystem& s) { s.Render(*this); });
    routines.ResumeEndOfFrame();
    FlushDestroyed();
    eachSystem([this](EngineSystem& s) { s.EndFrame(*this); });
    lifecycle.Compact();
    // No pass over the list is running here, so the holes can be closed; the remaining systems
    // keep their order.
    systems.erase(std::remove(systems.begin(), systems.end(), nullptr), systems.end());
    ticking = false;
}

}  // namespace brindle
