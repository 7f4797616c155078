/*
 * Answers balance lookups, applying the global coefficients to a copy of the stored record on each
 * call. Init stores the data and builds a parser each for defenders, weapons and spells; methods
 * that use a parser pass checkInitialized first and give an empty result, false or 0 if it fails.
 * Enemies skip the parsers: a level 1 record is looked up and scaled by per-level factors from the
 * coefficient rows. Castle levels and quests come unscaled from the stored lists, without that
 * check.
 */
#include "foundation/balance/balance_service.hpp"

#include "engine/core/log.hpp"
#include "engine/core/rounding.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace brindlemark {
namespace {

using brindle::RoundHalfEven;
using brindle::RoundToInt;

// The negated comparison reports NaN too. This only warns; the coefficient is still used as it
// stands.
void warnIfNotPositive(const char* name, float value) {
    if (!(value > 0.0f)) {
        brindle::Log::Warning(std::string("Balance: GlobalBalanceCoefficients.") + name + " is " +
                              std::to_string(value) + "; the values it scales become 0 or their floor");
    }
}

}  // namespace

void BalanceService::Init(BalanceData data) {
    const auto started = std::chrono::steady_clock::now();
    // The data moves into the member first, since the parsers are built from the member's tables.
    // A second Init replaces both the data and the parsers.
    balanceData = std::move(data);
    defendersParser.emplace(balanceData.DefendersCompact, balanceData.DefendersCompactReference, "DefendersCompact");
    weaponsParser.emplace(balanceData.WeaponsCompact, balanceData.WeaponsCompactReference, "WeaponsCompact");
    spellsParser.emplace(balanceData.SpellsCompact, balanceData.SpellsCompactReference, "SpellsCompact");

    const auto& g = balanceData.GlobalBalanceCoefficients;
    warnIfNotPositive("EnemySpeedMultipler", g.EnemySpeedMultipler);
    warnIfNotPositive("EnemyDamageMultipler", g.EnemyDamageMultipler);
    warnIfNotPositive("EnemyTowerDamageMultipler", g.EnemyTowerDamageMultipler);
    warnIfNotPositive("EnemyCooldownMultipler", g.EnemyCooldownMultipler);
    warnIfNotPositive("EnemyHealthMultipler", g.EnemyHealthMultipler);
    warnIfNotPositive("WeaponDamageMultipler", g.WeaponDamageMultipler);
    warnIfNotPositive("WeaponCooldownMultipler", g.WeaponCooldownMultipler);
    warnIfNotPositive("DefenderHealthMultipler", g.DefenderHealthMultipler);
    warnIfNotPositive("SpellDamageMultipler", g.SpellDamageMultipler);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char text[64];
    std::snprintf(text, sizeof(text), "BalanceService initialized in %.2f seconds", seconds);
    brindle::Log::Debug(text);
}

bool BalanceService::checkInitialized(const char* operation) const {
    if (Initialized()) return true;
    brindle::Log::Error(std::string("BalanceService.") + operation + " before Init");
    return false;
}

std::optional<DefenderModel> BalanceService::GetDefenderModel(const std::string& kind, int upgrade) const {
    if (!checkInitialized("GetDefenderModel")) return std::nullopt;
    auto model = defendersParser->GetModel(kind, upgrade);
    if (!model) return std::nullopt;
    const float multiplier = balanceData.GlobalBalanceCoefficients.DefenderHealthMultipler;
    // The floor keeps small multipliers from giving zero health: 0.1 times 3 is 0.3, which rounds
    // to 0 and is lifted to 1. Value is copied afterwards so that it matches the scaled maximum.
    model->Health.MaxValue = std::max(1, RoundToInt(multiplier * static_cast<float>(model->Health.MaxValue)));
    model->Health.Value = model->Health.MaxValue;
    return model;
}

std::optional<WeaponModel> BalanceService::GetWeaponModel(const std::string& kind, int upgrade) const {
    if (!checkInitialized("GetWeaponModel")) return std::nullopt;
    auto model = weaponsParser->GetModel(kind, upgrade);
    if (!model) return std::nullopt;
    const auto& g = balanceData.GlobalBalanceCoefficients;
    // Damage has no floor here, unlike defender health and spell damage, so a small multiplier can
    // bring it to 0. The cooldown is rounded after scaling, whereas an enemy weapon's is not.
    model->Damage = RoundToInt(g.WeaponDamageMultipler * static_cast<float>(model->Damage));
    model->Cooldown = RoundHalfEven(model->Cooldown * g.WeaponCooldownMultipler);
    return model;
}

