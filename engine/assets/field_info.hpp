#pragma once

#include "engine/assets/field_traits.hpp"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Component;
class GameObject;
class Object;

/// What kind of value a field holds (for tools and inspection; reading and copying go through the functions).
enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, List, Reference, ReferenceList, Other };

/// One entry of a component type's field table: the key that templates use, how to read it from JSON, copy it
/// from one component to another of the same type, write it back, and (for references) reach the targets.
/// Made by TypeRegistry's builder; the functions take components of the registered type only.
struct FieldInfo {
    std::string key;
    FieldKind kind = FieldKind::Other;

    /// Reads the JSON value into the component; false with a short detail in error on a bad value.
    /// Not set for reference fields (the template loader resolves their paths itself).
    std::function<bool(Component&, const TemplateJson&, std::string& error)> read;
    /// Copies the value from a component to another of the same type (references copy as they are).
    std::function<void(const Component& from, Component& to)> copy;
    /// The value as JSON (references as null; their paths depend on the tree).
    std::function<TemplateJson(const Component&)> write;
    /// Sets the registered default, when the registration gave one (otherwise the member's own initialiser holds).
    std::function<void(Component&)> applyDefault;

    /// Reference fields only: the targets as Objects (nullptr for an empty or dead slot), one per slot.
    std::function<std::vector<Object*>(const Component&)> targets;
    /// Reference fields only: sets the slots. A GameObject given for a component reference means its first
    /// component of the field's type. False with a detail in error when a target has the wrong type.
    std::function<bool(Component&, const std::vector<Object*>&, std::string& error)> setTargets;

    bool IsReference() const { return kind == FieldKind::Reference || kind == FieldKind::ReferenceList; }
};

}  // namespace brindle
