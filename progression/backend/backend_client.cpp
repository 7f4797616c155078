/*
 * Sends the game's requests to the server and turns the answers into an error text or a typed
 * model for a callback. Login has to succeed first, because it stores the title data that
 * LoadBalanceData reads without a further request. Apart from SaveAssignments, the player, shop,
 * battle and quest methods go through cloudCall, which splits failed platform calls from script
 * errors; where a model is expected, the result is then parsed. REFUSED_PREFIX at the head of an
 * error text marks a failure that a repeat would not cure. Pending callbacks hold this, so the
 * client has to outlive them.
 */
#include "progression/backend/backend_client.hpp"

#include "engine/core/guid.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/models/end_mission_request.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/util/date_time.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/player_assignments.hpp"
#include "progression/backend/player_model_assembler.hpp"
#include "progression/backend/purchase_resource_bundle_result.hpp"
#include "progression/backend/purchase_result.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace brindlemark {
namespace {

// Rounds for log lines: 1.239 becomes "1.24" and 2 becomes "2.00". The analytics values keep the
// unrounded number.
std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// "yyyy-MM-dd HH:mm:ss" in the device's local time, "null" when there is none.
std::string localTimeText(const std::optional<std::string>& utc) {
    if (!utc) return "null";
    const auto parsed = DateTime::Parse(*utc);
    // A time that cannot be parsed gives the same "null" as a missing one, so the login line is
    // still written.
    if (!parsed) return "null";
    const std::time_t seconds = std::chrono::system_clock::to_time_t(parsed->Value);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A cost of 100 gold and 5 gems reads "100 gold & 5 gems", in the order the map iterates. The
// separator goes in only once there is text before it, so an empty cost gives an empty string.
std::string costText(const OrderedMap<std::string, int>& cost) {
    std::string text;
    for (const auto& [code, amount] : cost) {
        if (!text.empty()) text += " & ";
        text += std::to_string(amount) + " " + code;
    }
    return text;
}

// The answer to a failed platform call: the phrase and the report, behind the refusal prefix unless the way to the
// service failed (no answer, a fault of the service, a time-out or a throttle), which a repeat may get past.
std::string failureText(std::string_view phrase, const brindle::BackendServiceFailure& failure) {
    const long status = failure.Status;
    // Status 503 or 429 leaves the phrase bare, while 400 or 403 puts the refusal prefix in front.
    // A status of 0 counts as no answer at all.
    const bool transport = status == 0 || status >= 500 || status == 408 || status == 429;
    std::string text = transport ? std::string() : std::string(BackendClient::REFUSED_PREFIX);
    return text + std::string(phrase) + failure.Report();
}

// Values are strings throughout, so callers convert numbers and arrays to text first. When a key
// is repeated, the later value replaces the earlier one.
Json textObject(std::initializer_list<std::pair<const char*, std::string>> entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    return object;
}

}  // namespace

// The services and the platform are borrowed and must outlive the client. The log switch is read
// from _options, not from the parameter, which has been moved from by then; _options therefore has
// to be declared ahead of _logServerScriptCalls in the class.
BackendClient::BackendClient(BalanceService& balanceService, AnalyticsAdapter& analyticsAdapter,
                             brindle::BackendServiceClient& platform, const brindle::TextResources& resources,
                             Options options)
    : _balanceService(balanceService),
      _analyticsAdapter(analyticsAdapter),
      _platform(platform),
      _resources(resources),
      _options(std::move(options)),
      _logServerScriptCalls(_options.LogServerScriptCalls) {}

// Takes ownership of the platform, which must not be null because it is dereferenced at once.
// Members are initialised in declaration order, so _ownedPlatform has to be declared before
// _platform, the reference bound to it.
BackendClient::BackendClient(BalanceService& balanceService, AnalyticsAdapter& analyticsAdapter,
                             std::unique_ptr<brindle::BackendServiceClient> platform,
                             const brindle::TextResources& resources, Options options)
    : _ownedPlatform(std::move(platform)),
      _balanceService(balanceService),
      _analyticsAdapter(analyticsAdapter),
      _platform(*_ownedPlatform),
      _resources(resources),
      _options(std::move(options)),
      _logServerScriptCalls(_options.LogServerScriptCalls) {}

// A null gameManager leaves the log switch and the test missions at their defaults; the device id
// is set in either case.
BackendClient::Options BackendClient::FromSwitches(const GameSwitches* gameManager, std::string deviceId) {
    Options options;
    options.DeviceId = std::move(deviceId);
    if (gameManager) {
        options.LogServerScriptCalls = gameManager->RequestsLogs;
        options.TestMission = gameManager->TestMission;
    }
    return options;
}

// The clock can be supplied through the options. The fallback is a steady clock with an arbitrary
// starting point, so a single reading means nothing and only the difference between two readings
// is used, unaffected by changes to the device's time.
double BackendClient::realSeconds() const {
    if (_options.RealSeconds) return _options.RealSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Used for failed platform calls and for answers that do not fit their model. An error raised
// inside a server script goes out separately, as "Server error" from writeServerLog.
void BackendClient::reportFailure(std::string_view label, const std::string& report) {
    Json values = Json::object();
    values["Method"] = std::string(label);
    values["Error"] = report;
    _analyticsAdapter.AddEvent("Server critical error", std::move(values));
}

// An id placed in _nextRequestId serves exactly one request, and later requests get a fresh GUID.
// The explicit clear is needed because a moved-from string has no guaranteed content, and a
// leftover would be sent again as the id of the next request.
std::string BackendClient::takeRequestId() {
    std::string id = std::move(_nextRequestId);
    _nextRequestId.clear();
    return id.empty() ? brindle::Guid::NewGuid().ToString() : id;
}

// Signs in by device id and keeps the player id and the title data. The callback gets no value,
// just an error or nothing; callers read the stored data through later methods such as
// LoadBalanceData.
void BackendClient::Login(Callback<> callback) {
    const double started = realSeconds();
    _platform.LoginWithDevice(
        _options.DeviceId, true, true, takeRequestId(),
        [this, started, callback = std::move(callback)](const auto& failure, const brindle::BackendLoginResult& r) {
            if (failure) {
                reportFailure("Login", failure->Report());
                callback(failureText("Error during login: ", *failure));
                return;
            }
            // The same switch governs both the log line and the "Login" analytics event, so with
            // it off a successful login leaves no trace in either.
            if (_logServerScriptCalls) {
                const double seconds = realSeconds() - started;
                const std::string lastLogin = localTimeText(r.LastLoginTime);
                LogUtil::Debug("SERVER login: player {0}, last login {1}, {2} sec", r.PlayerId, lastLogin,
                               twoDecimals(seconds));
                Json values = Json::object();
                values["PlayerId"] = r.PlayerId;
                values["LastLogin"] = lastLogin;
                values["LoginSeconds"] = seconds;
                _analyticsAdapter.AddEvent("Login", std::move(values));
            }
            // Stored before the title data is checked, so the player id is known even when the
            // login is then reported as failed.
            _playerId = r.PlayerId;
            if (!r.TitleData) {
                callback(std::string("There is no TitleData in login result"));
                return;
            }
            OrderedMap<std::string, std::string> title;
            for (const auto& [key, value] : *r.TitleData) title.Set(key, value);
            // The map is built aside and moved in whole, so keys from an earlier login do not
            // linger beside the new ones.
            _titleData = std::move(title);
            callback(std::nullopt);
        });
}

// Works on what Login stored and sends nothing, so the callback runs before this method returns.
// The checks go from missing title data, to a missing key, to a wrong version, and the first one
// that fails decides the error.
void BackendClient::LoadBalanceData(Callback<std::optional<BalanceData>> callback) {
    if (!_titleData) {
        callback(std::string("There is no title data"), std::nullopt);
        return;
    }
    // These six entries are required, and the first absent one is named in the error. The check
    // comes before the reader runs, so no data is built from an incomplete set.
    for (std::string_view key : {BalanceDataReader::ENEMY_KEY, BalanceDataReader::TOWER_UPGRADE_KEY,
                                 BalanceDataReader::COEFFICIENTS_KEY, BalanceDataReader::PROJECT_VERSION_KEY,
                                 BalanceDataReader::GLOBAL_COEFFICIENTS_KEY, BalanceDataReader::QUESTS_DATA_KEY}) {
        if (!_titleData->contains(std::string(key))) {
            callback("Title data does not contain " + std::string(key), std::nullopt);
            return;
        }
    }
    // A compact table the title data lacks is read as empty (logged by the reader), like a table that is not JSON.
    BalanceData data = BalanceDataReader::FromTitleData(*_titleData);
    // The reference tables ship with the game's resources and do not come from the title data. A
    // file that cannot be read is replaced by "[]", an empty JSON list, so the reader still gets
    // valid text.
    auto reference = [&](const char* name) { return _resources.ReadText(name, {".json"}).value_or("[]"); };
    BalanceDataReader::ReadReferences(data, reference("Balance/DefendersCompact"), reference("Balance/WeaponsCompact"),
                                      reference("Balance/SpellsCompact"));
    // A version that is not a decimal number reads as -1, which no build accepts.
    const bool wrongVersion = data.ProjectVersion != PROJECT_VERSION;
    // The data is passed along even with the version error, so a callback has to look at the error
    // first. The version is compared on an earlier line because data is moved from here.
    callback(wrongVersion ? BackendError(std::string("Wrong version")) : std::nullopt, std::move(data));
}

// Runs for calls that reached the script, whether or not it raised an error. Script errors and the
// script's own log lines are written regardless of the log switch; the switch governs just the
// line with the timings.
void BackendClient::writeServerLog(const std::string& function, const brindle::BackendCloudResult& result,
                                   double started) {
    if (result.Error) {
        LogUtil::Error("SERVER Error {0}: {1}\n{2}", result.Error->Name, result.Error->Message,
                       result.Error->StackTrace);
        Json values = Json::object();
        values["Error"] = result.Error->Name;
        values["Message"] = result.Error->Message;
        values["StackTrace"] = result.Error->StackTrace;
        _analyticsAdapter.AddEvent("Server error", std::move(values));
    }
    if (_logServerScriptCalls) {
        char memory[32];
        std::snprintf(memory, sizeof memory, "%.1f", static_cast<double>(result.MemoryConsumedBytes / 1024));
        // Placeholders pick arguments by index, not by position in the text: {5}, printed second,
        // is the revision, and {1}, printed near the end, is the execution time. Moving an
        // argument means renumbering the text.
        LogUtil::Debug(
            "SERVER call {0} rev {5}    used {2}/15 API requests    memory {3} KB    cpu time {4} sec    server time "
            "{1} sec    client time {6} sec",
            function, twoDecimals(result.ExecutionTimeSeconds), result.ApiRequestsIssued, std::string(memory),
            twoDecimals(result.ProcessorTimeSeconds), result.Revision, twoDecimals(realSeconds() - started));
    }
    for (const auto& line : result.Logs) {
        std::string text = "SERVER [" + line.Level + "]: " + line.Message;
        // Text data is appended as it is, since dump would add quotes and escapes. Other data is
        // appended as JSON.
        if (line.Data) text += " | " + (line.Data->is_string() ? line.Data->get<std::string>() : line.Data->dump());
        brindle::Log::Debug(text);
    }
}

// Common path of the script calls. It passes done three things: the error of a failed platform
// call, the script's result, and whether the script itself raised an error. A script error does
// not fill the first, so a method that cares has to check the flag or the empty result.
void BackendClient::cloudCall(const std::string& function, std::optional<Json> parameter, std::string_view label,
                              std::string_view phrase, CloudDone done) {
    const double started = realSeconds();
    brindle::BackendCloudCall call{function, std::move(parameter), true, SPECIFIC_REVISION};
    _platform.ExecuteCloudScript(
        call, takeRequestId(),
        [this, function, started, label = std::string(label), phrase = std::string(phrase), done = std::move(done)](
            const auto& failure, const brindle::BackendCloudResult& result) {
            // On a platform failure there is no script outcome to log, so done gets a null result
            // and a false flag, and writeServerLog is skipped.
            if (failure) {
                reportFailure(label, failure->Report());
                done(failureText(phrase, *failure), Json(), false);
                return;
            }
            writeServerLog(function, result, started);
            done(std::nullopt, result.FunctionResult, result.Error.has_value());
        });
}

template <typename T>
std::optional<T> BackendClient::readResult(const Json& result, std::string_view label, std::string_view phrase,
                                           BackendError& error) {
    // A null result is not an error here: error stays untouched and the caller gets neither a
    // value nor a failure. Callers that need a value, such as Purchase, test for that themselves.
    if (result.is_null()) return std::nullopt;
    try {
        return FromJson<T>(result);
    } catch (const ModelJsonError& fault) {
        // An answer that does not fit its record is a failure of the call, reported as one.
        const std::string report =
            "BadAnswer: " + (fault.Path().empty() ? std::string() : fault.Path() + ": ") + fault.Reason();
        // With path "/Id" and reason "missing" the report reads "BadAnswer: /Id: missing"; with an
        // empty path it reads "BadAnswer: missing". Analytics gets this bare report, while the
        // caller's text adds the prefix and the phrase.
        reportFailure(label, report);
        // The service answered; a repeat would only get the same answer again.
        error = std::string(REFUSED_PREFIX) + std::string(phrase) + report;
        return std::nullopt;
    }
}

// Writes straight to the user data without a server script, so this request has no script log. The
// assignments are collected from the model and stored as one JSON text under a single key, which
// replaces the whole set on each save.
void BackendClient::SaveAssignments(const PlayerModel& model, Callback<> callback) {
    PlayerAssignments assignments;
    assignments.Update(model);
    const std::string text = ToJsonText(assignments);
    _platform.UpdateUserData({{std::string(ASSIGNMENTS_KEY), text}}, takeRequestId(),
                             [this, callback = std::move(callback)](const auto& failure, bool) {
                                 if (failure) {
                                     reportFailure("SaveAssignments", failure->Report());
                                     callback(failureText("Error during saving assignments: ", *failure));
                                     return;
                                 }
                                 callback(std::nullopt);
                             });
}

void BackendClient::LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) {
    // Static, so the callback can use the phrase without capturing it and the text still exists
    // when the answer arrives. The other methods with a PHRASE rely on the same thing.
    static constexpr std::string_view PHRASE = "Error during loading player readonly data: ";
    cloudCall("GetPlayerData", std::nullopt, "GetPlayerData", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  if (error) {
                      callback(error, std::nullopt);
                      return;
                  }
                  // Start-up cannot go on without the player: an answer without one is an error here.
                  if (result.is_null()) {
                      callback(std::string(PHRASE) + "no player data", std::nullopt);
                      return;
                  }
                  try {
                      const PlayerModelAssembler assembler(_balanceService);
                      // ReadAnswer checks the shape of the answer and Assemble combines it with
                      // the balance, so the balance service should be filled before this call. A
                      // ModelJsonError from either step becomes a refused error below.
                      callback(std::nullopt, assembler.Assemble(PlayerModelAssembler::ReadAnswer(result)));
                  } catch (const ModelJsonError& fault) {
                      const std::string report =
                          "BadAnswer: " + (fault.Path().empty() ? std::string() : fault.Path() + ": ") + fault.Reason();
                      reportFailure("GetPlayerData", report);
                      callback(std::string(REFUSED_PREFIX) + std::string(PHRASE) + report, std::nullopt);
                  }
              });
}

