/*
 * Runs cloud functions by name against one player's state. Run looks the name up, advances the
 * clock on the state to the call's time, then calls the member function, which reads its JSON
 * parameter, edits the state in place and returns a JSON answer. A parameter of the wrong form
 * leaves as BadParameter, while a refusal by the game rules is a ScriptError that Run turns into
 * part of the outcome. Prices, limits and rewards are taken from the game data. What a player owns
 * is held twice, as kinds in ReadonlyData and as detailed records beside it, and both must change
 * together.
 */
#include "server/cloud_scripts.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/rounding.hpp"
#include "foundation/models/end_mission_request.hpp"
#include "foundation/models/restrict.hpp"
#include "foundation/util/healing_util.hpp"
#include "server/bad_parameter.hpp"
#include "server/script_error.hpp"
#include "server/secrets.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace brindlemark::server {

// What one function call works on. Apart from Now these are references to the arguments and locals
// of Run, so a Call must not outlive that Run. Writing to State changes the caller's state
// directly.
struct CloudScripts::Call {
    const std::string& Name;
    const Json& Parameter;
    PlayerState& State;
    DateTime Now;
    std::vector<ScriptLogStatement>& Logs;

    // The statement goes straight into the outcome's log list, so it is kept even when the
    // function later ends in a ScriptError.
    void Log(std::string message) { Logs.push_back({"Info", std::move(message), std::nullopt}); }
};

namespace {

using Prices = OrderedMap<std::string, int>;

// Hands back the same object it was given, without a copy, so the result lives as long as the
// parameter does.
const Json& objectParameter(const std::string& function, const Json& parameter) {
    if (!parameter.is_object()) throw BadParameter(function + ": the parameter must be a JSON object");
    return parameter;
}

// Returns a copy of a required text member. A missing key and a value of another type get the same
// refusal, and function names the caller in the message.
std::string textOf(const std::string& function, const Json& parameter, const char* key) {
    const Json& object = objectParameter(function, parameter);
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw BadParameter(function + ": \"" + key + "\" must be a text");
    std::string text = it->get<std::string>();
    // The length is counted in bytes of the stored text, so a letter that takes two bytes in UTF-8
    // counts twice.
    if (text.empty() || text.size() > 128)
        throw BadParameter(function + ": \"" + key + "\" must hold 1 to 128 characters");
    return text;
}

// Reads the whole text as a decimal int. "12" and "-3" pass; "12a", " 12", "+5" and the empty text
// are refused, and so is a number too large for int.
int numberIn(const std::string& function, const std::string& text, const char* key) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check matters because from_chars stops at the first character that does not fit:
    // "12a" gives 12 without an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw BadParameter(function + ": \"" + key + "\" must be a whole number written as text");
    }
    return value;
}

// These parameters carry numbers as text: {"Level": "3"} gives 3, while {"Level": 3} is refused by
// textOf.
int decimalOf(const std::string& function, const Json& parameter, const char* key) {
    return numberIn(function, textOf(function, parameter, key), key);
}

// A parameter that is one JSON text holding a record.
template <typename T>
T recordInText(const std::string& function, const Json& parameter) {
    // The value here is a JSON string whose content is parsed a second time, unlike recordIn,
    // which reads the record from the parameter itself.
    if (!parameter.is_string()) throw BadParameter(function + ": the parameter must be a JSON text");
    try {
        return FromJsonText<T>(parameter.get<std::string>());
    } catch (const ModelJsonError& error) {
        // The model error becomes a BadParameter so that the caller sees one kind of error for
        // malformed input. The path of the offending member is put in front only when there is
        // one.
        throw BadParameter(function + ": " + (error.Path().empty() ? std::string() : error.Path() + ": ") +
                           error.Reason());
    }
}

// Counterpart of recordInText for parameters that are already structured JSON, such as a list of
// records.
template <typename T>
T recordIn(const std::string& function, const Json& parameter) {
    try {
        return FromJson<T>(parameter);
    } catch (const ModelJsonError& error) {
        throw BadParameter(function + ": " + (error.Path().empty() ? std::string() : error.Path() + ": ") +
                           error.Reason());
    }
}

// Gives a pointer into the player record, so writing through it changes the balance. Null means
// the code is none of the three, and callers must test for it.
int* resource(ReadonlyPlayerData& player, const std::string& code) {
    if (code == "AU") return &player.Gold;
    if (code == "FD") return &player.Food;
    if (code == "SC") return &player.Scrolls;
    return nullptr;
}

// Mission rewards name the same three balances by word instead of by code, so they need their own
// lookup: "Scroll" here is "SC" in resource().
int* rewardResource(ReadonlyPlayerData& player, const std::string& type) {
    if (type == "Money") return &player.Gold;
    if (type == "Food") return &player.Food;
    if (type == "Scroll") return &player.Scrolls;
    return nullptr;
}

// The codes must stay the ones resource() knows, because the result is used as a key for pay() and
// for crediting a bundle.
const char* currencyCode(EShopCurrencyType type) {
    switch (type) {
        case EShopCurrencyType::AU:
            return "AU";
        case EShopCurrencyType::FD:
            return "FD";
        case EShopCurrencyType::SC:
            return "SC";
    }
    return "";
}

// Takes the price or refuses, changing nothing then.
void pay(ReadonlyPlayerData& player, const Prices& price) {
    // Checks the complete price before the second loop takes anything. With 150 AU and 3 SC, a
    // price of 100 AU and 5 SC fails at SC and the 150 AU are still there.
    for (const auto& [code, amount] : price) {
        const int* have = resource(player, code);
        // A negative amount is refused because subtracting it below would add to the balance.
        if (amount < 0 || (have && *have < amount)) {
            throw ScriptError("NotEnoughResources", "Not enough resources");
        }
    }
    for (const auto& [code, amount] : price) {
        if (int* have = resource(player, code)) *have -= amount;
    }
}

