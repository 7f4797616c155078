#pragma once

#include "engine/assets/field_info.hpp"
#include "engine/assets/field_struct.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {

/// One registered component type: its template name, a factory and its field table.
class TypeInfo {
public:
    const std::string& Name() const { return name; }
    std::type_index Type() const { return type; }
    /// A new component with the registered defaults applied (not attached to any object).
    std::unique_ptr<Component> Create() const;
    /// Fields in registration order.
    const std::vector<FieldInfo>& Fields() const { return fields; }
    /// The field with the key, or nullptr.
    const FieldInfo* FindField(std::string_view key) const;
    /// True when component is of this type or derives from it.
    bool IsInstance(const Component& component) const { return isInstance(component); }

private:
    friend class TypeRegistry;
    template <typename T>
    friend class TypeBuilder;
    TypeInfo(std::string typeName, std::type_index typeIndex) : name(std::move(typeName)), type(typeIndex) {}

    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> factory;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
};

namespace field_detail {
template <typename V>
struct IsRef : std::false_type {};
template <typename U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <typename V>
struct IsRefList : std::false_type {};
template <typename U>
struct IsRefList<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
};

template <typename V>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_enum_v<V>)
        return FieldKind::Enum;
    else
        return FieldKind::Other;
}

/// A target as a U: the object itself, or for a component type the first such component of a GameObject.
template <typename U>
U* castTarget(Object* object) {
    if (!object) return nullptr;
    if (U* p = dynamic_cast<U*>(object)) return p;
    if constexpr (!std::is_same_v<U, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<U>();
    }
    return nullptr;
}
}  // namespace field_detail

/// Fills in one type's field table; returned by TypeRegistry::Register. Each key is spelled once, here.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info(info) {}

    /// A field read and cloned through its member. Values: bool, int, float, std::string, Vector2, Vector3,
    /// Color, enums (as numbers), std::vector of these, Ref<U> and std::vector<Ref<U>> (written as paths in
    /// templates), plain structs through StructFieldTraits, and any type with a FieldTraits specialisation.
    /// The member's initialiser is the default.
    template <typename V, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member) {
        if (info) info->fields.push_back(makeField<V, C>(std::move(key), member));
        return *this;
    }
    /// The same with an explicit default, set on every component the registry creates.
    template <typename V, typename C, typename D>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member, D defaultValue) {
        if (!info) return *this;
        FieldInfo f = makeField<V, C>(std::move(key), member);
        f.applyDefault = [member, value = V(std::move(defaultValue))](Component& c) {
            static_cast<C&>(c).*member = value;
        };
        info->fields.push_back(std::move(f));
        return *this;
    }
    /// An enumeration that templates may write as a number or as one of the names.
    template <typename E, typename C>
    requires(std::is_base_of_v<C, T>&& std::is_enum_v<E>)
        TypeBuilder& Enum(std::string key, E C::*member, std::vector<std::pair<std::string, E>> names) {
        if (!info) return *this;
        FieldInfo f = makeField<E, C>(std::move(key), member);
        f.read = [member, names](Component& c, const TemplateJson& j, std::string& error) {
            if (j.is_string()) {
                for (const auto& [name, value] : names) {
                    if (name == j.get<std::string>()) {
                        static_cast<C&>(c).*member = value;
                        return true;
                    }
                }
                error = "unknown name '" + j.get<std::string>() + "'";
                return false;
            }
            return FieldTraits<E>::Read(j, static_cast<C&>(c).*member, error);
        };
        info->fields.push_back(std::move(f));
        return *this;
    }
    /// Takes over the fields of a registered base type (register the base first).
    template <typename Base>
    requires(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>) TypeBuilder& Inherit(const TypeInfo* base) {
        if (info && base) info->fields.insert(info->fields.end(), base->fields.begin(), base->fields.end());
        return *this;
    }