// The script receives the tutorial as one JSON string holding the serialised data, not as a JSON
// object. The result is ignored and just a platform failure reaches the callback.
void BackendClient::SaveTutorial(const TutorialData& tutorialData, Callback<> callback) {
    cloudCall("SaveTutorial", Json(ToJsonText(tutorialData)), "SaveTutorial", "Error during saving tutorial: ",
              [callback = std::move(callback)](const BackendError& error, const Json&, bool) { callback(error); });
}

// Sends no parameter and ignores the result, so the callback learns whether the call got through,
// not what the script returned.
void BackendClient::ResetReadonlyPlayerData(Callback<> callback) {
    cloudCall("ResetPlayerData", std::nullopt, "ResetPlayerData", "Error during reset player readonly data: ",
              [callback = std::move(callback)](const BackendError& error, const Json&, bool) { callback(error); });
}

void BackendClient::GetMissions(Callback<std::optional<MissionsData>> callback) {
    static constexpr std::string_view PHRASE = "Error during getting missions: ";
    auto answer = [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
        // A writable copy, because error is const and readResult may have to put a parse failure
        // in it. The callback reads the copy afterwards, so parsing has to come first. The methods
        // below that parse a result follow the same pattern.
        BackendError failure = error;
        auto data = failure ? std::nullopt : readResult<MissionsData>(result, "GetCustomMission", PHRASE, failure);
        callback(failure, std::move(data));
    };
    // With no test missions set, the regular list is requested; otherwise just the listed ids are.
    // Both requests share one answer handler, so callers cannot tell them apart.
    if (_options.TestMission.empty()) {
        cloudCall("GetMissions", std::nullopt, "GetCustomMission", PHRASE, std::move(answer));
    } else {
        Json ids = Json::array();
        for (const auto& id : _options.TestMission) ids.push_back(id);
        // textObject holds strings only, so the id array is dumped first: ids 3 and 7 travel as
        // the text "[3,7]", not as a nested array.
        cloudCall("GetCustomMission", textObject({{"Ids", ids.dump()}}), "GetCustomMission", PHRASE, std::move(answer));
    }
}