// Absolute balances after a change, not differences, under the same codes that prices use.
Json totals(const ReadonlyPlayerData& player) {
    Json json = Json::object();
    json["AU"] = player.Gold;
    json["FD"] = player.Food;
    json["SC"] = player.Scrolls;
    return json;
}

// Text for log statements: 100 AU and 5 SC become "100 AU & 5 SC", and an empty price becomes
// "nothing".
std::string describe(const Prices& price) {
    std::string text;
    for (const auto& [code, amount] : price) {
        if (!text.empty()) text += " & ";
        text += std::to_string(amount) + " " + code;
    }
    return text.empty() ? "nothing" : text;
}

// Returns the first record of the kind, or null. Defenders can be hired several times, so of
// several with one kind the earliest in the list is found. The pointer goes stale when the vector
// grows or loses elements.
template <typename Record>
Record* findKind(std::vector<Record>& records, const std::string& kind) {
    const auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.Kind == kind; });
    return it == records.end() ? nullptr : &*it;
}

}  // namespace

// Inside the initialisers data means the constructor's parameter, not the member, so the clock
// does not depend on the order in which the members are declared.
CloudScripts::CloudScripts(const GameData& data, int missionRefillSeconds)
    : data(data), clock(data, missionRefillSeconds) {}

// The table is built once, at the first call, and the language makes that initialisation
// thread-safe. It does not change afterwards, so the returned pointers stay valid. Names must
// match exactly, including case, and a new function is reachable only once it is listed here.
const CloudScripts::Function* CloudScripts::find(const std::string& name) {
    static const std::unordered_map<std::string, Function> functions = {
        {"GetPlayerData", &CloudScripts::getPlayerData},
        {"GetQuestsPersistents", &CloudScripts::getQuestsPersistents},
        {"SendQuestUpdate", &CloudScripts::sendQuestUpdate},
        {"CloseQuest", &CloudScripts::closeQuest},
        {"SaveTutorial", &CloudScripts::saveTutorial},
        {"ResetPlayerData", &CloudScripts::resetPlayerData},
        {"TowerUpgrade", &CloudScripts::towerUpgrade},
        {"MissionFinished", &CloudScripts::missionFinished},
        {"GetMissions", &CloudScripts::getMissions},
        {"GetCustomMission", &CloudScripts::getCustomMission},
        {"GetSellingItems", &CloudScripts::getSellingItems},
        {"GetSellingBundles", &CloudScripts::getSellingBundles},
        {"Purchase", &CloudScripts::purchase},
        {"PurchaseResourceBundle", &CloudScripts::purchaseResourceBundle},
        {"UpdateSpellsPersistents", &CloudScripts::updateSpellsPersistents},
        {"BuySpellCharge", &CloudScripts::buySpellCharge},
        {"UpdateDefendersPersistents", &CloudScripts::updateDefendersPersistents},
        {"BuyDefenderHeal", &CloudScripts::buyDefenderHeal},
        {"BuyAllDefendersHeal", &CloudScripts::buyAllDefendersHeal},
        {"Upgrade", &CloudScripts::upgrade},
    };
    const auto it = functions.find(name);
    return it == functions.end() ? nullptr : &it->second;
}

bool CloudScripts::Has(const std::string& name) const { return find(name) != nullptr; }

// Changes the caller's state in place and rolls nothing back: what a function altered before a
// ScriptError would stay. The functions therefore do their refusing before their first change, and
// new ones must keep to that order. BadParameter is not caught here and passes on to the caller.
ScriptOutcome CloudScripts::Run(const std::string& name, const Json& parameter, PlayerState& state,
                                DateTime now) const {
    const Function* function = find(name);
    if (!function) throw BadParameter("no cloud function " + name);
    ScriptOutcome outcome;
    Call call{name, parameter, state, now, outcome.Logs};
    // Comes before the function so that health, charges and mission limits are read as of now.
    // getPlayerData stamps its records with the same time.
    clock.Advance(state, now);
    try {
        outcome.Result = (this->**function)(call);
    } catch (const ScriptError& error) {
        outcome.Result = nullptr;
        outcome.Error = std::make_pair(error.Name(), std::string(error.what()));
    }
    return outcome;
}

