#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brindle {

class Scene;

/// An object of the scene: a name, a tag, a physics layer, its own active flag, a Transform and components.
/// Created and owned by its Scene (Scene::CreateGameObject); destroyed with Destroy(), which takes effect at
/// once for every query and handle and frees the memory at the end of the frame. Hold it across frames only
/// through Ref<GameObject>. Main thread only.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The tag ("Untagged" by default).
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// Physics layer, 0-31 (default 0).
    int Layer() const { return layer; }
    /// Sets the layer; a value outside 0-31 is refused with an error line.
    void SetLayer(int value);

    /// The object's own active flag (default true).
    bool ActiveSelf() const { return activeSelf; }
    /// True when this object and all its ancestors are active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Sets the own flag. When that changes active-in-hierarchy here or below, the affected components receive
    /// OnDisable (and lose their timed routines) or Awake/OnEnable at once, this object first, then depth-first.
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    /// A handle to this object.
    Ref<GameObject> GetRef() { return Ref<GameObject>(this); }
    /// Gives the object a new generation: every Ref<GameObject> to it taken before reads as empty from now on, so
    /// a handle kept by the previous user of a pooled object cannot reach its next user. Its components and
    /// children keep their handles (references inside the object's own tree stay valid).
    void RenewHandle() { Object::RenewHandle(); }

    /// Adds a new component built from args. On a live object (not under construction) the scene's injection step
    /// runs on it first, as for the components of a copy; then, when the object is active in the hierarchy, it
    /// receives Awake and (when enabled) OnEnable before this returns; Start follows in the next frame's first-frame
    /// phase.
    /// Not on a destroyed object (refused: returns a component that is destroyed at once).
    template <typename T, typename... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Adds a component made elsewhere (the type registry's factories); same rules as above.
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component that is a T (class, base class or interface), or nullptr. Destroyed ones are skipped.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        }
        return nullptr;
    }
    /// Every component that is a T, in order.
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        collect(out);
        return out;
    }
    /// The first T on this object or its descendants (depth-first, this object first). Objects inactive in the
    /// hierarchy are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* p = GetComponent<T>()) return p;
        for (Transform* child : transform.Children()) {
            if (T* p = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    /// Every T on this object and its descendants, depth-first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    /// The first T on this object or its ancestors, nearest first.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.activeInHierarchy) continue;
            if (T* p = go.GetComponent<T>()) return p;
        }
        return nullptr;
    }
    /// Every T on this object and its ancestors, nearest first.
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &transform; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (includeInactive || go.activeInHierarchy) go.collect(out);
        }
        return out;
    }

    /// Counts changes of this object's set of components (added or destroyed); caches of its component lookups
    /// compare it.
    uint64_t ComponentsVersion() const { return componentsVersion; }

    /// All components in order, destroyed ones included until the end of the frame.
    size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(size_t index) const { return *components[index]; }

    /// Destroys this object, its components and its descendants (see Scene::Destroy).
    void Destroy();

    /// True while the object is being built by a copy and has not been brought to life yet.
    bool IsUnderConstruction() const { return underConstruction; }

private:
    friend class Scene;
    friend class Transform;
    friend class ComponentLifecycle;
    GameObject(Scene& owner, std::string objectName);

    template <typename T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        }
    }
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        collect(out);
        for (Transform* child : transform.Children()) child->GetGameObject().collectInChildren(out, includeInactive);
    }
    /// Recomputes active-in-hierarchy here and below from the own flags; no callbacks.
    void updateActiveInHierarchy();

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool underConstruction = false;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    size_t storageIndex = 0;
    uint64_t componentsVersion = 0;
};

}  // namespace brindle
