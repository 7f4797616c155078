/*
 * Keeps an object's active state and its list of components, and reports changes to the scene's
 * lifecycle, which makes the callbacks. Both SetActive and AddComponent finish their own
 * bookkeeping first, because those callbacks may call back into the object.
 */
#include "engine/scene/game_object.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <string>

namespace brindle {

GameObject::GameObject(Scene& owner, std::string objectName)
    : scene(&owner), name(std::move(objectName)), transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(value) + " of '" + name + "' is outside 0-31");
        return;
    }
    layer = value;
}

void GameObject::updateActiveInHierarchy() {
    const Transform* p = transform.Parent();
    // Reads the parent's stored result, so parents must be updated before children. An active
    // child under an inactive parent gets false.
    activeInHierarchy = activeSelf && (!p || p->GetGameObject().activeInHierarchy);
    for (Transform* child : transform.Children()) child->GetGameObject().updateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    const bool was = activeInHierarchy;
    updateActiveInHierarchy();
    // Under an inactive parent the result is false before and after, so no callbacks run.
    // Otherwise the whole subtree's flags are settled before the first one.
    if (was != activeInHierarchy && !underConstruction && !IsDestroyed()) scene->Lifecycle().RefreshTree(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The lifecycle reaches the object through this pointer, so it is set before any call below.
    c.gameObject = this;
    scene->NoteStructureChange();
    ++componentsVersion;
    components.push_back(std::move(component));
    if (IsDestroyed()) {
        Log::Error("GameObject.AddComponent: '" + name + "' is destroyed");
        // The component stays in the list, so the returned reference is still valid for now.
        scene->Lifecycle().Destroy(c);
        return c;
    }
    if (!underConstruction) {
        // Added to a live object: injected as the components of a copy are, before it wakes. Copies under
        // construction are injected all at once when they are brought to life.
        scene->InjectComponent(c);
        if (c.IsDestroyed()) return c;
        scene->Lifecycle().Refresh(c);
    }
    return c;
}

void GameObject::Destroy() { scene->Destroy(*this); }

}  // namespace brindle