// Builds the state of a fresh player from the starting player in the game data. Also used by
// resetPlayerData, so whatever is left unset here is lost on a reset.
PlayerState CloudScripts::NewPlayer(DateTime now) const {
    const PlayerModel& start = data.StartingPlayer();
    const auto& p = start.Properties;
    PlayerState state;
    auto& r = state.ReadonlyData;
    r.Name = p.Name;
    r.Expirience = p.Expirience;
    r.Level = p.Level;
    r.Health = p.Health.Value;
    r.MaxHealth = p.Health.MaxValue;
    r.Gold = p.Gold;
    r.MaxGold = p.MaxGold;
    r.Scrolls = p.Scrolls;
    r.Food = p.Food;
    r.MaxDefenders = p.MaxDefenders;
    r.MaxSpells = p.MaxSpells;
    // Each starting defender is entered in the owned list and in the detailed records under the
    // same kind and id, as purchase does for a hired one.
    for (const auto& d : start.Defenders) {
        r.Defenders.push_back({d.Kind, d.Id});
        auto record = d;
        // Starting health is forced into 0 to the level's maximum: 100 with a maximum of 80
        // becomes 80. A kind without a known maximum keeps its value.
        if (const auto max = clock.MaxHealth(record)) record.Health = std::clamp(record.Health, 0, *max);
        state.Defenders.push_back(record);
    }
    for (const auto& w : start.Weapons) {
        r.Weapons.push_back(w.Kind);
        state.Weapons.push_back(w);
    }
    for (const auto& s : start.Spells) {
        r.Spells.push_back(s.Kind);
        auto record = s;
        // In the rule, first is the full number of charges and second the wait for one charge. A
        // spell that starts short with no wait running gets a full one: with a rule of 3 and 600,
        // one charge and no wait, the wait becomes 600.
        if (const auto rule = clock.ChargeRule(record);
            rule && record.Count < rule->first && record.ReplenishCooldownLeft <= 0) {
            record.ReplenishCooldownLeft = rule->second;
        }
        state.Spells.push_back(record);
    }
    for (const auto& zone : start.TowerZones) r.Zones.push_back(zone.ZoneType);

    // The starting floors and spell slots, in the form the game saves them.
    OrderedMap<EZoneType, std::string> weapons;
    OrderedMap<EZoneType, OrderedMap<int, std::string>> defenders;
    for (const auto& zone : start.TowerZones) {
        if (!zone.AssignedWeapon().empty()) weapons.Set(zone.ZoneType, zone.AssignedWeapon());
        // The lookup creates the floor's entry even when no defender stands there, so every
        // starting floor appears under "Defenders", whereas "Weapons" lists only floors that have
        // one.
        auto& cells = defenders[zone.ZoneType];
        for (size_t i = 0; i < zone.AssignedDefenders.size(); ++i) {
            // The nil id marks an empty cell. Cells keep their position as key, so a floor of nil
            // followed by A is saved as {1: A}.
            if (zone.AssignedDefenders[i] != brindle::Guid::NilText())
                cells.Set(static_cast<int>(i), zone.AssignedDefenders[i]);
        }
    }
    Json assignments = Json::object();
    assignments["Weapons"] = WriteJson(weapons);
    assignments["Defenders"] = WriteJson(defenders);
    assignments["Spells"] = WriteJson(start.AssignedSpells);
    // Kept as text under the key from which getPlayerData parses it again.
    state.UserData.Set("Assignments", assignments.dump());

    std::vector<std::string> questKinds;
    // The quest data holds one entry per kind and level. Each kind is opened once, at its lowest
    // level wherever that stands in the data: levels 2, 1, 3 open level 1 with a count of 0.
    for (const auto& quest : data.Balance().Data().QuestsData) {
        if (std::find(questKinds.begin(), questKinds.end(), quest.Kind) != questKinds.end()) continue;
        questKinds.push_back(quest.Kind);
        int lowest = quest.Level;
        for (const auto& other : data.Balance().Data().QuestsData)
            if (other.Kind == quest.Kind) lowest = std::min(lowest, other.Level);
        state.Quests.push_back({quest.Kind, lowest, 0});
    }

    for (const auto& restrict : data.Missions().MissionRestricts) {
        PlayerState::MissionLimit limit{restrict.Type, restrict.Count, std::nullopt};
        // A type that starts without battles needs a refill time. A TimeLeft of 90 puts it 90
        // seconds from now; zero or less makes the refill due at once.
        if (limit.Count <= 0)
            limit.RefillAt =
                restrict.TimeLeft > 0 ? DateTime{now.Value + std::chrono::seconds(restrict.TimeLeft)} : now;
        state.MissionLimits.push_back(limit);
    }
    // Both times are the starting points for later regeneration; healPrice measures from
    // DefendersUpdatedAt.
    state.DefendersUpdatedAt = now;
    state.SpellsUpdatedAt = now;
    return state;
}

// Adds to the open quest of this kind and does nothing when there is none or its level has no
// model. Calls are therefore harmless for deeds that no quest asks for.
void CloudScripts::countDeed(PlayerState& state, const std::string& kind, int amount) const {
    for (auto& quest : state.Quests) {
        if (quest.Kind != kind) continue;
        const auto model = data.Balance().GetQuestModel(quest.Kind, quest.Level);
        if (!model) continue;
        // Progress stops at the amount required: 8 of 10 plus 5 gives 10. The surplus is not
        // carried to the next level, which closeQuest opens at 0.
        quest.Count = std::min(quest.Count + amount, model->Amount);
        return;
    }
}

// Price in scrolls for healing one defender fully, based on the time natural healing would take.
// It only calculates and may throw, so callers must ask for it before they change anything.
int CloudScripts::healPrice(const PlayerState& state, const DefenderPersistentModel& record, DateTime now) const {
    const auto& healing = data.Healing();
    const auto max = clock.MaxHealth(record);
    if (!max) throw ScriptError("UnknownKind", "No balance for defender " + record.Kind);
    // Stands before the availability check, so a healthy defender costs 0 even where healing for
    // scrolls is switched off.
    if (record.Health >= *max) return 0;
    const auto estimate = HealingUtil::CalcHealingData(state.DefendersUpdatedAt.Value, healing.Regeneration,
                                                       record.Health, *max, now.Value);
    // Keeps the division below away from a zero divisor, and keeps the NEVER marker from being
    // priced as if it were a real duration.
    if (healing.ScrollHeal <= 0 || estimate.Time == HealingUtil::NEVER) {
        throw ScriptError("HealingUnavailable", "Healing for scrolls is not available");
    }
    // One scroll covers ScrollHeal times 60 units of the estimated time. With ScrollHeal 10 and a
    // time of 3600, the price is 3600 / 600 = 6.
    return brindle::RoundToInt(static_cast<float>(estimate.Time) / static_cast<float>(healing.ScrollHeal * 60));
}