std::optional<SpellModel> BalanceService::GetSpellModel(const std::string& kind, int upgrade) const {
    if (!checkInitialized("GetSpellModel")) return std::nullopt;
    auto model = spellsParser->GetModel(kind, upgrade);
    if (!model) return std::nullopt;
    const float multiplier = balanceData.GlobalBalanceCoefficients.SpellDamageMultipler;
    // The floor also raises a damage or impact of 0 in the record to 1.
    model->Damage = std::max(1.0f, RoundHalfEven(multiplier * model->Damage));
    model->Impact.Value = std::max(1.0f, RoundHalfEven(multiplier * model->Impact.Value));
    return model;
}

// Reads the first row whose type matches. A missing or empty row gives the neutral factor 1, and a
// level outside the row takes the nearest end: with 5 entries, level 8 reads the fifth and level 0
// the first.
float BalanceService::enemyFactor(const char* rowType, int level) const {
    const auto& rows = balanceData.BalanceCoefficients;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const BalanceCoefficient& r) { return r.Type == rowType; });
    if (row == rows.end() || row->Value.empty()) {
        brindle::Log::Error(std::string("Balance: no coefficient row ") + rowType + "; factor 1 used");
        return 1.0f;
    }
    const int last = static_cast<int>(row->Value.size());
    if (level < 1 || level > last) {
        const int nearest = std::clamp(level, 1, last);
        brindle::Log::Warning(std::string("Balance: coefficient row ") + rowType + " has no entry for enemy level " +
                              std::to_string(level) + "; level " + std::to_string(nearest) + " used");
        level = nearest;
    }
    return row->Value[static_cast<std::size_t>(level - 1)];
}

std::optional<EnemyModel> BalanceService::GetEnemyModel(const EnemyDescriptor& d) const {
    if (!checkInitialized("GetEnemyModel")) return std::nullopt;
    const auto& enemies = balanceData.EnemyModelCollection;
    // The search accepts only a level 1 record, whatever d.Level asks for; the requested level
    // enters through the factors below.
    auto found = std::find_if(enemies.begin(), enemies.end(), [&](const EnemyModel& e) {
        return e.Race == d.Race && e.Type == d.Type && e.Kind == d.Kind && e.Level == 1;
    });
    if (found == enemies.end()) {
        brindle::Log::Debug("Warning: missed enemy with race [" + EnumText(d.Race) + "] type [" + EnumText(d.Type) +
                            "] kind [" + d.Kind + "] level [" + std::to_string(d.Level) + "]");
        return std::nullopt;
    }
    // Scaling works on a copy, so repeated calls start from the same values and do not compound.
    EnemyModel model = *found;
    const auto& g = balanceData.GlobalBalanceCoefficients;
    const float damageFactor = enemyFactor("EnemyDamage", d.Level);
    const float towerDamageFactor = enemyFactor("EnemyTowerDamage", d.Level);
    const float healthFactor = enemyFactor("EnemyHealth", d.Level);

    // Here the level factor is not rounded first: 1.5 times 100 with a coefficient of 1 gives 150.
    const float health = healthFactor * static_cast<float>(model.Health.MaxValue) * g.EnemyHealthMultipler;
    model.Health.MaxValue = std::max(1, RoundToInt(health));
    model.Health.Value = model.Health.MaxValue;
    if (model.Weapon) {
        WeaponModel& weapon = *model.Weapon;
        // The level factors are rounded before they multiply: a factor of 1.5 doubles the damage.
        weapon.Damage = weapon.Damage * RoundToInt(damageFactor);
        weapon.TowerDamage = weapon.TowerDamage * RoundToInt(towerDamageFactor);
        weapon.Cooldown = weapon.Cooldown * g.EnemyCooldownMultipler;
        // The global coefficient comes second and is rounded again: a damage of 10 with a level
        // factor of 1.5 is 20 by now, and a coefficient of 1.25 makes it 25. A level factor of 0.4
        // rounds to 0 and leaves no damage, as there is no floor.
        weapon.Damage = RoundToInt(g.EnemyDamageMultipler * static_cast<float>(weapon.Damage));
        weapon.TowerDamage = RoundToInt(g.EnemyTowerDamageMultipler * static_cast<float>(weapon.TowerDamage));
    }
    model.Speed = model.Speed * g.EnemySpeedMultipler;
    return model;
}

