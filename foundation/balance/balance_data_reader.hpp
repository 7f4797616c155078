#pragma once

#include "foundation/balance/balance_data.hpp"
#include "foundation/util/ordered_map.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class TextResources;
}

namespace brindlemark {

/// Turns balance tables given as JSON text (title data, or the built-in "Balance/..." resources) into
/// `BalanceData`. A table that is not JSON, or not of the expected shape, is logged naming the table and read as
/// empty; a record that does not fit is logged naming the table, its kind and the member, and left out, so one bad
/// record never fails the whole load.
class BalanceDataReader {
public:
    /// The title-data keys of the tables.
    static constexpr std::string_view ENEMY_KEY = "Enemy";
    static constexpr std::string_view TOWER_UPGRADE_KEY = "TowerUpgrade";
    static constexpr std::string_view DEFENDERS_COMPACT_KEY = "DefendersCompact";
    static constexpr std::string_view WEAPONS_COMPACT_KEY = "WeaponsCompact";
    static constexpr std::string_view SPELLS_COMPACT_KEY = "SpellsCompact";
    static constexpr std::string_view QUESTS_DATA_KEY = "QuestsData";
    static constexpr std::string_view COEFFICIENTS_KEY = "Coefficients";
    static constexpr std::string_view GLOBAL_COEFFICIENTS_KEY = "GlobalBalanceCoefficients";
    static constexpr std::string_view PROJECT_VERSION_KEY = "ProjectVersion";

    /// Fills every title-data member from the texts under the keys above; a missing key leaves its member empty
    /// (or default). A "ProjectVersion" that is not a decimal integer is logged and read as -1 (a version no build
    /// accepts). The reference tables stay absent: see ReadReferences.
    static BalanceData FromTitleData(const OrderedMap<std::string, std::string>& titleData);

    /// Every table from the built-in resources "Balance/<key>" (the offline client's data and the reference
    /// tables): the title-data members as FromTitleData, and the reference tables from the compact resources. A
    /// missing resource is logged by the resource reader and leaves its member empty.
    static BalanceData FromResources(const brindle::TextResources& resources);

    /// Sets the three reference tables from the built-in compact tables' texts.
    static void ReadReferences(BalanceData& data, std::string_view defendersText, std::string_view weaponsText,
                               std::string_view spellsText);

    /// A list of records; bad records are logged and skipped.
    template <typename T>
    static std::vector<T> ReadList(std::string_view text, std::string_view table);
    /// A compact table: the JSON objects of the array; anything else in it is logged and skipped.
    static std::vector<Json> ReadCompactTable(std::string_view text, std::string_view table);
    /// One object; none (logged) when the text does not fit.
    static std::optional<GlobalBalanceCoefficients> ReadGlobalCoefficients(std::string_view text);

private:
    static std::optional<Json> parseTable(std::string_view text, std::string_view table, bool wantArray);
};

extern template std::vector<EnemyModel> BalanceDataReader::ReadList<EnemyModel>(std::string_view, std::string_view);
extern template std::vector<TowerLevelModel> BalanceDataReader::ReadList<TowerLevelModel>(std::string_view,
                                                                                          std::string_view);
extern template std::vector<QuestModel> BalanceDataReader::ReadList<QuestModel>(std::string_view, std::string_view);
extern template std::vector<BalanceCoefficient> BalanceDataReader::ReadList<BalanceCoefficient>(std::string_view,
                                                                                                std::string_view);

}  // namespace brindlemark
