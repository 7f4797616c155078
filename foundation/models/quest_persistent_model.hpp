/*
 * Holds one quest's progress as plain values, compared member by member and listed for JSON by its
 * field table.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// The player's progress in one quest.
struct QuestPersistentModel {
    std::string Kind{};
    int Level = 0;
    /// Progress.
    int Count = 0;

    bool operator==(const QuestPersistentModel&) const = default;

    // A member missing from this table still counts in `operator==`.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &QuestPersistentModel::Kind), Field("Level", &QuestPersistentModel::Level),
                               Field("Count", &QuestPersistentModel::Count));
    }
};

}  // namespace brindlemark
