/*
 * Finds the switches component by its object's name, either through the scene's own lookup or by a
 * depth-first walk from each root.
 */
#include "foundation/game_switches.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace brindlemark {
namespace {

GameSwitches* findIn(const brindle::Transform& transform) {
    const brindle::GameObject& object = transform.GetGameObject();
    // A matching name without the component does not end the walk; the children and later siblings
    // are still searched.
    if (!object.IsDestroyed() && object.Name() == GameSwitches::OBJECT_NAME)
        if (GameSwitches* found = object.GetComponent<GameSwitches>()) return found;
    for (const brindle::Transform* child : transform.Children())
        if (GameSwitches* found = findIn(*child)) return found;
    return nullptr;
}

}  // namespace

GameSwitches* GameSwitches::FindInScene(const brindle::Scene& scene) {
    // Only the one object Find returns is checked, unlike in the tree walk.
    brindle::GameObject* object = scene.Find(OBJECT_NAME, true);
    return object ? object->GetComponent<GameSwitches>() : nullptr;
}

GameSwitches* GameSwitches::FindInTrees(const brindle::Scene& scene) {
    for (const brindle::Transform* root : scene.Roots())
        if (GameSwitches* found = findIn(*root)) return found;
    return nullptr;
}

}  // namespace brindlemark