// Gathers the player's data into one answer. "Assignments" and "Tutorial" are left out when there
// is nothing to give, so a reader must expect missing keys rather than nulls.
Json CloudScripts::getPlayerData(Call& call) const {
    const PlayerState& state = call.State;
    Json answer = Json::object();
    answer["ReadonlyData"] = WriteJson(state.ReadonlyData);
    answer["DefendersPersistent"] = WriteJson(state.Defenders);
    answer["WeaponsPersistent"] = WriteJson(state.Weapons);
    answer["SpellsPersistent"] = WriteJson(state.Spells);
    answer["QuestsPersistent"] = WriteJson(state.Quests);
    if (const std::string* text = state.UserData.Get("Assignments")) {
        // Stored as the client wrote it; handed back only when it is still a JSON object.
        const Json parsed = Json::parse(*text, nullptr, false);
        // Parsing without exceptions yields a discarded value for broken text, and that is not an
        // object, so damaged text only costs this key and not the whole answer.
        if (parsed.is_object()) answer["Assignments"] = parsed;
    }
    answer["HealingParameters"] = WriteJson(data.Healing());
    if (state.Tutorial) answer["Tutorial"] = WriteJson(*state.Tutorial);
    // The call's time is right here because Run has just advanced the clock on this state to the
    // same moment.
    answer["DefendersPersistentLastUpdated"] = WriteJson(call.Now);
    answer["SpellsPersistentLastUpdated"] = WriteJson(call.Now);
    return answer;
}

Json CloudScripts::getQuestsPersistents(Call& call) const { return WriteJson(call.State.Quests); }

// Changes no state. If the client claims 7 and the count here is 5, a log statement says the quest
// stays at 5. All three parameters are still checked, so malformed ones are refused.
Json CloudScripts::sendQuestUpdate(Call& call) const {
    const std::string kind = textOf(call.Name, call.Parameter, "Kind");
    const int level = decimalOf(call.Name, call.Parameter, "Level");
    const int count = decimalOf(call.Name, call.Parameter, "Count");
    // Progress is counted here, from the deeds this service saw; the client's count is only compared.
    for (const auto& quest : call.State.Quests) {
        if (quest.Kind == kind && quest.Level == level && count > quest.Count) {
            call.Log("Quest " + kind + " " + std::to_string(level) + " stays at " + std::to_string(quest.Count));
        }
    }
    return nullptr;
}

// Pays the reward of a finished quest and opens its next level. Kind and level must both match the
// open quest, so repeating a successful close finds no quest of that level and pays nothing more.
Json CloudScripts::closeQuest(Call& call) const {
    const std::string kind = textOf(call.Name, call.Parameter, "Kind");
    const int level = decimalOf(call.Name, call.Parameter, "Level");
    auto& quests = call.State.Quests;
    const auto it = std::find_if(quests.begin(), quests.end(),
                                 [&](const QuestPersistentModel& q) { return q.Kind == kind && q.Level == level; });
    const auto model = data.Balance().GetQuestModel(kind, level);
    if (it == quests.end() || !model)
        throw ScriptError("QuestNotFound", "No open quest " + kind + " " + std::to_string(level));
    // Checked before the reward loop, so an unfinished quest leaves the balances untouched.
    if (it->Count < model->Amount) throw ScriptError("QuestNotFinished", "Quest " + kind + " is not finished");
    Json reward = Json::object();
    for (const auto& [code, amount] : model->Reward) {
        // The answer lists exactly what was credited; a code without a balance is left out of
        // both.
        if (int* have = resource(call.State.ReadonlyData, code)) {
            *have += amount;
            reward[code] = amount;
        }
    }
    // The next level of the same kind follows, when the quest data has one.
    if (data.Balance().GetQuestModel(kind, level + 1)) {
        *it = {kind, level + 1, 0};
    } else {
        // After the last level the kind has no open quest, and countDeed ignores further deeds of
        // it.
        quests.erase(it);
    }
    return reward;
}

// Replaces the saved progress as a whole. The text is parsed first, so a malformed one leaves the
// earlier progress in place.
Json CloudScripts::saveTutorial(Call& call) const {
    const auto progress = recordInText<PlayerState::TutorialProgress>(call.Name, call.Parameter);
    call.State.Tutorial = progress;
    return nullptr;
}

// Swaps in a complete new state, which also drops purchases, the saved assignments and the
// tutorial progress.
Json CloudScripts::resetPlayerData(Call& call) const {
    call.State = NewPlayer(call.Now);
    return nullptr;
}

// Raises the castle by one level. Refusals come back as a plain false, not as an error, and true
// means the level was paid for and applied.
Json CloudScripts::towerUpgrade(Call& call) const {
    auto& player = call.State.ReadonlyData;
    const auto& balance = data.Balance();
    if (player.Level < 1 || player.Level >= balance.CheckoutMaxTowerLevel()) return false;
    // The model fetched with the current level is used as the step to the next: at level 3,
    // GetTowerLevelModel(3) supplies the cost and the values for level 4.
    const auto next = balance.GetTowerLevelModel(player.Level);
    if (!next) return false;
    Prices price;
    // Costs of the same type are added up first, so pay() compares the balance with their sum: 100
    // AU and 50 AU are checked as 150.
    for (const auto& cost : next->Cost) price[cost.Type] += cost.Count;
    try {
        pay(player, price);
    } catch (const ScriptError&) {
        // The castle answers a plain refusal: the game shows nothing for it.
        return false;
    }
    // From here on the price is paid. Health is set to the new maximum, so a damaged castle is
    // whole after the upgrade.
    player.Level += 1;
    player.Health = next->Health;
    player.MaxHealth = next->Health;
    player.MaxDefenders = next->Slots;
    player.MaxSpells = next->MagicSlots;
    // The list is replaced, not extended, so the level's model must name every zone the castle
    // keeps. Names that EZoneType does not know are skipped.
    player.Zones.clear();
    for (const auto& name : next->Zones) {
        if (const auto zone = EnumFromName<EZoneType>(name)) player.Zones.push_back(*zone);
    }
    countDeed(call.State, "levelup-castle", 1);
    call.Log("Castle raised to level " + std::to_string(player.Level) + " for " + describe(price));
    return true;
}

