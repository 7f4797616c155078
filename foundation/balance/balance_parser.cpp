/*
 * Expands compact records, in which one array can hold a value for each upgrade level, into one
 * model per level and one price map per upgrade step. The constructor collects the known kinds,
 * decides whether Range arrays are protected, and passes each accepted record to parseKind, which
 * calls CutCompactLevel for every level and reads the result into T. A record that does not fit
 * raises KindError, which the constructor logs before it moves on. Later lookups only read the two
 * maps.
 */
#include "foundation/balance/balance_parser.hpp"

#include "engine/core/log.hpp"
#include "foundation/models/battle_sectors.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <cmath>
#include <unordered_set>

namespace brindlemark {
namespace {

// An entry of a per-level array: an unsigned decimal number as the record's text writes it (no sign, no
// exponent). A negative or exponent-form number makes the whole array the same at every level.
bool isPlainNumber(const Json& value) {
    if (value.is_number_unsigned()) return true;
    if (value.is_number_integer()) return value.get<long long>() >= 0;
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    // signbit also catches -0.0, which a comparison with zero would let through.
    if (std::signbit(number)) return false;
    // The exponent test uses the text dump() produces: 0.5 passes, while 0.00001 is written as
    // 1e-05 and fails.
    const std::string text = value.dump();
    return text.find_first_of("eE") == std::string::npos;
}

// Length and content decide, not the member's name: with 3 levels, a list of 3 plain numbers
// counts as per-level and one of 4 does not. In a single-level kind, a list of one number becomes
// that number.
bool isPerLevel(const Json& value, std::size_t levels) {
    if (!value.is_array() || value.size() != levels || levels == 0) return false;
    for (const auto& entry : value) {
        if (!isPlainNumber(entry)) return false;
    }
    return true;
}

// A weapon's sector reach: non-empty and whole numbers only; kept whole at every level.
bool isShieldedRange(const Json& value) {
    if (!value.is_array() || value.empty()) return false;
    for (const auto& entry : value) {
        // A Range of nested lists fails here and is cut as usual: with 2 levels, [[1,2],[3,4]]
        // becomes [1,3] at level index 0.
        if (!entry.is_number_unsigned()) return false;
    }
    return true;
}

// Abandons one kind from inside parseKind. The member name travels apart from what(), which holds
// only the reason.
class KindError : public std::runtime_error {
public:
    KindError(std::string member_, std::string reason)
        : std::runtime_error(std::move(reason)), member(std::move(member_)) {}
    std::string member;
};

}  // namespace

// Builds a new value recursively and leaves the source intact for the next level. With 3 levels,
// "Damage": [10, 12, 15] at index 1 becomes "Damage": 12. The caller must keep level below levels,
// since the entry is indexed without a check.
Json CutCompactLevel(const Json& record, std::size_t levels, std::size_t level, bool shieldRange) {
    if (record.is_object()) {
        Json cut = Json::object();
        for (auto it = record.begin(); it != record.end(); ++it) {
            const std::string& key = it.key();
            const std::string& outKey = key == "_type" ? std::string("$type") : key;
            // Without this exception, a Range with as many sectors as the kind has levels would
            // collapse into a single number.
            if (shieldRange && key == "Range" && isShieldedRange(it.value())) {
                cut[outKey] = it.value();
            } else {
                cut[outKey] = CutCompactLevel(it.value(), levels, level, shieldRange);
            }
        }
        return cut;
    }
    if (record.is_array()) {
        if (isPerLevel(record, levels)) return record[level];
        Json cut = Json::array();
        for (const auto& entry : record) cut.push_back(CutCompactLevel(entry, levels, level, shieldRange));
        return cut;
    }
    return record;
}

template <typename T>
BalanceParser<T>::BalanceParser(const std::vector<Json>& balanceData,
                                const std::optional<std::vector<Json>>& referenceData, std::string tableName_)
    : tableName(std::move(tableName_)) {
    auto kindOf = [](const Json& record) -> const std::string* {
        if (!record.is_object()) return nullptr;
        auto it = record.find("Kind");
        return it != record.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };

    std::unordered_set<std::string> known;
    if (referenceData) {
        for (const auto& record : *referenceData) {
            if (const std::string* kind = kindOf(record)) known.insert(*kind);
        }
    } else {
        brindle::Log::Warning("Balance: no reference table for " + tableName + "; every kind is taken as known");
    }

    // One record with a top-level Range switches the protection on for the whole table, nested
    // Range members included.
    bool shieldRange = false;
    for (const auto& record : balanceData) {
        if (record.is_object() && record.contains("Range")) shieldRange = true;
    }

    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < balanceData.size(); ++i) {
        const std::string* kind = kindOf(balanceData[i]);
        if (kind == nullptr) {
            brindle::Log::Error("Balance: record " + std::to_string(i) + " of " + tableName +
                                " has no \"Kind\" text; skipped");
            continue;
        }
        // The kind is marked as seen before it is checked or parsed, so a later duplicate is not
        // used even if the first record ends up excluded.
        if (!seen.insert(*kind).second) continue;  // a repeated kind: its first record holds
        if (referenceData && !known.contains(*kind)) {
            brindle::Log::Warning("Balance: excluded " + *kind + " because client is not aware of it");
            continue;
        }
        try {
            parseKind(*kind, balanceData[i], shieldRange);
            kinds.push_back(*kind);
        } catch (const KindError& error) {
            brindle::Log::Error("Balance: excluded " + *kind + " from " + tableName + ": " + error.member + ": " +
                                error.what());
        }
    }
}