// Uses level as an index from 0 into the percentages and returns maxHealth unchanged when there is
// no such entry.
int BalanceService::GetEnemyMaxHealthByTowerLevel(int level, int maxHealth) const {
    const auto& percents = balanceData.GlobalBalanceCoefficients.EnemyHealthPercents;
    if (level < 0 || level >= static_cast<int>(percents.size())) return maxHealth;
    const float scaled =
        static_cast<float>(maxHealth) * static_cast<float>(percents[static_cast<std::size_t>(level)]) / 100.0f;
    // The cast drops the fraction: 50 percent of 75 is 37.5 and gives 37.
    return std::max(1, static_cast<int>(scaled));
}

// The && stops before the parser is dereferenced, so a call before Init gives false and never
// touches an empty optional.
bool BalanceService::HasDefender(const std::string& kind) const {
    return checkInitialized("HasDefender") && defendersParser->Has(kind);
}
bool BalanceService::HasWeapon(const std::string& kind) const {
    return checkInitialized("HasWeapon") && weaponsParser->Has(kind);
}
bool BalanceService::HasSpell(const std::string& kind) const {
    return checkInitialized("HasSpell") && spellsParser->Has(kind);
}

// Before Init the answer is 0, as for a kind that was not parsed; only the log line tells the two
// apart.
int BalanceService::GetDefenderMaxUpgradeLevel(const std::string& kind) const {
    return checkInitialized("GetDefenderMaxUpgradeLevel") ? defendersParser->GetMaxUpgradeLevel(kind) : 0;
}
int BalanceService::GetWeaponMaxUpgradeLevel(const std::string& kind) const {
    return checkInitialized("GetWeaponMaxUpgradeLevel") ? weaponsParser->GetMaxUpgradeLevel(kind) : 0;
}
int BalanceService::GetSpellMaxUpgradeLevel(const std::string& kind) const {
    return checkInitialized("GetSpellMaxUpgradeLevel") ? spellsParser->GetMaxUpgradeLevel(kind) : 0;
}

// toLevel is the level to reach, not the current one; the parser checks its range.
std::optional<BalanceService::PriceMap> BalanceService::GetDefenderUpgradePrice(const std::string& kind,
                                                                                int toLevel) const {
    if (!checkInitialized("GetDefenderUpgradePrice")) return std::nullopt;
    return defendersParser->GetUpgradePrice(kind, toLevel);
}
std::optional<BalanceService::PriceMap> BalanceService::GetWeaponUpgradePrice(const std::string& kind,
                                                                              int toLevel) const {
    if (!checkInitialized("GetWeaponUpgradePrice")) return std::nullopt;
    return weaponsParser->GetUpgradePrice(kind, toLevel);
}
std::optional<BalanceService::PriceMap> BalanceService::GetSpellUpgradePrice(const std::string& kind,
                                                                             int toLevel) const {
    if (!checkInitialized("GetSpellUpgradePrice")) return std::nullopt;
    return spellsParser->GetUpgradePrice(kind, toLevel);
}

// Entries are addressed by position from 0. A negative index is refused before the cast to size_t,
// which would turn it into a huge one.
std::optional<TowerLevelModel> BalanceService::GetTowerLevelModel(int index) const {
    const auto& levels = balanceData.TowerLevelModel;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        brindle::Log::Error("Balance: no castle level entry " + std::to_string(index) + " (" +
                            std::to_string(levels.size()) + " entries)");
        return std::nullopt;
    }
    return levels[static_cast<std::size_t>(index)];
}

// Gives the highest index GetTowerLevelModel accepts: 10 entries give 9, an empty table gives -1.
// Casting before the subtraction keeps an unsigned 0 from wrapping.
int BalanceService::CheckoutMaxTowerLevel() const { return static_cast<int>(balanceData.TowerLevelModel.size()) - 1; }

// The first quest in list order wins when several share a kind and level. No match is returned
// without a log line, unlike in GetTowerLevelModel.
std::optional<QuestModel> BalanceService::GetQuestModel(const std::string& kind, int level) const {
    for (const auto& quest : balanceData.QuestsData) {
        if (quest.Kind == kind && quest.Level == level) return quest;
    }
    return std::nullopt;
}

}  // namespace brindlemark