// Books the result of a battle and answers with the rewards and the current missions. Only an
// unknown mission is an error; one out of reach or without battles left gets the normal answer
// with an empty reward list.
Json CloudScripts::missionFinished(Call& call) const {
    const auto request = recordInText<EndMissionRequest>(call.Name, call.Parameter);
    const Mission* mission = data.FindMission(request.MissionId);
    if (!mission) throw ScriptError("UnknownMission", "No mission " + std::to_string(request.MissionId));
    auto& state = call.State;
    std::vector<Reward> rewards;
    auto limit = std::find_if(state.MissionLimits.begin(), state.MissionLimits.end(),
                              [&](const PlayerState::MissionLimit& l) { return l.Type == mission->Type; });
    if (!GameData::Reaches(state.ReadonlyData.Level, *mission)) {
        // Never offered to this castle: a client that names it earns nothing and spends no battle.
        call.Log("Mission " + std::to_string(mission->Id) + " is out of the castle's reach: no rewards");
    } else if (limit != state.MissionLimits.end() && limit->Count <= 0) {
        call.Log("No battles of type " + mission->Type + " left: no rewards");
    } else {
        // A battle is spent whether it was won or lost. A type without a limit entry can be played
        // without being counted. The refill is started after the count has dropped, so the clock
        // sees the new number.
        if (limit != state.MissionLimits.end()) {
            limit->Count -= 1;
            clock.StartRefill(*limit, call.Now);
        }
        // A lost battle earns up to half the rewards, by the share of the mission's power that was beaten.
        const int64_t power = mission->Power;
        // The beaten power is the client's figure, so it is held between 0 and the mission's own
        // power; a larger claim earns no more than the half share.
        const int64_t beaten = std::clamp<int64_t>(request.DeadUnitsPower, 0, power);
        for (const auto& reward : mission->Rewards) {
            // For a reward of 100 and a power of 400, a lost battle with 200 beaten gives 100 *
            // 200 / 800 = 25, and with all 400 beaten 50. The division rounds down, the 64-bit
            // product leaves room for large values, and a mission without power pays nothing for a
            // loss.
            const int64_t count = request.Won ? reward.Count : (power > 0 ? reward.Count * beaten / (2 * power) : 0);
            int* have = rewardResource(state.ReadonlyData, reward.Type);
            // Rewards that come to nothing, or whose type has no balance, are also left out of the
            // answer.
            if (count <= 0 || !have) continue;
            *have += static_cast<int>(count);
            rewards.push_back({reward.Type, static_cast<int>(count)});
        }
        if (request.Won) countDeed(state, "win-battle", 1);
    }
    Json answer = Json::object();
    answer["Rewards"] = WriteJson(rewards);
    answer["MissionsData"] = missionsAnswer(state, call.Now, data.MissionsOnOffer(state.ReadonlyData.Level));
    return answer;
}

// Shared by the three functions that return missions. The caller picks the missions; the
// restrictions always cover every type in the game data, in its order.
Json CloudScripts::missionsAnswer(const PlayerState& state, DateTime now, const std::vector<Mission>& missions) const {
    std::vector<Restrict> restricts;
    for (const auto& restrict : data.Missions().MissionRestricts) {
        // Starts as a full allowance with no waiting time, which is what a type shows when the
        // player has no limit entry for it.
        Restrict current{restrict.Type, restrict.MaxCount, restrict.MaxCount, 0};
        for (const auto& limit : state.MissionLimits) {
            if (limit.Type != restrict.Type) continue;
            current.Count = limit.Count;
            if (limit.RefillAt) {
                // Whole seconds until the refill, with fractions cut off: 90.7 seconds show as 90.
                // A refill time already past shows as 0 instead of a negative number.
                current.TimeLeft = static_cast<int>(std::max<int64_t>(
                    0, std::chrono::duration_cast<std::chrono::seconds>(limit.RefillAt->Value - now.Value).count()));
            }
        }
        restricts.push_back(current);
    }
    Json answer = Json::object();
    answer["Missions"] = WriteJson(missions);
    answer["MissionRestricts"] = WriteJson(restricts);
    return answer;
}

Json CloudScripts::getMissions(Call& call) const {
    return missionsAnswer(call.State, call.Now, data.MissionsOnOffer(call.State.ReadonlyData.Level));
}

// Looks up missions by id. "Ids" is itself JSON text, so textOf's length limit also bounds the
// list. The castle's level plays no part here; missionFinished checks the reach before it pays.
Json CloudScripts::getCustomMission(Call& call) const {
    const std::string text = textOf(call.Name, call.Parameter, "Ids");
    const Json ids = Json::parse(text, nullptr, false);
    if (!ids.is_array()) throw BadParameter(call.Name + ": \"Ids\" must be the JSON text of a list of mission ids");
    std::vector<Mission> missions;
    for (const Json& id : ids) {
        int value = 0;
        // Ids may be numbers or numbers in text: [3, "7"] asks for missions 3 and 7.
        if (id.is_number_integer()) {
            value = id.get<int>();
        } else if (id.is_string()) {
            value = numberIn(call.Name, id.get<std::string>(), "Ids");
        } else {
            throw BadParameter(call.Name + ": \"Ids\" must list whole numbers");
        }
        // Unknown ids are passed over without an error. The others keep the order of the request,
        // including repeats.
        if (const Mission* mission = data.FindMission(value)) missions.push_back(*mission);
    }
    return missionsAnswer(call.State, call.Now, missions);
}