void BackendClient::LoadShopContent(Callback<std::optional<ShopContent>> callback) {
    cloudCall("GetSellingItems", std::nullopt, "GetSellingItems", "Error during loading shop content: ",
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto shop = failure ? std::nullopt
                                      : readResult<ShopContent>(result, "GetSellingItems",
                                                                "Error during loading shop content: ", failure);
                  if (shop) {
                      // Stamps each item with the name of the list it came from, overwriting
                      // whatever was there, so that an item still tells its catalog once it is
                      // taken out of its list.
                      for (auto& item : shop->Weapons) item.Catalog = "Weapons";
                      for (auto& item : shop->Defenders) item.Catalog = "Defenders";
                      for (auto& item : shop->Spells) item.Catalog = "Spells";
                  }
                  callback(failure, std::move(shop));
              });
}

// Bundles come from a request of their own and get no catalog name. A null result reaches the
// callback as no error and no shop.
void BackendClient::LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) {
    cloudCall("GetSellingBundles", std::nullopt, "GetSellingBundles", "Error during loading shop content: ",
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto shop = failure
                                  ? std::nullopt
                                  : readResult<ResourcesShopContent>(result, "GetSellingBundles",
                                                                     "Error during loading shop content: ", failure);
                  callback(failure, std::move(shop));
              });
}

