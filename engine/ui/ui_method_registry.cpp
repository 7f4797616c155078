/*
 * Resolves widget calls by name and runs them on matching components. InvokeAll walks a widget's
 * parallel lists and hands each live target to Invoke, which looks up the entry, gathers receivers
 * and then calls them. Failures are logged and do not stop the remaining calls.
 */
#include "engine/ui/ui_method_registry.hpp"

#include "engine/core/log.hpp"

namespace brindle {

bool UiMethodRegistry::Invoke(GameObject& target, std::string_view name, const std::string& argument) const {
    const auto it = methods.find(name);
    if (it == methods.end()) {
        Log::Warning("UI call '" + std::string(name) + "' on '" + target.Name() + "' is not registered");
        return false;
    }
    std::vector<Ref<Component>> receivers;
    for (size_t i = 0; i < target.ComponentCount(); ++i) {
        Component& c = target.ComponentAt(i);
        // The type test must come first, because the stored call casts the component without
        // checking.
        if (!c.IsDestroyed() && it->second.accepts(c)) receivers.emplace_back(&c);
    }
    if (receivers.empty()) {
        Log::Warning("UI call '" + std::string(name) + "': '" + target.Name() + "' has no such component");
        return false;
    }
    // Receivers are gathered beforehand and checked again here, since an earlier call may destroy
    // or disable a later one. Disabled receivers are skipped, yet the result is still true.
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get(); c && c->Enabled()) it->second.call(*c, argument);
    return true;
}

void UiMethodRegistry::InvokeAll(const UiMethodRegistry* registry, const std::vector<Ref<GameObject>>& targets,
                                 const std::vector<std::string>& names, const std::vector<std::string>& arguments,
                                 const std::string& owner) {
    // Copies: a call may change or destroy the widget that owns the lists.
    const std::vector<Ref<GameObject>> objects = targets;
    const std::vector<std::string> calls = names;
    const std::vector<std::string> values = arguments;
    for (size_t i = 0; i < calls.size(); ++i) {
        // The list of names sets the count: with three names and two targets, the third call is
        // skipped silently.
        GameObject* target = i < objects.size() ? objects[i].Get() : nullptr;
        if (!target) continue;
        if (!registry) {
            Log::Warning("UI call '" + calls[i] + "' of '" + owner + "': no method registry");
            continue;
        }
        registry->Invoke(*target, calls[i], i < values.size() ? values[i] : std::string());
    }
}

}  // namespace brindle