private:
    template <typename V, typename C>
    static FieldInfo makeField(std::string key, V C::*member) {
        FieldInfo f;
        f.key = std::move(key);
        f.copy = [member](const Component& from, Component& to) {
            static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
        };
        if constexpr (field_detail::IsRef<V>::value) {
            using U = typename field_detail::IsRef<V>::Target;
            f.kind = FieldKind::Reference;
            f.write = [](const Component&) { return TemplateJson(); };
            f.targets = [member](const Component& c) {
                return std::vector<Object*>{(static_cast<const C&>(c).*member).GetObject()};
            };
            f.setTargets = [member](Component& c, const std::vector<Object*>& targets, std::string& error) {
                Object* t = targets.empty() ? nullptr : targets[0];
                U* p = field_detail::castTarget<U>(t);
                if (t && !p) return error = "the referenced object has the wrong type", false;
                static_cast<C&>(c).*member = Ref<U>(p);
                return true;
            };
        } else if constexpr (field_detail::IsRefList<V>::value) {
            using U = typename field_detail::IsRefList<V>::Target;
            f.kind = FieldKind::ReferenceList;
            f.write = [](const Component&) { return TemplateJson::array(); };
            f.targets = [member](const Component& c) {
                std::vector<Object*> out;
                for (const auto& r : static_cast<const C&>(c).*member) out.push_back(r.GetObject());
                return out;
            };
            f.setTargets = [member](Component& c, const std::vector<Object*>& targets, std::string& error) {
                std::vector<Ref<U>> refs;
                for (size_t i = 0; i < targets.size(); ++i) {
                    U* p = field_detail::castTarget<U>(targets[i]);
                    if (targets[i] && !p) {
                        error = std::to_string(i) + ": the referenced object has the wrong type";
                        return false;
                    }
                    refs.emplace_back(p);
                }
                static_cast<C&>(c).*member = std::move(refs);
                return true;
            };
        } else {
            f.kind = field_detail::kindOf<V>();
            if constexpr (field_detail::kindOf<V>() == FieldKind::Other && requires { typename V::value_type; }) {
                if constexpr (!std::is_same_v<V, std::string>) f.kind = FieldKind::List;
            }
            f.read = [member](Component& c, const TemplateJson& j, std::string& error) {
                return FieldTraits<V>::Read(j, static_cast<C&>(c).*member, error);
            };
            f.write = [member](const Component& c) { return FieldTraits<V>::Write(static_cast<const C&>(c).*member); };
        }
        return f;
    }

    TypeInfo* info;
};

/// The component types that templates and clones can make, by name. Each type registers once, in one
/// registration function per subsystem (`registerRenderTypes(TypeRegistry&)`), never from static
/// initialisers. Registration happens at start-up, before any template is read; lookups afterwards.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Registers T under name (default-constructed by the factory). A name or type registered twice is refused
    /// with an error line; the returned builder then records nothing.
    template <typename T>
    requires(std::is_base_of_v<Component, T>&& std::is_default_constructible_v<T>)
        TypeBuilder<T> Register(std::string name) {
        return Register<T>(std::move(name), [] { return std::make_unique<T>(); });
    }
    /// Registers T with a factory of its own.
    template <typename T>
    requires std::is_base_of_v<Component, T> TypeBuilder<T> Register(std::string name,
                                                                     std::function<std::unique_ptr<T>()> factory) {
        TypeInfo* info = add(std::move(name), typeid(T));
        if (info) {
            info->factory = [factory = std::move(factory)]() -> std::unique_ptr<Component> { return factory(); };
            info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
        return TypeBuilder<T>(info);
    }
    /// A second name for a registered type (an old template spelling). False when name is unknown or alias taken.
    bool Alias(std::string alias, std::string_view name);

    /// The type registered under name (or alias), or nullptr.
    const TypeInfo* Find(std::string_view name) const;
    /// The type registered for exactly this class, or nullptr.
    const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of a component's own class, or nullptr.
    const TypeInfo* TypeOf(const Component& component) const { return Find(std::type_index(typeid(component))); }

private:
    TypeInfo* add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace brindle
