#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// The component methods that templates may bind to widget events ("FlagButtonBehaviour.HandleTouch"), each
/// with one text argument (empty when the template gives none). Filled at start-up next to the type
/// registrations; bound in the container so that buttons and pointer relays find it at injection.
class UiMethodRegistry {
public:
    using Method = std::function<void(Component&, const std::string& argument)>;

    /// Registers `Type.Method` for components of class T (or derived from it).
    template <typename T>
    void Register(const std::string& typeName, const std::string& method,
                  std::function<void(T&, const std::string&)> call) {
        methods[typeName + "." + method] = {[](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                                            [call = std::move(call)](Component& c, const std::string& argument) {
                                                call(static_cast<T&>(c), argument);
                                            }};
    }

    /// True when the name is registered.
    bool Contains(std::string_view name) const { return methods.find(name) != methods.end(); }

    /// Calls the method on every enabled component of the target that it applies to. False (and a warning
    /// naming the call) when the name is unknown or the object has no such component.
    bool Invoke(GameObject& target, std::string_view name, const std::string& argument) const;

    /// Calls a widget's template-bound list: targets with the method to call on each and its argument, three
    /// lists in parallel (a missing argument is empty). Targets destroyed meanwhile are skipped. A null registry
    /// reports every call as unresolved; `owner` names the widget in warnings.
    static void InvokeAll(const UiMethodRegistry* registry, const std::vector<Ref<GameObject>>& targets,
                          const std::vector<std::string>& names, const std::vector<std::string>& arguments,
                          const std::string& owner);

private:
    struct Entry {
        std::function<bool(Component&)> accepts;
        Method call;
    };
    std::map<std::string, Entry, std::less<>> methods;
};

}  // namespace brindle