// The item is shared with the pending callback, which keeps it alive until the answer. Outcomes
// are tested in order: failed call or unreadable answer, no result, an error inside the answer,
// then success. The item is changed in the last case alone.
void BackendClient::Purchase(std::shared_ptr<SellingItemModel> item,
                             Callback<std::shared_ptr<SellingItemModel>> callback) {
    static constexpr std::string_view PHRASE = "Error during purchasing: ";
    cloudCall(
        "Purchase", WriteJson(*item), "Purchase", PHRASE,
        [this, item, callback = std::move(callback)](const BackendError& error, const Json& result, bool scriptError) {
            BackendError failure = error;
            const auto answer =
                failure ? std::nullopt : readResult<PurchaseResult>(result, "Purchase", PHRASE, failure);
            if (failure) {
                callback(failure, nullptr);
                return;
            }
            // No result means no purchase: the item is not the player's, and a repeat would get the same answer.
            if (!answer) {
                callback(std::string(REFUSED_PREFIX) + std::string(PHRASE) +
                             (scriptError ? "the purchase failed on the server" : "no result"),
                         nullptr);
                return;
            }
            if (answer->Error) {
                // The script's own error text is passed on unchanged, without the phrase or the
                // refusal prefix.
                callback(*answer->Error, nullptr);
                return;
            }
            LogUtil::Debug("Purchased {0} from {1} for {2}", item->Kind, item->Catalog, costText(item->Cost));
            // The id comes from the server, and the callback gets the very object the caller
            // passed in, so other holders of the item see the new id too.
            item->Id = answer->ItemId;
            callback(std::nullopt, item);
        });
}

