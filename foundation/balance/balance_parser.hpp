#pragma once

#include "foundation/models/model_json.hpp"
#include "foundation/util/ordered_map.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brindlemark {

/// Cuts one family's compact balance table (defenders, weapons or spells) into one record per kind and upgrade
/// level, and its upgrade prices, once at construction. Instantiated for DefenderModel, WeaponModel and SpellModel.
///
/// A compact record is a JSON object with "Kind", "UpgradeLevel" (its length n is the number of levels),
/// "PlayerLevel" (n castle levels), "UpgradeCost" (resource code to at least n prices; entry k is the price of
/// reaching level k + 1) and the members of T. Any array of exactly n unsigned decimal numbers (no sign, no
/// exponent), wherever it stands, is per-level: level k takes entry k - 1; a weapon's "Range" of whole numbers
/// stays whole when the table has a "Range" member. "_type" keys select the concrete class of skills.
///
/// Kinds missing from the reference table are excluded with a warning. A kind whose record does not fit (a member
/// of the wrong form, a missing "UpgradeLevel", "PlayerLevel" or "UpgradeCost", a price list shorter than n) is
/// excluded with an error line naming the table, the kind and the member; the other kinds still load.
template <typename T>
class BalanceParser {
public:
    using PriceMap = OrderedMap<std::string, int>;

    /// Parses `balanceData` against the kinds of `referenceData` (absent: every kind is known). `tableName`
    /// ("WeaponsCompact") names the table in log lines.
    BalanceParser(const std::vector<Json>& balanceData, const std::optional<std::vector<Json>>& referenceData,
                  std::string tableName);

    /// Whether the kind was parsed.
    bool Has(const std::string& kind) const;
    /// A copy of the kind's record at `upgrade` (0 means 1), or none with an error line.
    std::optional<T> GetModel(const std::string& kind, int upgrade) const;
    /// Number of levels of the kind; 0 with an error line for a kind that was not parsed.
    int GetMaxUpgradeLevel(const std::string& kind) const;
    /// Price of reaching `toLevel` (2..n), or none with an error line.
    std::optional<PriceMap> GetUpgradePrice(const std::string& kind, int toLevel) const;
    /// The parsed kinds in table order.
    const std::vector<std::string>& Kinds() const { return kinds; }
    const std::string& TableName() const { return tableName; }

private:
    void parseKind(const std::string& kind, const Json& record, bool shieldRange);

    std::string tableName;
    std::vector<std::string> kinds;
    // Per kind: the records by level (index = level - 1) and the prices by target level (index = level - 2).
    std::unordered_map<std::string, std::vector<T>> upgradeModels;
    std::unordered_map<std::string, std::vector<PriceMap>> upgradePrices;
};

/// The record of one level cut out of a compact record with n levels: every per-level array replaced by its
/// entry `level` (counted from 0), "_type" keys renamed "$type", and, when `shieldRange` is set, "Range" arrays of
/// whole numbers kept. Exposed for tests and tools.
Json CutCompactLevel(const Json& record, std::size_t levels, std::size_t level, bool shieldRange);

}  // namespace brindlemark
