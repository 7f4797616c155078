/*
 * Builds a template's object tree in the holding scene in two phases. The first walks the JSON
 * recursively, creating objects and components and setting plain fields, while reference fields
 * are only noted in a list. The second resolves the noted paths against the finished tree. The
 * where string grows along the way into the JSON path for messages, such as
 * "/children/0/components/1". The first fault throws and leaves a partial tree in the holding
 * scene, so the caller must drop that scene.
 */
#include "engine/assets/template_reader.hpp"

#include "engine/assets/resource_error.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/scene/scene.hpp"

namespace brindle {

// An empty where stands for the template's root object and is shown as "/". Since this throws,
// code after a call can rely on the checked condition.
void TemplateReader::fail(const std::string& where, const std::string& detail) const {
    throw ResourceError(resource, where.empty() ? "/" : where, detail);
}

GameObject& TemplateReader::Read(const TemplateJson& json) {
    references.clear();
    GameObject& root = readObject(json, "", nullptr, 1);
    // Waits until the whole tree exists, because a path may name an object or component that comes
    // later in the JSON. The pending entries point into json, which must therefore stay alive and
    // unchanged until this loop ends.
    for (const PendingReference& p : references) resolve(p, root);
    return root;
}

GameObject& TemplateReader::readObject(const TemplateJson& json, const std::string& where, GameObject* parent,
                                       int depth) {
    // Checked before anything is created at this level, which bounds the recursion; the root
    // counts as level 1.
    if (depth > MAX_DEPTH) fail(where, "objects nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    if (!json.is_object()) fail(where, "expected an object");
    // Rejects a misspelt key before the object is created; otherwise the lookups below would pass
    // over it and silently keep the default.
    for (const auto& [key, value] : json.items()) {
        if (key != "name" && key != "tag" && key != "layer" && key != "active" && key != "transform" &&
            key != "components" && key != "children") {
            fail(where + "/" + key, "unknown key");
        }
    }
    std::string name = "GameObject";
    std::string error;
    if (auto it = json.find("name"); it != json.end() && !FieldTraits<std::string>::Read(*it, name, error)) {
        fail(where + "/name", error);
    }
    // Created before its children are read, since each child is attached to its parent at
    // creation.
    GameObject& object = holding.CreateGameObject(std::move(name), parent);
    if (auto it = json.find("tag"); it != json.end()) {
        std::string tag;
        if (!FieldTraits<std::string>::Read(*it, tag, error)) fail(where + "/tag", error);
        object.SetTag(std::move(tag));
    }
    if (auto it = json.find("layer"); it != json.end()) {
        int layer = 0;
        if (!FieldTraits<int>::Read(*it, layer, error)) fail(where + "/layer", error);
        if (layer < 0 || layer > 31) fail(where + "/layer", "expected a layer from 0 to 31");
        object.SetLayer(layer);
    }
    if (auto it = json.find("active"); it != json.end()) {
        bool active = true;
        if (!FieldTraits<bool>::Read(*it, active, error)) fail(where + "/active", error);
        object.SetActive(active);
    }
    if (auto it = json.find("transform"); it != json.end()) readTransform(*it, where + "/transform", object);
    if (auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) fail(where + "/components", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            readComponent((*it)[i], where + "/components/" + std::to_string(i), object);
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) fail(where + "/children", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            readObject((*it)[i], where + "/children/" + std::to_string(i), &object, depth + 1);
        }
    }
    return object;
}

void TemplateReader::readTransform(const TemplateJson& json, const std::string& where, GameObject& object) {
    if (!json.is_object()) fail(where, "expected an object");
    Transform& t = object.GetTransform();
    std::string error;
    for (const auto& [key, value] : json.items()) {
        if (key == "position") {
            Vector3 p;
            if (!FieldTraits<Vector3>::Read(value, p, error)) fail(where + "/position", error);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            if (!FieldTraits<float>::Read(value, r, error)) fail(where + "/rotation", error);
            t.SetLocalRotation(r);
        } else if (key == "scale") {
            // A 2D scale leaves z at 1.
            Vector3 s(1, 1, 1);
            // Has its own branch because the Vector3 reader accepts two numbers but fills z with
            // 0. Here [2, 3] becomes (2, 3, 1), while [2, 3, 4] takes the other branch unchanged.
            if (value.is_array() && value.size() == 2) {
                Vector2 s2;
                if (!FieldTraits<Vector2>::Read(value, s2, error)) fail(where + "/scale", error);
                s = {s2.x, s2.y, 1};
            } else if (!FieldTraits<Vector3>::Read(value, s, error)) {
                fail(where + "/scale", error);
            }
            t.SetLocalScale(s);
        } else {
            fail(where + "/" + key, "unknown key");
        }
    }
}

void TemplateReader::readComponent(const TemplateJson& json, const std::string& where, GameObject& object) {
    if (!json.is_object()) fail(where, "expected an object");
    // Looked up first, so "type" may stand anywhere among the keys: the other keys can only be
    // interpreted once the type is known.
    auto typeIt = json.find("type");
    if (typeIt == json.end()) fail(where, "missing \"type\"");
    if (!typeIt->is_string()) fail(where + "/type", "expected a string");
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = registry.Find(typeName);
    if (!type) fail(where + "/type", "unknown component type '" + typeName + "'");
    std::unique_ptr<Component> created = type->Create();
    if (!created) fail(where + "/type", "the factory of '" + typeName + "' made nothing");
    Component& component = object.AddComponent(std::move(created));
    std::string error;
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        const std::string at = where + "/" + key;
        // Handled before the field table is asked, so "enabled" means the component's own flag
        // whatever fields the type registers.
        if (key == "enabled") {
            bool enabled = true;
            if (!FieldTraits<bool>::Read(value, enabled, error)) fail(at, error);
            component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) fail(at, "unknown field");
        if (field->IsReference()) {
            // Reference fields have no read function, so their value is noted with its JSON path
            // for resolve to handle later.
            references.push_back({&component, field, &value, at});
        } else if (!field->read(component, value, error)) {
            fail(at, error);
        }
    }
}

