#pragma once

#include <string>

namespace brindle {

class GameObject;
class Scene;
class TypeRegistry;

/// Deep copies of object trees through the type registry's field tables: names, tags, layers, active flags,
/// local placement, components (registered fields and the enabled flag; nothing else) and children. A reference
/// field that points into the copied tree points to the matching object or component of the copy; any other
/// reference is kept as it is. After the copy is built, the target scene's injector sees every component of the
/// copy, then the copy comes to life (Awake/OnEnable where active).
class TemplateCloner {
public:
    /// The registry must outlive the cloner.
    explicit TemplateCloner(const TypeRegistry& registry) : registry(registry) {}

    /// Copies source (from any scene; destroyed parts are left out) into target under parent (nullptr: a new
    /// root), keeping source's local placement. Returns nullptr, writes an error line and fills *error when a
    /// component's type is not registered or a field cannot be copied; nothing is created then.
    GameObject* Clone(const GameObject& source, Scene& target, GameObject* parent, std::string* error = nullptr) const;

private:
    const TypeRegistry& registry;
};

}  // namespace brindle
