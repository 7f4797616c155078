#pragma once

#include "engine/assets/field_traits.hpp"

#include <string>
#include <vector>

namespace brindle {

class Component;
class GameObject;
class Object;
class Scene;
class TypeRegistry;
struct FieldInfo;

/// Builds the prototype tree of one template from its JSON in a holding scene. Used by TemplateLoader.
/// Read throws ResourceError naming the resource and the JSON path of the first fault.
class TemplateReader {
public:
    /// The deepest chain of objects (the root at depth 1) a template may hold; copying and destroying a tree
    /// follow its depth on the stack.
    static constexpr int MAX_DEPTH = JsonLimits::MAX_DEPTH / 2;

    TemplateReader(const TypeRegistry& registry, std::string resource, Scene& holding)
        : registry(registry), resource(std::move(resource)), holding(holding) {}

    /// The root of the built tree.
    GameObject& Read(const TemplateJson& json);

private:
    struct PendingReference {
        Component* component;
        const FieldInfo* field;
        const TemplateJson* value;
        std::string where;
    };
    GameObject& readObject(const TemplateJson& json, const std::string& where, GameObject* parent, int depth);
    void readTransform(const TemplateJson& json, const std::string& where, GameObject& object);
    void readComponent(const TemplateJson& json, const std::string& where, GameObject& object);
    void resolve(const PendingReference& pending, GameObject& root);
    Object* resolvePath(const TemplateJson& value, const std::string& where, GameObject& root);
    [[noreturn]] void fail(const std::string& where, const std::string& detail) const;

    const TypeRegistry& registry;
    std::string resource;
    Scene& holding;
    std::vector<PendingReference> references;
};

}  // namespace brindle
