#pragma once

#include "engine/anim/animator_controller.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brindle {

/// The named handlers that a component offers to animation events: a table of member functions, built once per
/// class (a function-local static), each name spelled once.
///
///     bool OnAnimationEvent(const AnimationEventDef& e) override {
///         static const AnimationEventTable<ParticlesDeleteScript> table =
///             AnimationEventTable<ParticlesDeleteScript>()
///                 .On("JustDestroy", &ParticlesDeleteScript::JustDestroy)
///                 .On("Hide", &ParticlesDeleteScript::hideWith);   // takes the event (its arguments)
///         return table.Invoke(*this, e);
///     }
template <typename T>
class AnimationEventTable {
public:
    using Plain = void (T::*)();
    using WithEvent = void (T::*)(const AnimationEventDef&);

    AnimationEventTable& On(std::string name, Plain handler) {
        entries.emplace_back(std::move(name), handler);
        return *this;
    }
    AnimationEventTable& On(std::string name, WithEvent handler) {
        entries.emplace_back(std::move(name), handler);
        return *this;
    }

    /// Calls the handler named by the event on target; false when the table has none of that name.
    bool Invoke(T& target, const AnimationEventDef& event) const {
        for (const auto& [name, handler] : entries) {
            if (name != event.function) continue;
            if (const Plain* plain = std::get_if<Plain>(&handler))
                (target.**plain)();
            else
                (target.*std::get<WithEvent>(handler))(event);
            return true;
        }
        return false;
    }

    bool Has(std::string_view name) const {
        for (const auto& entry : entries)
            if (entry.first == name) return true;
        return false;
    }

private:
    std::vector<std::pair<std::string, std::variant<Plain, WithEvent>>> entries;
};

}  // namespace brindle
