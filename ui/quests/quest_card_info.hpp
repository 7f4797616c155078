#pragma once

#include "foundation/models/quest_persistent_model.hpp"

namespace brindlemark {

/// A quest card's parameter: the quest and whether the player has seen it yet.
struct QuestCardInfo {
    QuestPersistentModel PersistentModel;
    /// The player has not seen this quest yet.
    bool IsFresh = false;
};

}  // namespace brindlemark
