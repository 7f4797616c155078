/*
 * Stores the registered component types and creates components from them. The vector owns each
 * TypeInfo, and both maps hold plain pointers into it, one keyed by name or alias, the other by
 * class.
 */
#include "engine/assets/type_registry.hpp"

#include "engine/core/log.hpp"

namespace brindle {

std::unique_ptr<Component> TypeInfo::Create() const {
    std::unique_ptr<Component> c = factory ? factory() : nullptr;
    if (!c) return nullptr;
    // Defaults are applied after construction, so they override the member initialisers and
    // anything the factory set.
    for (const FieldInfo& f : fields) {
        if (f.applyDefault) f.applyDefault(*c);
    }
    return c;
}

const FieldInfo* TypeInfo::FindField(std::string_view key) const {
    // The first match wins, so when a key occurs twice, as it can after Inherit, the field added
    // earlier is found.
    for (const FieldInfo& f : fields) {
        if (f.key == key) return &f;
    }
    return nullptr;
}

TypeInfo* TypeRegistry::add(std::string name, std::type_index type) {
    if (name.empty() || byName.count(name)) {
        Log::Error("TypeRegistry: the component type name '" + name + "' is empty or already registered");
        return nullptr;
    }
    if (byType.count(type)) {
        Log::Error("TypeRegistry: the class registered as '" + byType.at(type)->Name() + "' cannot also be '" + name +
                   "'");
        return nullptr;
    }
    // Each TypeInfo has its own allocation, so the pointers in the maps and builders stay valid
    // when the vector grows.
    types.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(name, type)));
    TypeInfo* info = types.back().get();
    byName.emplace(std::move(name), info);
    byType.emplace(type, info);
    return info;
}

bool TypeRegistry::Alias(std::string alias, std::string_view name) {
    auto it = byName.find(std::string(name));
    if (it == byName.end() || byName.count(alias)) return false;
    TypeInfo* info = it->second;
    // The alias shares the TypeInfo, whose Name() remains the registered one.
    byName.emplace(std::move(alias), info);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace brindle
