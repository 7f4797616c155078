/*
 * Carries the player's state as one flat record: lists of what is owned, followed by resources and
 * limits. `PlayerModel` holds similar data in nested form, with the numbers grouped in
 * `PlayerPropertiesModel`.
 */
#pragma once

#include "foundation/models/defender_item.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The server-owned part of the player's data.
struct ReadonlyPlayerData {
    /// Weapon kinds.
    std::vector<std::string> Weapons{};
    // Full `DefenderItem` records, unlike weapons and spells, which are listed here by kind alone
    // without an upgrade level.
    std::vector<DefenderItem> Defenders{};
    /// Spell kinds.
    std::vector<std::string> Spells{};
    /// The floors.
    std::vector<EZoneType> Zones{};
    std::string Name{};
    int Expirience = 0;
    int Level = 0;
    // Current and maximum health are two separate integers here, while `PlayerPropertiesModel`
    // keeps a single `InteractiveProperty<int>`.
    int Health = 0;
    int MaxHealth = 0;
    int Gold = 0;
    int MaxGold = 0;
    int Scrolls = 0;
    int Food = 0;
    int MaxDefenders = 0;
    int MaxSpells = 0;

    // Lists compare in order, so the same weapons in another order make two records unequal.
    bool operator==(const ReadonlyPlayerData&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("Weapons", &ReadonlyPlayerData::Weapons), Field("Defenders", &ReadonlyPlayerData::Defenders),
            Field("Spells", &ReadonlyPlayerData::Spells), Field("Zones", &ReadonlyPlayerData::Zones),
            Field("Name", &ReadonlyPlayerData::Name), Field("Expirience", &ReadonlyPlayerData::Expirience),
            Field("Level", &ReadonlyPlayerData::Level), Field("Health", &ReadonlyPlayerData::Health),
            Field("MaxHealth", &ReadonlyPlayerData::MaxHealth), Field("Gold", &ReadonlyPlayerData::Gold),
            Field("MaxGold", &ReadonlyPlayerData::MaxGold), Field("Scrolls", &ReadonlyPlayerData::Scrolls),
            Field("Food", &ReadonlyPlayerData::Food), Field("MaxDefenders", &ReadonlyPlayerData::MaxDefenders),
            Field("MaxSpells", &ReadonlyPlayerData::MaxSpells));
    }
};

}  // namespace brindlemark