Json CloudScripts::getSellingItems(Call& call) const {
    // A copy, because the owned items are erased from it below; the shop in the game data is
    // shared by all players.
    ShopContent shop = data.Shop();
    const auto& player = call.State.ReadonlyData;
    // Weapons and spells are sold once; defenders may be hired again and again.
    const auto owned = [](const std::vector<std::string>& kinds) {
        // The returned test refers to the player's own list instead of copying it, which is fine
        // because it is used up within this function.
        return [&kinds](const SellingItemModel& item) {
            return std::find(kinds.begin(), kinds.end(), item.Kind) != kinds.end();
        };
    };
    // Items above the castle's level stay in the list; purchase is where the unlock level is
    // enforced.
    std::erase_if(shop.Weapons, owned(player.Weapons));
    std::erase_if(shop.Spells, owned(player.Spells));
    return WriteJson(shop);
}

Json CloudScripts::getSellingBundles(Call&) const { return WriteJson(data.Bundles()); }

// Sells one shop item. Apart from a malformed parameter, refusals are returned as {"Error": ...}
// in a normal result, so the outcome carries no script error for them.
Json CloudScripts::purchase(Call& call) const {
    const auto wanted = recordIn<SellingItemModel>(call.Name, objectParameter(call.Name, call.Parameter));
    // Stays null for an unknown catalogue, which then ends in the same "not for sale" answer as an
    // unknown kind.
    const std::vector<SellingItemModel>* list = nullptr;
    if (wanted.Catalog == "Defenders") list = &data.Shop().Defenders;
    if (wanted.Catalog == "Weapons") list = &data.Shop().Weapons;
    if (wanted.Catalog == "Spells") list = &data.Shop().Spells;
    Json refusal = Json::object();
    const SellingItemModel* offer = nullptr;
    if (list) {
        for (const auto& item : *list)
            if (item.Kind == wanted.Kind) offer = &item;
    }
    if (!offer) {
        refusal["Error"] = "Item " + wanted.Kind + " is not for sale";
        return refusal;
    }
    auto& state = call.State;
    auto& player = state.ReadonlyData;
    // For defenders this also points at the spells, but the ownership check below skips them
    // before looking at the list.
    const auto& kinds = wanted.Catalog == "Weapons" ? player.Weapons : player.Spells;
    if (wanted.Catalog != "Defenders" && std::find(kinds.begin(), kinds.end(), offer->Kind) != kinds.end()) {
        refusal["Error"] = "Item " + offer->Kind + " is owned already";
        return refusal;
    }
    if (player.Level < offer->UnlockLevel) {
        refusal["Error"] = "Item " + offer->Kind + " unlocks at castle level " + std::to_string(offer->UnlockLevel);
        return refusal;
    }
    // The price of our own catalogue: whatever cost the caller's copy of the offer names is ignored.
    try {
        pay(player, offer->Cost);
    } catch (const ScriptError& error) {
        refusal["Error"] = error.what();
        return refusal;
    }
    // Created only once the price is paid. The answer carries it for every catalogue, but only a
    // defender's record stores it.
    const std::string id = Secrets::NewId();
    if (wanted.Catalog == "Defenders") {
        DefenderPersistentModel record;
        record.Id = id;
        record.Kind = offer->Kind;
        record.UpgradeLevel = 1;
        // Kind and level must be set before this line, since the maximum is worked out from the
        // record. Without a known maximum the health is 0.
        record.Health = clock.MaxHealth(record).value_or(0);
        // The same id goes into both lists; it is what tells apart several defenders of one kind.
        player.Defenders.push_back({offer->Kind, id});
        state.Defenders.push_back(record);
        countDeed(state, "hire-defender", 1);
    } else if (wanted.Catalog == "Weapons") {
        player.Weapons.push_back(offer->Kind);
        state.Weapons.push_back({offer->Kind, 1});
        countDeed(state, "buy-weapon", 1);
    } else {
        // A bought spell is given its full number of charges, so no wait is set. Unlike defenders
        // and weapons, this purchase counts towards no quest.
        SpellPersistentModel record{offer->Kind, 0, 0, 1};
        if (const auto rule = clock.ChargeRule(record)) record.Count = rule->first;
        player.Spells.push_back(offer->Kind);
        state.Spells.push_back(record);
    }
    call.Log("Sold " + offer->Kind + " from " + offer->Catalog + " for " + describe(offer->Cost));
    Json answer = Json::object();
    answer["ItemId"] = id;
    return answer;
}

// Exchanges one resource for another. The parameter is called "Kind" but is compared with the
// bundle's Id. Refusals come back under "Error", as in purchase.
Json CloudScripts::purchaseResourceBundle(Call& call) const {
    const std::string kind = textOf(call.Name, call.Parameter, "Kind");
    Json answer = Json::object();
    const auto& bundles = data.Bundles().VirtualBundles;
    const auto bundle =
        std::find_if(bundles.begin(), bundles.end(), [&](const ResourcesShopItemModel& b) { return b.Id == kind; });
    if (bundle == bundles.end()) {
        answer["Error"] = "Bundle " + kind + " is not for sale";
        return answer;
    }
    auto& player = call.State.ReadonlyData;
    try {
        // Throws before taking anything when the balance is too small, so the credit below is
        // reached only after payment.
        pay(player, Prices{{currencyCode(bundle->Cost.Type), brindle::RoundToInt(bundle->Cost.Count)}});
    } catch (const ScriptError& error) {
        answer["Error"] = error.what();
        return answer;
    }
    if (int* have = resource(player, currencyCode(bundle->Value.Type)))
        *have += brindle::RoundToInt(bundle->Value.Count);
    // All three balances are returned, since a bundle can change two of them.
    answer["NewResources"] = totals(player);
    return answer;
}