void BackendClient::ResourcesPurchase(const ResourcesShopItemModel& item,
                                      Callback<std::optional<ResourceAmounts>> callback) {
    static constexpr std::string_view PHRASE = "Error during purchasing: ";
    // The id is copied into the callback because item is a reference that may be gone when the
    // answer arrives.
    cloudCall(
        "PurchaseResourceBundle", textObject({{"Kind", item.Id}}), "PurchaseResourceBundle", PHRASE,
        [this, id = item.Id, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
            BackendError failure = error;
            const auto answer =
                failure ? std::nullopt
                        : readResult<PurchaseResourceBundleResult>(result, "PurchaseResourceBundle", PHRASE, failure);
            if (failure) {
                callback(failure, std::nullopt);
                return;
            }
            // An empty result ends with neither an error nor resources, so a callback has to check
            // the value before adding it to the player. Purchase, in contrast, turns this case
            // into a refused error.
            if (!answer) {
                callback(std::nullopt, std::nullopt);
                return;
            }
            if (answer->Error) {
                callback(*answer->Error, std::nullopt);
                return;
            }
            LogUtil::Debug("Purchased {0} from {1}", id, std::string("Bundles"));
            callback(std::nullopt, answer->NewResources);
        });
}

// The callback gets true for a JSON true and nothing else: null, a number or a text gives false.
// The type is tested before get, which would throw on a value that is not a boolean.
void BackendClient::UpgradeTower(Callback<bool> callback) {
    cloudCall("TowerUpgrade", std::nullopt, "TowerUpgrade", "Error during getting rewards: ",
              [callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  // No result (a script error) grants nothing.
                  callback(error, !error && result.is_boolean() && result.get<bool>());
              });
}