// Takes the number of levels from the length of UpgradeLevel and stores nothing until every check
// has passed, so a throw leaves no half-parsed kind behind. The constructor has already found a
// Kind in source, so it is an object.
template <typename T>
void BalanceParser<T>::parseKind(const std::string& kind, const Json& source, bool shieldRange) {
    auto upgradeLevel = source.find("UpgradeLevel");
    if (upgradeLevel == source.end() || !upgradeLevel->is_array() || upgradeLevel->empty()) {
        throw KindError("UpgradeLevel", "missing or not a non-empty array");
    }
    const std::size_t levels = upgradeLevel->size();
    auto playerLevel = source.find("PlayerLevel");
    if (playerLevel == source.end()) throw KindError("PlayerLevel", "missing");
    auto upgradeCost = source.find("UpgradeCost");
    if (upgradeCost == source.end() || !upgradeCost->is_object())
        throw KindError("UpgradeCost", "missing or not an object");

    // The copy lets PlayerLevel appear under a second name as well, where its list is cut to one
    // number per level like the others.
    Json record = source;
    record["PlayerLevelRequired"] = *playerLevel;

    std::vector<T> models;
    models.reserve(levels);
    for (std::size_t i = 0; i < levels; ++i) {
        const Json cut = CutCompactLevel(record, levels, i, shieldRange);
        T model{};
        try {
            ReadJson(cut, model);
        } catch (const ModelJsonError& error) {
            throw KindError(error.Path(), error.Reason() + " (level " + std::to_string(i + 1) + ")");
        }
        if constexpr (std::is_same_v<T, WeaponModel>) {
            // Floors read one reach per sector; a short list would be read past its end.
            if (model.Range.size() < BATTLE_SECTOR_COUNT)
                throw KindError("Range", std::to_string(model.Range.size()) + " entries for " +
                                             std::to_string(BATTLE_SECTOR_COUNT) + " sectors (level " +
                                             std::to_string(i + 1) + ")");
        }
        models.push_back(std::move(model));
    }

    OrderedMap<std::string, std::vector<int>> costs;
    try {
        // Prices come from the uncut source, because the cut would reduce a price list of exactly
        // n entries to one number.
        ReadJson(*upgradeCost, costs);
    } catch (const ModelJsonError& error) {
        throw KindError("UpgradeCost." + error.Path(), error.Reason());
    }
    for (const auto& [code, list] : costs) {
        if (list.size() < levels) {
            throw KindError("UpgradeCost." + code,
                            std::to_string(list.size()) + " prices for " + std::to_string(levels) + " levels");
        }
    }
    std::vector<PriceMap> prices;
    // Entry 0 belongs to level 1, which no upgrade leads to, and is passed over. With 3 levels, a
    // list of 0, 50, 80 gives two maps: 50 for level 2 and 80 for level 3.
    for (std::size_t k = 1; k < levels; ++k) {
        PriceMap price;
        for (const auto& [code, list] : costs) price.Set(code, list[k]);
        prices.push_back(std::move(price));
    }

    upgradeModels[kind] = std::move(models);
    upgradePrices[kind] = std::move(prices);
}

template <typename T>
bool BalanceParser<T>::Has(const std::string& kind) const {
    return upgradeModels.contains(kind);
}

template <typename T>
std::optional<T> BalanceParser<T>::GetModel(const std::string& kind, int upgrade) const {
    auto it = upgradeModels.find(kind);
    if (it == upgradeModels.end()) {
        brindle::Log::Error("Balance: missed entity with kind = " + kind);
        return std::nullopt;
    }
    if (upgrade == 0) upgrade = 1;
    // A negative level would index before the list; it is reported like a level past the end.
    if (upgrade < 1 || upgrade > static_cast<int>(it->second.size())) {
        brindle::Log::Error("Balance: entity " + kind + " does not have " + std::to_string(upgrade) + " upgrade level");
        return std::nullopt;
    }
    // The caller gets a copy, so BalanceService can scale it without changing the stored record.
    return it->second[static_cast<std::size_t>(upgrade - 1)];
}

template <typename T>
int BalanceParser<T>::GetMaxUpgradeLevel(const std::string& kind) const {
    auto it = upgradeModels.find(kind);
    if (it == upgradeModels.end()) {
        brindle::Log::Error("Balance: missed entity with kind = " + kind);
        return 0;
    }
    return static_cast<int>(it->second.size());
}

template <typename T>
std::optional<typename BalanceParser<T>::PriceMap> BalanceParser<T>::GetUpgradePrice(const std::string& kind,
                                                                                     int toLevel) const {
    auto it = upgradePrices.find(kind);
    if (it == upgradePrices.end()) {
        brindle::Log::Error("Balance: missed entity upgrade cost for " + kind);
        return std::nullopt;
    }
    // One map is stored per step, so the level count is one more: two maps serve targets 2 and 3
    // at indexes 0 and 1. A single-level kind has no maps and refuses every target.
    const int levels = static_cast<int>(it->second.size()) + 1;
    if (toLevel < 2 || toLevel > levels) {
        brindle::Log::Error("Balance: missed entity upgrade cost for " + kind + " to level " + std::to_string(toLevel));
        return std::nullopt;
    }
    return it->second[static_cast<std::size_t>(toLevel - 2)];
}

template class BalanceParser<DefenderModel>;
template class BalanceParser<WeaponModel>;
template class BalanceParser<SpellModel>;

}  // namespace brindlemark