// Takes over the charges spent in battle and returns the records. With a null parameter it only
// reads.
Json CloudScripts::updateSpellsPersistents(Call& call) const {
    auto& state = call.State;
    if (!call.Parameter.is_null()) {
        // The whole list is parsed before the first record is touched, so one malformed entry
        // changes nothing.
        const auto reported = recordIn<std::vector<SpellPersistentModel>>(call.Name, call.Parameter);
        for (const auto& client : reported) {
            SpellPersistentModel* record = findKind(state.Spells, client.Kind);
            const auto rule = record ? clock.ChargeRule(*record) : std::nullopt;
            // Only charges spent in battle are taken over; levels, refills and extra charges stay ours.
            if (!record || !rule || client.Count < 0 || client.Count >= record->Count) continue;
            // Compares the old count, so it must come before the assignment below. The wait starts
            // only when the spell was full; if one is already running it goes on, and spending a
            // second charge does not restart it.
            if (record->Count >= rule->first) record->ReplenishCooldownLeft = rule->second;
            record->Count = client.Count;
        }
    }
    return WriteJson(state.Spells);
}

// Sells one charge for scrolls. The parameter is the bare kind as a JSON string, not an object.
Json CloudScripts::buySpellCharge(Call& call) const {
    if (!call.Parameter.is_string()) throw BadParameter(call.Name + ": the parameter must be the spell kind");
    const std::string kind = call.Parameter.get<std::string>();
    auto& state = call.State;
    SpellPersistentModel* record = findKind(state.Spells, kind);
    if (!record) throw ScriptError("NotOwned", "Spell " + kind + " is not owned");
    const auto rule = clock.ChargeRule(*record);
    if (!rule) throw ScriptError("UnknownKind", "No balance for spell " + kind);
    if (record->Count >= rule->first) throw ScriptError("SpellFull", "Spell " + kind + " is fully charged");
    // Stored levels below 1 are treated as level 1, as in upgrade.
    const auto model = data.Balance().GetSpellModel(kind, std::max(record->UpgradeLevel, 1));
    // The next charge costs its share of the recharge price by the time it still needs.
    const int price = rule->second > 0 ? brindle::RoundToInt(static_cast<float>(record->ReplenishCooldownLeft) *
                                                             static_cast<float>(model->RechargeCost) /
                                                             static_cast<float>(rule->second))
                                       : 0;
    pay(state.ReadonlyData, Prices{{"SC", price}});
    record->Count += 1;
    // A spell that is now full stops waiting; otherwise the next charge starts a complete wait.
    record->ReplenishCooldownLeft = record->Count >= rule->first ? 0 : rule->second;
    countDeed(state, "charge-spell", 1);
    Json answer = Json::object();
    answer["SpellsPersistents"] = WriteJson(state.Spells);
    answer["NewPlayerScrolls"] = state.ReadonlyData.Scrolls;
    return answer;
}

// Merges the client's report after a battle into the records and returns them; with a null
// parameter it only reads. Entries whose id and kind match no owned defender are skipped.
Json CloudScripts::updateDefendersPersistents(Call& call) const {
    auto& state = call.State;
    if (!call.Parameter.is_null()) {
        const auto reported = recordIn<std::vector<DefenderPersistentModel>>(call.Name, call.Parameter);
        bool changed = false;
        for (const auto& client : reported) {
            auto record = std::find_if(state.Defenders.begin(), state.Defenders.end(),
                                       [&](const auto& d) { return d.Id == client.Id && d.Kind == client.Kind; });
            if (record == state.Defenders.end()) continue;
            const auto max = clock.MaxHealth(*record);
            if (!max) continue;
            // Health after a battle is the client's, within the level's bounds; statistics may grow by one
            // battle and by no more kills than a mission has enemies. Levels stay ours.
            const int health = std::clamp(client.Health, 0, *max);
            // Collected over the whole list and compared before the health is overwritten, because
            // one time stamp serves all defenders.
            changed = changed || health != record->Health;
            record->Health = health;
            auto& mine = record->Statistics;
            // The count never falls and rises by at most one per report entry: with 10 stored, a
            // claim of 50 gives 11 and a claim of 8 leaves 10.
            mine.BattleCount =
                std::max(mine.BattleCount, std::min(client.Statistics.BattleCount, mine.BattleCount + 1));
            // Same scheme with a wider step: with 40 stored and at most 12 enemies in a mission, a
            // claim of 100 gives 52.
            mine.KillCount = std::max(
                mine.KillCount, std::min(client.Statistics.KillCount, mine.KillCount + data.MostEnemiesInMission()));
        }
        // The reported health is exact now; regeneration counts from here.
        if (changed) state.DefendersUpdatedAt = call.Now;
    }
    return WriteJson(state.Defenders);
}

// Heals one defender fully for scrolls. Id and kind must both match, as several defenders can
// share a kind.
Json CloudScripts::buyDefenderHeal(Call& call) const {
    const std::string kind = textOf(call.Name, call.Parameter, "Kind");
    const std::string id = textOf(call.Name, call.Parameter, "Id");
    auto& state = call.State;
    auto record = std::find_if(state.Defenders.begin(), state.Defenders.end(),
                               [&](const auto& d) { return d.Id == id && d.Kind == kind; });
    if (record == state.Defenders.end()) throw ScriptError("NotOwned", "Defender " + kind + " is not owned");
    const auto max = clock.MaxHealth(*record);
    // A defender without a known maximum is refused here too, so there is always a maximum to
    // restore below.
    if (!max || record->Health >= *max) throw ScriptError("NotWounded", "Defender " + kind + " is not wounded");
    // The price is worked out before pay() runs, and either may throw; the health is raised only
    // after both succeed.
    pay(state.ReadonlyData, Prices{{"SC", healPrice(state, *record, call.Now)}});
    record->Health = *max;
    countDeed(state, "heal-defender", 1);
    Json answer = Json::object();
    answer["DefendersPersistents"] = WriteJson(state.Defenders);
    answer["NewPlayerScrolls"] = state.ReadonlyData.Scrolls;
    return answer;
}