// Returns nullptr for a null value, the object for a plain path, or a component when a type name
// follows the colon. For "Body/Weapon:Gun" the colon is at index 11, which gives the path
// "Body/Weapon" and the type "Gun".
Object* TemplateReader::resolvePath(const TemplateJson& value, const std::string& where, GameObject& root) {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) fail(where, "expected a path such as \"Body/Weapon\" or \"Body/Weapon:TypeName\"");
    const std::string text = value.get<std::string>();
    const size_t colon = text.find(':');
    // Without a colon the count is npos, so the whole text is the path.
    const std::string path = text.substr(0, colon);
    GameObject* object = &root;
    // An empty path means the root just as "." does, so ":Gun" names a Gun component on the root
    // itself.
    if (!path.empty() && path != ".") {
        Transform* t = root.GetTransform().Find(path);
        if (!t) fail(where, "no object at '" + path + "'");
        object = &t->GetGameObject();
    }
    if (colon == std::string::npos) return object;
    const std::string typeName = text.substr(colon + 1);
    const TypeInfo* type = registry.Find(typeName);
    if (!type) fail(where, "unknown component type '" + typeName + "'");
    // With several matching components the first in component order wins.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        if (type->IsInstance(object->ComponentAt(i))) return &object->ComponentAt(i);
    }
    fail(where, "'" + text + "' names no component of the object");
}

void TemplateReader::resolve(const PendingReference& p, GameObject& root) {
    std::vector<Object*> targets;
    if (p.field->kind == FieldKind::ReferenceList) {
        if (!p.value->is_array()) fail(p.where, "expected an array of paths");
        for (size_t i = 0; i < p.value->size(); ++i) {
            // A null element still adds a nullptr slot, so later targets keep their positions:
            // ["Body", null, "."] gives three slots.
            targets.push_back(resolvePath((*p.value)[i], p.where + "/" + std::to_string(i), root));
        }
    } else {
        // A single reference is passed as a list of one slot, so setTargets takes the same form
        // for both kinds.
        targets.push_back(resolvePath(*p.value, p.where, root));
    }
    std::string error;
    // The check that a target suits the field's type happens in here, because resolvePath knows
    // only the path and not the field.
    if (!p.field->setTargets(*p.component, targets, error)) fail(p.where, error);
}

}  // namespace brindle
