#pragma once

#include "engine/assets/template.hpp"
#include "engine/assets/template_cloner.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class GameObject;
class Scene;
class TypeRegistry;

/// Reads object templates and makes copies of them (and of live objects).
///
/// A template is a JSON object tree:
///
///     { "name": "Archer", "tag": "Enemy", "layer": 8, "active": true,
///       "transform": { "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] },
///       "components": [ { "type": "Mover", "enabled": true, "speed": 2.5, "target": "Body/Weapon:Gun" } ],
///       "children": [ { ...the same form... } ] }
///
/// Every key is optional except a component's "type"; missing fields keep their defaults. A reference field holds
/// a path relative to the template's root ("Body/Weapon", "." for the root itself), optionally followed by
/// ":TypeName" to name a component of that object; null leaves it empty; reference lists take an array of these.
/// Unknown keys, unknown component types, unknown fields, values of the wrong form and paths that lead nowhere
/// are errors naming the resource and the JSON path ("Prefabs/Enemy: /children/0/components/1/speed: unknown
/// field"); such a template is not loaded and nothing is created.
class TemplateLoader {
public:
    /// Gives the text of a resource by key, or none when there is none (the asset index plugs in here).
    using TextSource = std::function<std::optional<std::string>(std::string_view key)>;

    /// Gives the name under which a key's template is shown in messages (its file, as the asset index has it).
    using NameSource = std::function<std::string(std::string_view key)>;

    /// The registry must outlive the loader and every template it loads. Without `names`, messages show keys.
    TemplateLoader(const TypeRegistry& registry, TextSource source, NameSource names = {});

    /// Reads and parses the template with this key; nullptr on failure, with the reason in *error. A malformed
    /// template also writes an error line naming it as the NameSource does; a missing one does not (the caller
    /// decides how to report it).
    /// Not cached: callers that load a key repeatedly keep the result.
    std::shared_ptr<const Template> Load(std::string_view key, std::string* error = nullptr) const;
    /// Parses template text; name is the resource name used in error lines.
    std::shared_ptr<const Template> Parse(std::string_view name, std::string_view text,
                                          std::string* error = nullptr) const;

    /// A deep copy of the template's prototype in scene under parent (nullptr: a new root) with the template's
    /// local placement. The scene's injector sees every component before any Awake. nullptr on failure.
    GameObject* Instantiate(const Template& prototype, Scene& scene, GameObject* parent = nullptr) const;
    /// A deep copy of a live object into its own scene (see TemplateCloner).
    GameObject* Clone(const GameObject& source, GameObject* parent = nullptr) const;
    /// A deep copy of an object into another scene.
    GameObject* Clone(const GameObject& source, Scene& target, GameObject* parent) const;

    const TypeRegistry& Registry() const { return registry; }

private:
    const TypeRegistry& registry;
    TextSource source;
    NameSource names;
    TemplateCloner cloner;
};

}  // namespace brindle
