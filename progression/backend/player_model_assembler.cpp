/*
 * Builds a fresh player model from a backend answer in steps that rest on one another. ReadAnswer
 * logs absent parts and converts the JSON; Assemble then lets initializePlayer create the floors
 * and unconfirmed records, applyAssignments fill floors and slots with items found among those
 * records, and applyPersistents replace the records' marks with saved values that the balance
 * knows. The last two steps add no floors or records, so the first must run before them. A saved
 * entry that matches nothing is skipped.
 */
#include "progression/backend/player_model_assembler.hpp"

#include "engine/core/guid.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace brindlemark {
namespace {

// The floors always stand in this order, whatever the order of the castle level's zone list.
constexpr std::array<EZoneType, 4> FLOOR_ORDER = {EZoneType::Bow, EZoneType::Rifle, EZoneType::Ballista,
                                                  EZoneType::Mortar};

// The pointer leads into TowerZones, so it holds only until a floor is added there; null means
// that the tower has no such floor.
TowerZoneModel* firstFloor(PlayerModel& playerModel, EZoneType zone) {
    auto it = std::ranges::find(playerModel.TowerZones, zone, &TowerZoneModel::ZoneType);
    return it == playerModel.TowerZones.end() ? nullptr : &*it;
}

void reportMissing(const Json& object, std::string_view owner, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (!object.contains(key)) LogUtil::Error("GetPlayerData answer has no '{0}{1}': taken as empty", owner, key);
    }
}

}  // namespace

GetPlayerDataResult PlayerModelAssembler::ReadAnswer(const Json& answer) {
    if (answer.is_object()) {
        // The backend always sends these; a part that is missing is reported and read as empty.
        reportMissing(answer, "", {"ReadonlyData", "DefendersPersistent", "WeaponsPersistent", "SpellsPersistent"});
        const auto readonly = answer.find("ReadonlyData");
        if (readonly != answer.end() && readonly->is_object())
            reportMissing(*readonly, "ReadonlyData.", {"Weapons", "Defenders", "Spells"});
    }
    return FromJson<GetPlayerDataResult>(answer);
}

LoadPlayerModelResult PlayerModelAssembler::Assemble(const GetPlayerDataResult& answer) const {
    LoadPlayerModelResult result;
    result.PlayerModel = initializePlayer(answer.ReadonlyData);
    applyAssignments(result.PlayerModel, answer.Assignments);
    applyPersistents(result.PlayerModel, Persistents{answer.DefendersPersistent, answer.WeaponsPersistent,
                                                     answer.SpellsPersistent, answer.QuestsPersistent});
    // Stamps are moments in time; they read the same in the device's local time.
    result.DefendersPersistentLastUpdated = answer.DefendersPersistentLastUpdated;
    result.SpellsPersistentLastUpdated = answer.SpellsPersistentLastUpdated;
    result.HealingParameters = answer.HealingParameters;
    result.Tutorial = answer.Tutorial;
    return result;
}

