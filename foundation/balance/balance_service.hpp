#pragma once

#include "foundation/balance/balance_data.hpp"
#include "foundation/balance/balance_parser.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_descriptor.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/quest_model.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/tower_level_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <optional>
#include <string>

namespace brindlemark {

/// Balance lookups (container singleton): the record of a defender, weapon, spell or enemy at a level with the
/// global multipliers applied, upgrade prices and level counts, castle levels and quests. Every record handed out
/// is a fresh copy that the caller owns. Products are computed in single precision and rounded to whole numbers
/// with halves to even. Lookups before `Init` log an error and answer none (or 0, false).
class BalanceService {
public:
    using PriceMap = OrderedMap<std::string, int>;

    /// Keeps the data and parses the three compact tables (defenders, weapons, spells); writes the timing line
    /// "BalanceService initialized in {seconds:0.00} seconds". A kind that does not parse is logged and left out;
    /// the rest loads. Non-positive global multipliers are reported as warnings. May be called again (a reload).
    void Init(BalanceData balanceData);
    bool Initialized() const { return defendersParser.has_value(); }

    /// Defender at `upgrade` (0 means 1), maximum health scaled by `DefenderHealthMultipler` (at least 1) and
    /// full health.
    std::optional<DefenderModel> GetDefenderModel(const std::string& kind, int upgrade) const;
    /// Weapon at `upgrade`: damage scaled by `WeaponDamageMultipler`, cooldown by `WeaponCooldownMultipler` and
    /// rounded to whole seconds.
    std::optional<WeaponModel> GetWeaponModel(const std::string& kind, int upgrade) const;
    /// Spell at `upgrade`: damage and impact value scaled by `SpellDamageMultipler` (each at least 1).
    std::optional<SpellModel> GetSpellModel(const std::string& kind, int upgrade) const;
    /// The level-1 enemy of that race, type and kind, raised to the descriptor's level by the coefficient rows
    /// and scaled by the enemy multipliers; none (with a log line) when the table lacks it. A level outside the
    /// rows uses the nearest row entry, with a warning.
    std::optional<EnemyModel> GetEnemyModel(const EnemyDescriptor& enemyDescriptor) const;
    /// `maxHealth` scaled by the percent of `EnemyHealthPercents` at index `level` (the castle level), truncated,
    /// at least 1; unchanged when the list does not reach that index.
    int GetEnemyMaxHealthByTowerLevel(int level, int maxHealth) const;

    bool HasDefender(const std::string& kind) const;
    bool HasWeapon(const std::string& kind) const;
    bool HasSpell(const std::string& kind) const;
    int GetDefenderMaxUpgradeLevel(const std::string& kind) const;
    int GetWeaponMaxUpgradeLevel(const std::string& kind) const;
    int GetSpellMaxUpgradeLevel(const std::string& kind) const;
    /// Price of reaching `toLevel` (resource code to amount), or none.
    std::optional<PriceMap> GetDefenderUpgradePrice(const std::string& kind, int toLevel) const;
    std::optional<PriceMap> GetWeaponUpgradePrice(const std::string& kind, int toLevel) const;
    std::optional<PriceMap> GetSpellUpgradePrice(const std::string& kind, int toLevel) const;

    /// Castle level entry `index` (castle level - 1); none with an error line outside the list.
    std::optional<TowerLevelModel> GetTowerLevelModel(int index) const;
    /// Number of castle-level entries minus 1: the highest castle level an upgrade can reach.
    int CheckoutMaxTowerLevel() const;
    /// The first quest of that kind and level, or none (silently).
    std::optional<QuestModel> GetQuestModel(const std::string& kind, int level) const;

    /// The data given to Init.
    const BalanceData& Data() const { return balanceData; }
    /// The parsers, for content checks; none before Init.
    const BalanceParser<DefenderModel>* DefendersParser() const {
        return defendersParser ? &*defendersParser : nullptr;
    }
    const BalanceParser<WeaponModel>* WeaponsParser() const { return weaponsParser ? &*weaponsParser : nullptr; }
    const BalanceParser<SpellModel>* SpellsParser() const { return spellsParser ? &*spellsParser : nullptr; }

private:
    bool checkInitialized(const char* operation) const;
    float enemyFactor(const char* rowType, int level) const;

    BalanceData balanceData;
    std::optional<BalanceParser<DefenderModel>> defendersParser;
    std::optional<BalanceParser<WeaponModel>> weaponsParser;
    std::optional<BalanceParser<SpellModel>> spellsParser;
};

}  // namespace brindlemark
