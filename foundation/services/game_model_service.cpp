/*
 * Answers questions about the player's items and castle by joining two sources: PlayerModel tells
 * what is owned and at which level, the balance service tells what that level means. The three
 * lookups take the first saved record that matches and ask the balance for its kind and level. An
 * empty result covers both an item that is not owned and a level the balance lacks, so callers
 * must test it.
 */
#include "foundation/services/game_model_service.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"

namespace brindlemark {

std::optional<DefenderModel> GameModelService::GetDefender(const std::string& id) const {
    for (const DefenderPersistentModel& record : PlayerModel.Defenders) {
        if (record.Id != id) continue;
        std::optional<DefenderModel> model = balanceService.GetDefenderModel(record.Kind, record.UpgradeLevel);
        // A saved record the balance does not know is skipped, never used half-filled.
        if (!model) {
            brindle::Log::Error("Defender " + id + " of unknown kind " + record.Kind + " at level " +
                                std::to_string(record.UpgradeLevel));
            return std::nullopt;
        }
        // The balance knows only kind and level; this step adds what belongs to the one saved
        // defender, so it must follow the lookup.
        record.ApplyToModel(*model);
        return model;
    }
    if (id != brindle::Guid::NilText())
        brindle::Log::Debug("Warning: Trying to get defender with unexisting id = " + id);
    return std::nullopt;
}

std::optional<WeaponModel> GameModelService::GetWeapon(const std::string& kind) const {
    for (const WeaponPersistentModel& record : PlayerModel.Weapons) {
        if (record.Kind != kind) continue;
        std::optional<WeaponModel> model = balanceService.GetWeaponModel(kind, record.UpgradeLevel);
        if (!model)
            brindle::Log::Error("Weapon " + kind + " at level " + std::to_string(record.UpgradeLevel) +
                                " is not in the balance");
        return model;
    }
    brindle::Log::Error("Trying to get weapon with unexisting kind = " + kind);
    return std::nullopt;
}

std::optional<SpellModel> GameModelService::GetSpell(const std::string& kind) const {
    for (const SpellPersistentModel& record : PlayerModel.Spells) {
        if (record.Kind != kind) continue;
        std::optional<SpellModel> model = balanceService.GetSpellModel(kind, record.UpgradeLevel);
        if (!model)
            brindle::Log::Error("Spell " + kind + " at level " + std::to_string(record.UpgradeLevel) +
                                " is not in the balance");
        return model;
    }
    brindle::Log::Error("Trying to get spell with unexisting kind = " + kind);
    return std::nullopt;
}

bool GameModelService::TowerUpgradeAvailable() const {
    const PlayerPropertiesModel& properties = PlayerModel.Properties;
    if (properties.Level >= balanceService.CheckoutMaxTowerLevel()) return false;
    // The current level is passed as it is, and the record it gives is read as the price of the
    // next level.
    const std::optional<TowerLevelModel> next = balanceService.GetTowerLevelModel(properties.Level);
    if (!next) return false;
    // An exact amount is enough: with lines AU 100 and SC 5, 100 gold and 5 scrolls return true,
    // 100 gold and 4 scrolls false. An empty price returns true.
    for (const Cost& line : next->Cost) {
        if (line.Type == "AU" && properties.Gold < line.Count) return false;
        if (line.Type == "SC" && properties.Scrolls < line.Count) return false;
    }
    return true;
}

}  // namespace brindlemark
