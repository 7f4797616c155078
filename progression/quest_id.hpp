#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/quest_persistent_model.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// Names one quest: its kind and level.
struct QuestID {
    std::string Kind{};
    int Level = 0;

    bool operator==(const QuestID&) const = default;
    /// Whether the quest has this kind (ordinal comparison) and level.
    bool Matches(const QuestPersistentModel& quest) const { return quest.Kind == Kind && quest.Level == Level; }

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &QuestID::Kind), Field("Level", &QuestID::Level));
    }
};

}  // namespace brindlemark