PlayerModel PlayerModelAssembler::initializePlayer(const ReadonlyPlayerData& playerData) const {
    PlayerModel model;
    PlayerPropertiesModel& properties = model.Properties;
    properties.Name = playerData.Name;
    properties.Expirience = playerData.Expirience;
    properties.Level = playerData.Level;
    properties.Gold = playerData.Gold;
    properties.MaxGold = playerData.MaxGold;
    properties.Scrolls = playerData.Scrolls;
    properties.Food = playerData.Food;
    properties.MaxDefenders = playerData.MaxDefenders;
    properties.MaxSpells = playerData.MaxSpells;
    properties.Health = InteractiveProperty<int>(playerData.Health, playerData.MaxHealth);

    const int levels = static_cast<int>(_balanceService.Data().TowerLevelModel.size());
    // Checked before the clamp below, whose upper bound would otherwise be -1 and lie under its
    // lower bound of 0, which std::clamp does not allow.
    if (levels == 0) {
        LogUtil::Error("The balance has no castle levels: the tower of castle level {0} gets no floors",
                       playerData.Level);
    } else {
        // Castle levels count from 1, the balance list from 0. With 10 entries, level 3 takes
        // index 2, level 12 is held at index 9 and level 0 at index 0; the last two are logged as
        // using levels 10 and 1.
        const int index = std::clamp(playerData.Level - 1, 0, levels - 1);
        if (index != playerData.Level - 1)
            LogUtil::Error(
                "Castle level {0} is outside the {1} castle levels of the balance: the floors of level {2} "
                "are used",
                playerData.Level, levels, index + 1);
        if (const std::optional<TowerLevelModel> level = _balanceService.GetTowerLevelModel(index)) {
            // Walking FLOOR_ORDER instead of the level's own list fixes the order and gives at
            // most one floor per zone type, even if the list names one twice. A name that matches
            // none of the four adds nothing.
            for (EZoneType zone : FLOOR_ORDER) {
                if (std::ranges::find(level->Zones, EnumName(zone)) != level->Zones.end()) addZone(model, zone);
            }
        }
    }

    for (const DefenderItem& item : playerData.Defenders) {
        DefenderPersistentModel record;
        record.Kind = item.Kind;
        record.Id = item.Id;
        // Marks the record until applyPersistents finds its saved state; 0 would not do, since a
        // saved 0 is taken over as it stands.
        record.Health = -1;
        model.Defenders.push_back(std::move(record));
    }
    for (const std::string& kind : playerData.Weapons) model.Weapons.push_back(WeaponPersistentModel{.Kind = kind});
    for (const std::string& kind : playerData.Spells)
        model.Spells.push_back(SpellPersistentModel{.Kind = kind, .Count = -1});
    return model;
}

void PlayerModelAssembler::addZone(PlayerModel& playerModel, EZoneType zone) {
    TowerZoneModel floor;
    floor.ZoneType = zone;
    floor.Level = 1;
    // Every cell exists from the start, so a cell can be written by its index, and an empty cell
    // is one that holds the nil text, not one that is absent.
    floor.AssignedDefenders.assign(TowerZoneModel::MaxCells, brindle::Guid::NilText());
    playerModel.TowerZones.push_back(std::move(floor));
}

void PlayerModelAssembler::applyAssignments(PlayerModel& playerModel,
                                            const std::optional<PlayerAssignments>& assignments) {
    if (!assignments) {
        LogUtil::Debug("Assignments not found on server");
        return;
    }

    for (const auto& [zone, kind] : assignments->Weapons) {
        TowerZoneModel* floor = firstFloor(playerModel, zone);
        if (!floor) {
            LogUtil::Error("Here is assigned weapon for unavailable floor [{0}]", EnumText(zone));
            continue;
        }
        if (std::ranges::find(playerModel.Weapons, kind, &WeaponPersistentModel::Kind) != playerModel.Weapons.end()) {
            floor->SetAssignedWeapon(kind);
        } else {
            LogUtil::Error("Assigned weapon [{0}] missing in player's inventory", kind);
        }
    }

    // Both span the whole tower, not one floor. With MaxDefenders 2 and the saved ids a, a, b, c
    // in visiting order, a and b are placed, the second a is dropped as a repeat and c exceeds the
    // limit.
    int placed = 0;
    std::vector<std::string> placedIds;
    for (const auto& [zone, cells] : assignments->Defenders) {
        TowerZoneModel* floor = firstFloor(playerModel, zone);
        if (!floor) continue;
        // A floor made by addZone already has MaxCells cells; a shorter list is widened here so
        // that the indexed write below stays in range.
        if (floor->AssignedDefenders.size() < static_cast<std::size_t>(TowerZoneModel::MaxCells))
            floor->AssignedDefenders.resize(TowerZoneModel::MaxCells, brindle::Guid::NilText());
        // Counts through the valid cells instead of the saved ones. This gives ascending order,
        // which decides who is placed first, and passes over saved indexes outside 0 to MaxCells -
        // 1.
        for (int cell = 0; cell < TowerZoneModel::MaxCells; ++cell) {
            const std::string* id = cells.Get(cell);
            if (!id) continue;
            const auto record = std::ranges::find(playerModel.Defenders, *id, &DefenderPersistentModel::Id);
            // The order of these checks matters: ids that are not owned or already placed are
            // sorted out before the limit is tested, and they use up no place.
            if (record == playerModel.Defenders.end()) {
                LogUtil::Error("Assigned defender [{0}] missing in player's inventory", *id);
            } else if (std::ranges::find(placedIds, *id) != placedIds.end()) {
                // One defender cannot stand in two places; the first cell keeps it.
                LogUtil::Warning("Defender [{0}] is assigned to more than one cell; it stays in the first", *id);
            } else if (placed >= playerModel.Properties.MaxDefenders) {
                LogUtil::Warning("Defender [{0}] is not assigned because it exceeds MaxDefenders limit", record->Kind);
            } else {
                floor->AssignedDefenders[static_cast<std::size_t>(cell)] = record->Id;
                placedIds.push_back(record->Id);
                ++placed;
            }
        }
    }

    int slotted = 0;
    for (const auto& [slot, kind] : assignments->Spells) {
        if (std::ranges::find(playerModel.Spells, kind, &SpellPersistentModel::Kind) == playerModel.Spells.end()) {
            LogUtil::Error("Assigned spell [{0}] missing in player's inventory", kind);
        } else if (slotted < playerModel.Properties.MaxSpells) {
            playerModel.AssignedSpells[slot] = kind;
            ++slotted;
        } else {
            LogUtil::Warning("Spell [{0}] is not assigned because it exceeds MaxSpells limit", kind);
        }
    }
}