// Heals all wounded defenders or none: the sum is paid at once, and a balance that is too small
// heals nobody. With no one wounded the price is 0 and the answer is a normal one, where
// buyDefenderHeal would refuse.
Json CloudScripts::buyAllDefendersHeal(Call& call) const {
    auto& state = call.State;
    int price = 0;
    int wounded = 0;
    for (const auto& record : state.Defenders) {
        const auto max = clock.MaxHealth(record);
        if (!max || record.Health >= *max) continue;
        // Rounded per defender, so the total equals the single prices added up: 2 and 3 give 5.
        price += healPrice(state, record, call.Now);
        ++wounded;
    }
    pay(state.ReadonlyData, Prices{{"SC", price}});
    for (auto& record : state.Defenders) {
        // Raises the wounded to their maximum and lowers no one.
        if (const auto max = clock.MaxHealth(record)) record.Health = std::max(record.Health, *max);
    }
    // Each healed defender counts as one deed, as if healed singly.
    if (wounded > 0) countDeed(state, "heal-defender", wounded);
    Json answer = Json::object();
    answer["DefendersPersistents"] = WriteJson(state.Defenders);
    answer["NewPlayerScrolls"] = state.ReadonlyData.Scrolls;
    return answer;
}

// Raises a defender, weapon or spell by one level and answers with the new balances. The catalogue
// names are singular here, "Defender", where purchase expects "Defenders".
Json CloudScripts::upgrade(Call& call) const {
    const std::string kind = textOf(call.Name, call.Parameter, "Kind");
    const std::string catalog = textOf(call.Name, call.Parameter, "Catalog");
    const auto& balance = data.Balance();
    auto& state = call.State;
    // Points into the owned record. It stays valid to the end because nothing is added to or
    // removed from the lists in between.
    int* level = nullptr;
    int maxLevel = 0;
    std::optional<Prices> price;
    if (catalog == "Defender") {
        auto* record = findKind(state.Defenders, kind);
        if (record && balance.HasDefender(kind)) {
            level = &record->UpgradeLevel;
            maxLevel = balance.GetDefenderMaxUpgradeLevel(kind);
            // The price asked for is that of the level being reached. A stored level of 0 counts
            // as 1, so the first upgrade leads to 2. At the last level the price stays empty.
            if (std::max(*level, 1) < maxLevel) price = balance.GetDefenderUpgradePrice(kind, std::max(*level, 1) + 1);
        }
    } else if (catalog == "Weapon") {
        auto* record = findKind(state.Weapons, kind);
        if (record && balance.HasWeapon(kind)) {
            level = &record->UpgradeLevel;
            maxLevel = balance.GetWeaponMaxUpgradeLevel(kind);
            if (std::max(*level, 1) < maxLevel) price = balance.GetWeaponUpgradePrice(kind, std::max(*level, 1) + 1);
        }
    } else if (catalog == "Spell") {
        auto* record = findKind(state.Spells, kind);
        if (record && balance.HasSpell(kind)) {
            level = &record->UpgradeLevel;
            maxLevel = balance.GetSpellMaxUpgradeLevel(kind);
            if (std::max(*level, 1) < maxLevel) price = balance.GetSpellUpgradePrice(kind, std::max(*level, 1) + 1);
        }
    } else {
        throw BadParameter(call.Name + ": \"Catalog\" must be Defender, Weapon or Spell");
    }
    // Also the answer for an owned kind that the balance data does not contain.
    if (!level) throw ScriptError("NotOwned", catalog + " " + kind + " is not owned");
    if (std::max(*level, 1) >= maxLevel || !price)
        throw ScriptError("MaxLevel", catalog + " " + kind + " is at its last level");
    pay(state.ReadonlyData, *price);
    const int newLevel = std::max(*level, 1) + 1;
    if (catalog == "Defender") {
        // Finds the same record that was priced above, since findKind returns the first match both
        // times.
        auto* record = findKind(state.Defenders, kind);
        record->UpgradeLevel = newLevel;
        // An upgraded defender is whole.
        record->Health = clock.MaxHealth(*record).value_or(record->Health);
        countDeed(state, "levelup-defender", 1);
    } else if (catalog == "Weapon") {
        *level = newLevel;
        countDeed(state, "levelup-weapon", 1);
    } else {
        auto* record = findKind(state.Spells, kind);
        // The old limit has to be read before the level changes, because the rule depends on it.
        // With limits of 3 and then 4, a spell holding 3 goes to 4, while one holding 2 stays at 2
        // and keeps its running wait.
        const auto before = clock.ChargeRule(*record);
        record->UpgradeLevel = newLevel;
        const auto after = clock.ChargeRule(*record);
        // A full spell stays full; one short of charges keeps its count.
        if (before && after && record->Count >= before->first) {
            record->Count = after->first;
            record->ReplenishCooldownLeft = 0;
        }
        countDeed(state, "levelup-spell", 1);
    }
    call.Log("Upgraded " + kind + " to level " + std::to_string(newLevel) + " for " + describe(*price));
    return totals(state.ReadonlyData);
}

}  // namespace brindlemark::server