void BackendClient::FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool won, int missionId,
                                 int power) {
    static constexpr std::string_view PHRASE = "Error during getting rewards: ";
    // Fields are filled by position, in the order mission, won, power, which differs from this
    // method's parameters. The request then travels as JSON text, as in SaveTutorial.
    const EndMissionRequest request{missionId, won, power};
    cloudCall("MissionFinished", Json(ToJsonText(request)), "MissionFinished", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto answer = failure ? std::nullopt
                                        : readResult<FinishBattleResult>(result, "MissionFinished", PHRASE, failure);
                  callback(failure, std::move(answer));
              });
}

// A missing list and an empty one differ: with nullopt no parameter is sent, while an empty vector
// is still written out and sent. The records in the answer go to the callback and are not merged
// into anything here.
void BackendClient::UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>& clientPersistents,
                                            Callback<std::optional<std::vector<SpellPersistentModel>>> callback) {
    static constexpr std::string_view PHRASE = "Error during spells updating: ";
    cloudCall("UpdateSpellsPersistents",
              clientPersistents ? std::optional<Json>(WriteJson(*clientPersistents)) : std::nullopt,
              "UpdateSpellsPersistents", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto records = failure ? std::nullopt
                                         : readResult<std::vector<SpellPersistentModel>>(
                                               result, "UpdateSpellsPersistents", PHRASE, failure);
                  callback(failure, std::move(records));
              });
}

// The parameter is the kind itself as a JSON string, not an object with a "Kind" field as in
// BuyDefenderHeal.
void BackendClient::BuySpellCharge(const std::string& kind, Callback<std::optional<BuySpellChargeResult>> callback) {
    static constexpr std::string_view PHRASE = "Error during buying spell charge: ";
    cloudCall("BuySpellCharge", Json(kind), "BuySpellCharge", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto answer = failure ? std::nullopt
                                        : readResult<BuySpellChargeResult>(result, "BuySpellCharge", PHRASE, failure);
                  callback(failure, std::move(answer));
              });
}

// Treats its list as UpdateSpellsPersistents does: nullopt sends no parameter, an empty vector is
// sent as it is.
void BackendClient::UpdateDefendersPersistents(
    const std::optional<std::vector<DefenderPersistentModel>>& clientPersistents,
    Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) {
    static constexpr std::string_view PHRASE = "Error during defenders updating: ";
    cloudCall("UpdateDefendersPersistents",
              clientPersistents ? std::optional<Json>(WriteJson(*clientPersistents)) : std::nullopt,
              "UpdateDefendersPersistents", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto records = failure ? std::nullopt
                                         : readResult<std::vector<DefenderPersistentModel>>(
                                               result, "UpdateDefendersPersistents", PHRASE, failure);
                  callback(failure, std::move(records));
              });
}