void PlayerModelAssembler::applyPersistents(PlayerModel& playerModel, const Persistents& persistents) const {
    // A record level of 0 marks missing saved state, so a saved 0 is raised to 1 to keep confirmed
    // records apart; other values pass through, so 3 stays 3.
    const auto savedLevel = [](int level) { return level == 0 ? 1 : level; };

    for (DefenderPersistentModel& record : playerModel.Defenders) {
        const auto saved = std::ranges::find_if(persistents.Defenders, [&](const DefenderPersistentModel& p) {
            // Id and kind must both agree: a saved entry with the same id but another kind counts
            // as not found.
            return p.Id == record.Id && p.Kind == record.Kind;
        });
        if (saved == persistents.Defenders.end()) {
            LogUtil::Error("Persistent for defender with id = {0} not found on server", record.Id);
            continue;
        }
        // Looked up before anything is written, so without a balance entry the record stays wholly
        // unconfirmed instead of half filled.
        const std::optional<DefenderModel> balance = _balanceService.GetDefenderModel(record.Kind, saved->UpgradeLevel);
        if (!balance) {
            LogUtil::Error("Balance for defender with id = {0} not found on server", record.Id);
            continue;
        }
        record.Health = std::min(saved->Health, balance->Health.MaxValue);
        record.Statistics = saved->Statistics;
        record.UpgradeLevel = savedLevel(saved->UpgradeLevel);
    }

    for (WeaponPersistentModel& record : playerModel.Weapons) {
        const auto saved = std::ranges::find(persistents.Weapons, record.Kind, &WeaponPersistentModel::Kind);
        if (saved == persistents.Weapons.end()) {
            LogUtil::Error("Persistent for weapon with kind = {0} not found on server", record.Kind);
            continue;
        }
        // Nothing is read from the weapon's balance; the lookup only proves that this kind and
        // level exist before the level is taken over.
        if (!_balanceService.GetWeaponModel(record.Kind, saved->UpgradeLevel)) {
            LogUtil::Error("Balance for weapon with kind = {0} not found on server", record.Kind);
            continue;
        }
        record.UpgradeLevel = savedLevel(saved->UpgradeLevel);
    }

    for (SpellPersistentModel& record : playerModel.Spells) {
        const auto saved = std::ranges::find(persistents.Spells, record.Kind, &SpellPersistentModel::Kind);
        if (saved == persistents.Spells.end()) {
            LogUtil::Error("Persistent for spell with kind = {0} not found on server", record.Kind);
            continue;
        }
        // Supplies MaxCount for the cap below: a saved 7 with a MaxCount of 5 becomes 5. Without
        // it the record keeps its Count of -1.
        const std::optional<SpellModel> balance = _balanceService.GetSpellModel(record.Kind, saved->UpgradeLevel);
        if (!balance) {
            LogUtil::Error("Balance for spell with kind = {0} not found on server", record.Kind);
            continue;
        }
        // The refill countdown is not taken over: the spell manager counts it from the records' stamp.
        record.Count = std::min(saved->Count, balance->MaxCount);
        record.UpgradeLevel = savedLevel(saved->UpgradeLevel);
    }
}

}  // namespace brindlemark
