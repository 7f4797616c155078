/*
 * Decodes the balance tables from JSON text and gathers them in one BalanceData. FromTitleData
 * hands each text it finds to ReadList, ReadCompactTable or ReadGlobalCoefficients, which share
 * parseTable for the syntax and outer shape checks. FromResources loads the built-in texts into a
 * map with the same keys, runs it through FromTitleData, then parses the three compact texts again
 * as reference tables. No state is kept between calls.
 */
#include "foundation/balance/balance_data_reader.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/models/battle_sectors.hpp"

#include <charconv>

namespace brindlemark {
namespace {

// Labels a record by its position, counted from 0, and its first text member, Kind before Type: a
// third record of Kind "Wolf" gives "record 2 (Wolf)". A record that is not an object gets the
// position alone.
std::string recordName(const Json& record, std::size_t index) {
    std::string name = "record " + std::to_string(index);
    if (record.is_object()) {
        for (const char* key : {"Kind", "Type"}) {
            auto it = record.find(key);
            if (it != record.end() && it->is_string()) return name + " (" + it->get<std::string>() + ")";
        }
    }
    return name;
}

}  // namespace

// Logs both ways a whole table can fail, bad syntax and wrong outer shape, so callers add no log
// line for an empty result.
std::optional<Json> BalanceDataReader::parseTable(std::string_view text, std::string_view table, bool wantArray) {
    Json json;
    try {
        json = ParseJsonText(text);
    } catch (const ModelJsonError& error) {
        brindle::Log::Error("Balance: table " + std::string(table) + " is not readable: " + error.what());
        return std::nullopt;
    }
    if (wantArray ? !json.is_array() : !json.is_object()) {
        brindle::Log::Error("Balance: table " + std::string(table) + " is not " +
                            (wantArray ? "a JSON array" : "a JSON object"));
        return std::nullopt;
    }
    return json;
}

template <typename T>
std::vector<T> BalanceDataReader::ReadList(std::string_view text, std::string_view table) {
    std::vector<T> records;
    const auto json = parseTable(text, table, true);
    if (!json) return records;
    for (std::size_t i = 0; i < json->size(); ++i) {
        // A fresh record each turn keeps the members of one that failed halfway from leaking into
        // the next.
        T record{};
        try {
            ReadJson((*json)[i], record);
        } catch (const ModelJsonError& error) {
            brindle::Log::Error("Balance: " + std::string(table) + " " + recordName((*json)[i], i) + " skipped: " +
                                (error.Path().empty() ? std::string() : error.Path() + ": ") + error.Reason());
            continue;
        }
        if constexpr (std::is_same_v<T, EnemyModel>) {
            // Squads and the battle zone read one flag per sector; a short list would be read past its end.
            if (record.AttackSectors.size() < BATTLE_SECTOR_COUNT) {
                brindle::Log::Error("Balance: " + std::string(table) + " " + recordName((*json)[i], i) +
                                    " skipped: AttackSectors: " + std::to_string(record.AttackSectors.size()) +
                                    " entries for " + std::to_string(BATTLE_SECTOR_COUNT) + " sectors");
                continue;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

// ReadList is defined in this source file, so another record type needs its own instantiation here
// to link elsewhere.
template std::vector<EnemyModel> BalanceDataReader::ReadList<EnemyModel>(std::string_view, std::string_view);
template std::vector<TowerLevelModel> BalanceDataReader::ReadList<TowerLevelModel>(std::string_view, std::string_view);
template std::vector<QuestModel> BalanceDataReader::ReadList<QuestModel>(std::string_view, std::string_view);
template std::vector<BalanceCoefficient> BalanceDataReader::ReadList<BalanceCoefficient>(std::string_view,
                                                                                         std::string_view);

// Records stay raw JSON and only have to be objects; BalanceParser later cuts them by level and
// rejects those without a Kind.
std::vector<Json> BalanceDataReader::ReadCompactTable(std::string_view text, std::string_view table) {
    std::vector<Json> records;
    auto json = parseTable(text, table, true);
    if (!json) return records;
    for (std::size_t i = 0; i < json->size(); ++i) {
        if (!(*json)[i].is_object()) {
            brindle::Log::Error("Balance: " + std::string(table) + " record " + std::to_string(i) +
                                " skipped: not a JSON object");
            continue;
        }
        records.push_back(std::move((*json)[i]));
    }
    return records;
}

// On an empty result FromTitleData leaves the coefficients in BalanceData untouched, so a bad text
// acts like a missing key.
std::optional<GlobalBalanceCoefficients> BalanceDataReader::ReadGlobalCoefficients(std::string_view text) {
    const auto json = parseTable(text, GLOBAL_COEFFICIENTS_KEY, false);
    if (!json) return std::nullopt;
    try {
        return FromJson<GlobalBalanceCoefficients>(*json);
    } catch (const ModelJsonError& error) {
        brindle::Log::Error("Balance: table GlobalBalanceCoefficients is not readable: " + std::string(error.what()));
        return std::nullopt;
    }
}

BalanceData BalanceDataReader::FromTitleData(const OrderedMap<std::string, std::string>& titleData) {
    BalanceData data;
    auto text = [&](std::string_view key) { return titleData.Get(std::string(key)); };
    if (const auto* t = text(ENEMY_KEY)) data.EnemyModelCollection = ReadList<EnemyModel>(*t, ENEMY_KEY);
    if (const auto* t = text(TOWER_UPGRADE_KEY))
        data.TowerLevelModel = ReadList<TowerLevelModel>(*t, TOWER_UPGRADE_KEY);
    if (const auto* t = text(DEFENDERS_COMPACT_KEY))
        data.DefendersCompact = ReadCompactTable(*t, DEFENDERS_COMPACT_KEY);
    if (const auto* t = text(WEAPONS_COMPACT_KEY)) data.WeaponsCompact = ReadCompactTable(*t, WEAPONS_COMPACT_KEY);
    if (const auto* t = text(SPELLS_COMPACT_KEY)) data.SpellsCompact = ReadCompactTable(*t, SPELLS_COMPACT_KEY);
    if (const auto* t = text(QUESTS_DATA_KEY)) data.QuestsData = ReadList<QuestModel>(*t, QUESTS_DATA_KEY);
    if (const auto* t = text(COEFFICIENTS_KEY))
        data.BalanceCoefficients = ReadList<BalanceCoefficient>(*t, COEFFICIENTS_KEY);
    if (const auto* t = text(GLOBAL_COEFFICIENTS_KEY)) {
        if (auto g = ReadGlobalCoefficients(*t)) data.GlobalBalanceCoefficients = std::move(*g);
    }
    if (const auto* t = text(PROJECT_VERSION_KEY)) {
        int version = 0;
        const char* end = t->data() + t->size();
        // from_chars stops at the first character it cannot use, so the end pointer is compared
        // too: "12a" yields 12 but stops short and is refused. A leading minus is accepted, a plus
        // sign or blank is not, and a number too large for int sets ec.
        const auto result = std::from_chars(t->data(), end, version);
        if (t->empty() || result.ec != std::errc() || result.ptr != end) {
            brindle::Log::Error("Balance: ProjectVersion '" + *t + "' is not a decimal integer");
            version = -1;
        }
        data.ProjectVersion = version;
    }
    return data;
}

BalanceData BalanceDataReader::FromResources(const brindle::TextResources& resources) {
    OrderedMap<std::string, std::string> texts;
    // ProjectVersion is not in this list, so built-in data leaves that member at its default.
    for (std::string_view key : {ENEMY_KEY, TOWER_UPGRADE_KEY, DEFENDERS_COMPACT_KEY, WEAPONS_COMPACT_KEY,
                                 SPELLS_COMPACT_KEY, QUESTS_DATA_KEY, COEFFICIENTS_KEY, GLOBAL_COEFFICIENTS_KEY}) {
        if (auto text = resources.ReadText("Balance/" + std::string(key), {".json"}))
            texts.Set(std::string(key), *text);
    }
    BalanceData data = FromTitleData(texts);
    // The views point into texts, which must stay alive and unchanged until ReadReferences
    // returns. A missing resource reads as an empty array.
    auto textOf = [&](std::string_view key) -> std::string_view {
        const std::string* text = texts.Get(std::string(key));
        return text ? std::string_view(*text) : std::string_view("[]");
    };
    ReadReferences(data, textOf(DEFENDERS_COMPACT_KEY), textOf(WEAPONS_COMPACT_KEY), textOf(SPELLS_COMPACT_KEY));
    return data;
}

// Assigning a table makes the reference present even when it is empty, and BalanceParser treats
// the two differently: an absent reference accepts every kind, an empty one excludes them all. The
// "Balance/" prefix tells these log lines from those of the same table read as title data.
void BalanceDataReader::ReadReferences(BalanceData& data, std::string_view defendersText, std::string_view weaponsText,
                                       std::string_view spellsText) {
    data.DefendersCompactReference = ReadCompactTable(defendersText, "Balance/DefendersCompact");
    data.WeaponsCompactReference = ReadCompactTable(weaponsText, "Balance/WeaponsCompact");
    data.SpellsCompactReference = ReadCompactTable(spellsText, "Balance/SpellsCompact");
}

}  // namespace brindlemark