// Needs both the kind and the id, unlike BuySpellCharge, which sends a kind alone.
void BackendClient::BuyDefenderHeal(const std::string& kind, const std::string& id,
                                    Callback<std::optional<BuyDefenderHealResult>> callback) {
    static constexpr std::string_view PHRASE = "Error during buying defender heal: ";
    cloudCall("BuyDefenderHeal", textObject({{"Kind", kind}, {"Id", id}}), "BuyDefenderHeal", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto answer = failure ? std::nullopt
                                        : readResult<BuyDefenderHealResult>(result, "BuyDefenderHeal", PHRASE, failure);
                  callback(failure, std::move(answer));
              });
}

// Sends no list of defenders, so the choice of whom to heal is left to the script. The answer has
// the same type as that of a single heal, so callers can handle both alike.
void BackendClient::BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) {
    static constexpr std::string_view PHRASE = "Error during buying all defenders heal: ";
    cloudCall("BuyAllDefendersHeal", std::nullopt, "BuyAllDefendersHeal", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto answer = failure
                                    ? std::nullopt
                                    : readResult<BuyDefenderHealResult>(result, "BuyAllDefendersHeal", PHRASE, failure);
                  callback(failure, std::move(answer));
              });
}

// One request serves every catalog; the catalog text tells the script where to look up the kind.
// Neither text is checked here.
void BackendClient::Upgrade(const std::string& kind, const std::string& catalog,
                            Callback<std::optional<UpgradeResult>> callback) {
    static constexpr std::string_view PHRASE = "Error during upgrade: ";
    cloudCall("Upgrade", textObject({{"Kind", kind}, {"Catalog", catalog}}), "Upgrade", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto answer = failure ? std::nullopt : readResult<UpgradeResult>(result, "Upgrade", PHRASE, failure);
                  callback(failure, std::move(answer));
              });
}

// A null result arrives as no error and no list, which a caller should keep apart from an empty
// list.
void BackendClient::GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) {
    static constexpr std::string_view PHRASE = "Error during GetQuestsPersistents: ";
    cloudCall("GetQuestsPersistents", std::nullopt, "GetQuestsPersistents", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto quests = failure ? std::nullopt
                                        : readResult<std::vector<QuestPersistentModel>>(result, "GetQuestsPersistents",
                                                                                        PHRASE, failure);
                  callback(failure, std::move(quests));
              });
}

// Level and count go as text: level 3 with count 12 is sent as "3" and "12". The result is not
// read, so the callback hears of a failed platform call and nothing else.
void BackendClient::SendQuestUpdate(const std::string& kind, int level, int count, Callback<> callback) {
    cloudCall("SendQuestUpdate",
              textObject({{"Kind", kind}, {"Level", std::to_string(level)}, {"Count", std::to_string(count)}}),
              "SendQuestUpdate", "Error during SendQuestUpdate: ",
              [callback = std::move(callback)](const BackendError& error, const Json&, bool) { callback(error); });
}

// Kind and level together name the quest, with the level sent as text as in SendQuestUpdate. The
// reward is handed to the callback and not added to the player here; a null result gives no error
// and no reward.
void BackendClient::CloseQuest(const std::string& kind, int level, Callback<std::optional<ResourceAmounts>> callback) {
    static constexpr std::string_view PHRASE = "Error during CloseQuest: ";
    cloudCall("CloseQuest", textObject({{"Kind", kind}, {"Level", std::to_string(level)}}), "CloseQuest", PHRASE,
              [this, callback = std::move(callback)](const BackendError& error, const Json& result, bool) {
                  BackendError failure = error;
                  auto reward =
                      failure ? std::nullopt : readResult<ResourceAmounts>(result, "CloseQuest", PHRASE, failure);
                  callback(failure, std::move(reward));
              });
}

}  // namespace brindlemark
