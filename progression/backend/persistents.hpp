#pragma once

#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"

#include <vector>

namespace brindlemark {

/// The saved per-item state of a player-data answer, bundled for the player model's assembly (not on the wire).
struct Persistents {
    std::vector<DefenderPersistentModel> Defenders{};
    std::vector<WeaponPersistentModel> Weapons{};
    std::vector<SpellPersistentModel> Spells{};
    /// Carried along; the assembly does not use them.
    std::vector<QuestPersistentModel> Quests{};
};

}  // namespace brindlemark
