/*
 * Copies an object tree in three passes: a check that each live component has a registered type, a
 * build that creates the new objects and components, and a fix-up that turns references into the
 * source tree toward the copy. The build fills a map from source objects and components to their
 * counterparts, which the fix-up reads. The copy stays under construction until the last step
 * brings it to life, so its components wake with their references already redirected.
 */
#include "engine/assets/template_cloner.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {
namespace {

struct CopiedComponent {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

// Path of an object below the copied root, for error lines.
std::string pathBelow(const GameObject& root, const GameObject& object) {
    // Built from the bottom up: for Weapon under Body under the root Archer, path becomes
    // "/Weapon", then "/Body/Weapon", and the result is "Archer/Body/Weapon". The root itself
    // gives just its own name.
    std::string path;
    for (const Transform* t = &object.GetTransform(); t && &t->GetGameObject() != &root; t = t->Parent()) {
        path = "/" + t->GetGameObject().Name() + path;
    }
    return root.Name() + path;
}

// Skips destroyed components and objects just as build does, so an unregistered type on a
// destroyed part does not block the copy.
bool checkTypes(const TypeRegistry& registry, const GameObject& root, const GameObject& object, std::string& error) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (c.IsDestroyed()) continue;
        if (!registry.TypeOf(c)) {
            error = pathBelow(root, object) + ": component " + std::to_string(i) + " (" + typeid(c).name() +
                    ") has no registered type";
            return false;
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& go = child->GetGameObject();
        if (!go.IsDestroyed() && !checkTypes(registry, root, go, error)) return false;
    }
    return true;
}

GameObject& build(const TypeRegistry& registry, const GameObject& from, Scene& target, GameObject* parent,
                  std::unordered_map<const Object*, Object*>& map, std::vector<CopiedComponent>& components) {
    GameObject& to = target.CreateUnderConstruction(from.Name(), parent);
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    to.SetActive(from.ActiveSelf());
    const Transform& ft = from.GetTransform();
    Transform& tt = to.GetTransform();
    tt.SetLocalPosition(ft.LocalPosition());
    tt.SetLocalRotation(ft.LocalRotation());
    tt.SetLocalScale(ft.LocalScale());
    map.emplace(&from, &to);
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        const Component& fc = from.ComponentAt(i);
        if (fc.IsDestroyed()) continue;
        const TypeInfo* type = registry.TypeOf(fc);
        Component& tc = to.AddComponent(type->Create());
        // Reference fields are copied here too and for now still name the source's targets; Clone
        // redirects them once the map is complete.
        for (const FieldInfo& field : type->Fields()) field.copy(fc, tc);
        tc.SetEnabled(fc.Enabled());
        map.emplace(&fc, &tc);
        components.push_back({&fc, &tc, type});
    }
    for (const Transform* child : ft.Children()) {
        const GameObject& go = child->GetGameObject();
        if (!go.IsDestroyed()) build(registry, go, target, &to, map, components);
    }
    return to;
}

}  // namespace

GameObject* TemplateCloner::Clone(const GameObject& source, Scene& target, GameObject* parent,
                                  std::string* error) const {
    std::string fault;
    auto fail = [&](std::string detail) -> GameObject* {
        Log::Error("Cannot copy " + detail);
        if (error) *error = std::move(detail);
        return nullptr;
    };
    if (source.IsDestroyed()) return fail("'" + source.Name() + "': it is destroyed");
    if (parent && (parent->IsDestroyed() || &parent->GetScene() != &target)) {
        return fail("'" + source.Name() + "': the parent is destroyed or in another scene");
    }
    // Must come before build, which uses the result of TypeOf without a null check; a refusal here
    // leaves target untouched.
    if (!checkTypes(registry, source, source, fault)) return fail(fault);

    std::unordered_map<const Object*, Object*> map;
    std::vector<CopiedComponent> components;
    GameObject& root = build(registry, source, target, parent, map, components);

    // References that point into the source tree move to the copy; the rest stay.
    for (const CopiedComponent& c : components) {
        for (const FieldInfo& field : c.type->Fields()) {
            if (!field.IsReference()) continue;
            std::vector<Object*> targets = field.targets(*c.to);
            bool moved = false;
            for (Object*& t : targets) {
                auto it = t ? map.find(t) : map.end();
                // Empty slots and targets outside the source tree have no map entry and keep their
                // value: of the slots inner, outer, null only the first changes.
                if (it != map.end()) {
                    t = it->second;
                    moved = true;
                }
            }
            // Fields with no redirected slot already hold the right value from build. On failure
            // the unfinished tree is discarded before it could come to life.
            if (moved && !field.setTargets(*c.to, targets, fault)) {
                target.DiscardUnderConstruction(root);
                return fail("'" + source.Name() + "': field " + field.key + ": " + fault);
            }
        }
    }
    target.BringToLife(root);
    return &root;
}

}  // namespace brindle
