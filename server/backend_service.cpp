/*
 * Answers the game's backend calls: login, writes of user data and cloud functions. `Handle` picks
 * the handler by path and turns exceptions into JSON errors, so the code below it reports bad
 * input by throwing `BadParameter`. Login opens a session, and the other calls find their player
 * through its token. They also look up the request id first and save their successful answer
 * together with the state change, so a repeated call gets the same answer without acting twice. A
 * player's state is kept as one JSON text that is read, changed and written whole.
 */
#include "server/backend_service.hpp"

#include "foundation/models/model_json.hpp"
#include "server/bad_parameter.hpp"
#include "server/secrets.hpp"

#include <chrono>

namespace brindlemark::server {
namespace {

// Limits the entries of one call, not those the player has stored.
constexpr std::size_t MAX_USER_DATA_ENTRIES = 16;
// Counted in bytes: a value of 65536 bytes still passes, one of 65537 is refused.
constexpr std::size_t MAX_USER_DATA_VALUE = 64 * 1024;

// The body is built as JSON rather than pasted together, so quotes in a message are escaped.
ServiceAnswer failure(int status, const std::string& code, const std::string& message) {
    Json body = Json::object();
    body["error"] = code;
    body["errorMessage"] = message;
    return {status, body.dump()};
}

// Request ids are chosen by the client; anything but a short plain token is refused.
bool validRequestId(const std::string& id) {
    // The id becomes part of a store key, so its length is bounded too: 64 characters pass, 65 do
    // not.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

Json parseObject(const std::string& body) {
    // With exceptions switched off, malformed text, an empty body included, comes back as a
    // discarded value and is refused as the caller's fault. Valid JSON such as [1] passes that
    // test and fails the next one.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) throw BadParameter("the body is not JSON");
    if (!json.is_object()) throw BadParameter("the body must be a JSON object");
    return json;
}

int64_t epochSeconds(DateTime moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.Value.time_since_epoch()).count();
}

// The session's player, as the call's own reads see it.
std::optional<std::string> authenticate(IStoreReader& tx, const std::string& token, int64_t now) {
    // An empty token is what a request without a usable header carries; it and overlong ones are
    // refused without asking the store.
    if (token.empty() || token.size() > 128) return std::nullopt;
    // Sessions are stored under the key made from the token, so the lookup must use the same
    // function as login does.
    return tx.FindSession(Secrets::Key(token), now);
}

PlayerState readState(const StoredAccount& account) {
    try {
        return FromJsonText<PlayerState>(account.State);
    } catch (const ModelJsonError& error) {
        // The stored state is ours: a fault here is the service's, never the caller's.
        throw std::runtime_error("stored state of a player is unreadable: " + error.Path() + ": " + error.Reason());
    }
}

// A write of private user data, in its transaction.
ServiceAnswer writeUserData(IStoreTransaction& tx, const ServiceRequest& request, int64_t seconds) {
    const auto playerId = authenticate(tx, request.SessionToken, seconds);
    if (!playerId) return failure(401, "NotAuthenticated", "the session token is missing, unknown or expired");
    if (!validRequestId(request.RequestId))
        throw BadParameter("\"X-Request-Id\" must be 1 to 64 letters, digits, '-' or '_'");
    // The lookup comes before the body is parsed: a repeated id gets its first answer back even
    // when the new body differs or is malformed.
    if (auto stored = tx.FindAnswer(*playerId, request.RequestId)) return {stored->Status, stored->Body};

    const Json body = parseObject(request.Body);
    // An absent "Permission" is accepted; only a different value is refused.
    if (const auto it = body.find("Permission"); it != body.end() && *it != "Private") {
        throw BadParameter("\"Permission\" must be \"Private\"");
    }
    const auto entries = body.find("Data");
    if (entries == body.end() || !entries->is_object() || entries->size() > MAX_USER_DATA_ENTRIES) {
        throw BadParameter("\"Data\" must be an object of at most " + std::to_string(MAX_USER_DATA_ENTRIES) +
                           " entries");
    }
    const auto account = tx.FindAccount(*playerId);
    if (!account) return failure(401, "NotAuthenticated", "the account of this session is gone");
    PlayerState state = readState(*account);
    // Entries change a local copy, so one bad entry throws before anything is written and the call
    // is taken whole or not at all. For example, {"a": null, "b": "x"} removes "a" and sets "b".
    for (const auto& [key, value] : entries->items()) {
        if (key.empty() || key.size() > 64) throw BadParameter("user-data keys must hold 1 to 64 characters");
        if (value.is_null()) {
            state.UserData.erase(key);
        } else if (value.is_string() && value.get_ref<const std::string&>().size() <= MAX_USER_DATA_VALUE) {
            state.UserData.Set(key, value.get<std::string>());
        } else {
            throw BadParameter("user data \"" + key + "\" must be a text of at most " +
                               std::to_string(MAX_USER_DATA_VALUE) + " bytes, or null");
        }
    }
    tx.UpdateState(*playerId, ToJsonText(state));
    const ServiceAnswer answer{200, "{}"};
    // Saved in the same commit as the state: a client that lost the answer can repeat the call and
    // the change is not applied again. Refusals are not saved, so a corrected call may use the
    // same id.
    tx.SaveAnswer(*playerId, request.RequestId, {answer.Status, answer.Body}, seconds);
    tx.Commit();
    return answer;
}

}  // namespace

// `scripts` reads the member through `this->options` because the parameter of that name has been
// moved from by then. The class must therefore declare `options` before `scripts`, as members are
// initialised in declaration order.
BackendService::BackendService(IPlayerStore& store, const GameData& data, ServiceOptions options)
    : store(store), data(data), options(std::move(options)), scripts(data, this->options.MissionRefillSeconds) {}

DateTime BackendService::now() const {
    const DateTime t = options.Clock ? options.Clock() : DateTime::Now();
    // Whole seconds: the stored stamps have no finer grain.
    return {std::chrono::floor<std::chrono::seconds>(t.Value)};
}

ServiceAnswer BackendService::Handle(const ServiceRequest& request) {
    // Checked here as well as in the HTTP layer, because the service can be called without that
    // layer.
    if (request.Body.size() > MAX_BODY_BYTES) {
        return failure(413, "RequestTooLarge", "the body is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
    }
    try {
        // The time is taken once per request and handed down, so every stamp and expiry check of
        // one call agrees.
        const DateTime t = now();
        if (request.Path == "/login") return login(request, t);
        if (request.Path == "/user-data") return userData(request, t);
        if (request.Path == "/cloud") return cloud(request, t);
        return failure(404, "NotFound", "no such call");
    } catch (const BadParameter& error) {
        // These messages go to the caller as written, so a `BadParameter` must not carry stored
        // data.
        return failure(400, "InvalidParameter", error.what());
    } catch (const std::exception&) {
        // The reason stays inside: it may name stored data.
        return failure(500, "InternalError", "the service failed to answer");
    }
}

ServiceAnswer BackendService::login(const ServiceRequest& request, DateTime t) {
    const Json body = parseObject(request.Body);
    const auto device = body.find("DeviceId");
    // The type test has to come before `get_ref`, which throws for a value that is not a string.
    if (device == body.end() || !device->is_string() || device->get_ref<const std::string&>().empty() ||
        device->get_ref<const std::string&>().size() > 256) {
        throw BadParameter("\"DeviceId\" must be a text of 1 to 256 characters");
    }
    // Creation has to be asked for: without "CreateAccount" an unknown device gets an error, not a
    // new account.
    bool create = false;
    if (const auto it = body.find("CreateAccount"); it != body.end()) {
        if (!it->is_boolean()) throw BadParameter("\"CreateAccount\" must be true or false");
        create = it->get<bool>();
    }
    bool titleData = false;
    if (const auto it = body.find("InfoRequestParameters"); it != body.end()) {
        if (!it->is_object()) throw BadParameter("\"InfoRequestParameters\" must be an object");
        if (const auto wanted = it->find("GetTitleData"); wanted != it->end()) {
            if (!wanted->is_boolean()) throw BadParameter("\"GetTitleData\" must be true or false");
            titleData = wanted->get<bool>();
        }
    }

    const int64_t seconds = epochSeconds(t);
    const std::string deviceKey = Secrets::Key(device->get_ref<const std::string&>());
    // What the transaction may need is made before it: other players' writes wait while it runs.
    const std::string newState = create ? ToJsonText(scripts.NewPlayer(t)) : std::string();
    // The plain token goes only into the answer; the store is given its key.
    const std::string token = Secrets::NewToken();
    std::optional<StoredAccount> account;
    bool created = false;
    store.Write([&](IStoreTransaction& tx) {
        // Lookup and creation share one write transaction, so two first logins from the same
        // device cannot both find nothing and each create an account.
        account = tx.FindAccountByDevice(deviceKey);
        if (!account) {
            // `account` stays empty, which is reported as "AccountNotFound" after the transaction.
            if (!create) return;
            const std::string playerId = Secrets::NewId();
            tx.CreateAccount(playerId, deviceKey, newState, seconds);
            // Only the id and the last login are read from here on, so the state is left empty.
            // The missing last login makes the answer's "LastLoginTime" null.
            account = StoredAccount{playerId, {}, std::nullopt};
            created = true;
        }
        // The expiry is stored as a moment, not a duration: a login at 1000 with 3600 session
        // seconds gives 4600.
        tx.CreateSession(Secrets::Key(token), account->PlayerId, seconds + options.SessionSeconds);
        // `account` was read before this update, so the answer reports the previous login: after
        // logins at 1000 and 1600 the second answer names 1000.
        tx.SetLastLogin(account->PlayerId, seconds);
        tx.Prune(seconds - options.AnswerKeepSeconds);
        tx.Commit();
    });
    if (!account) return failure(400, "AccountNotFound", "no account for this device");

    Json answer = Json::object();
    answer["PlayerId"] = account->PlayerId;
    answer["SessionToken"] = token;
    answer["NewlyCreated"] = created;
    if (account->LastLogin) {
        answer["LastLoginTime"] =
            DateTime{std::chrono::system_clock::time_point(std::chrono::seconds(*account->LastLogin))}.ToString();
    } else {
        answer["LastLoginTime"] = nullptr;
    }
    if (titleData) {
        Json title = Json::object();
        for (const auto& [key, value] : data.TitleData()) title[key] = value;
        answer["TitleData"] = std::move(title);
    }
    return {200, answer.dump()};
}

ServiceAnswer BackendService::userData(const ServiceRequest& request, DateTime t) {
    const int64_t seconds = epochSeconds(t);
    ServiceAnswer result;
    // Reading, changing and saving happen inside one write transaction, so no other write can come
    // in between and, unlike `cloud`, no retry is needed.
    store.Write([&](IStoreTransaction& tx) { result = writeUserData(tx, request, seconds); });
    return result;
}

ServiceAnswer BackendService::cloud(const ServiceRequest& request, DateTime t) {
    // Taken outside the loop, so the execution time in the answer includes earlier attempts.
    const auto started = std::chrono::steady_clock::now();
    const int64_t seconds = epochSeconds(t);
    // The player's state is read on a snapshot that waits for no write, changed by the script and written out in a
    // short write transaction. The write checks that the state is still the one that was read (a call of the same
    // player may have come in between); when it is not, the call runs again on the new state.
    for (int attempt = 1;; ++attempt) {
        std::string playerId;
        StoredAccount account;
        {
            // The snapshot ends with this block, before the script runs; what is needed later is
            // moved out of it.
            auto tx = store.Read();
            const auto session = authenticate(*tx, request.SessionToken, seconds);
            if (!session) return failure(401, "NotAuthenticated", "the session token is missing, unknown or expired");
            if (!validRequestId(request.RequestId))
                throw BadParameter("\"X-Request-Id\" must be 1 to 64 letters, digits, '-' or '_'");
            // A repeat of a finished call is answered here, without running the script again.
            if (auto stored = tx->FindAnswer(*session, request.RequestId)) return {stored->Status, stored->Body};
            auto found = tx->FindAccount(*session);
            if (!found) return failure(401, "NotAuthenticated", "the account of this session is gone");
            playerId = *session;
            account = std::move(*found);
        }

        const Json body = parseObject(request.Body);
        const auto name = body.find("FunctionName");
        if (name == body.end() || !name->is_string()) throw BadParameter("\"FunctionName\" must be a text");
        const std::string function = name->get<std::string>();
        if (!scripts.Has(function)) return failure(400, "CloudScriptNotFound", "no cloud function " + function);
        // An absent parameter reaches the script as JSON null.
        const Json parameter = body.value("FunctionParameter", Json());
        bool playerEvent = false;
        if (const auto it = body.find("GeneratePlayStreamEvent"); it != body.end()) {
            if (!it->is_boolean()) throw BadParameter("\"GeneratePlayStreamEvent\" must be true or false");
            playerEvent = it->get<bool>();
        }
        int revision = CloudScripts::REVISION;
        if (const auto it = body.find("SpecificRevision"); it != body.end()) {
            if (!it->is_number_integer()) throw BadParameter("\"SpecificRevision\" must be a whole number");
            revision = it->get<int>();
        }

        // Parsed anew on each attempt, because `Run` changes the state in place; a retry must not
        // start from a state that already holds the changes of the last attempt.
        PlayerState state = readState(account);
        ScriptOutcome outcome;
        // A wrong revision is reported like a script error, inside an answer with status 200, and
        // is saved under the request id like any other result.
        if (revision != CloudScripts::REVISION) {
            outcome.Result = nullptr;
            outcome.Error = std::make_pair(std::string("CloudScriptRevisionNotFound"),
                                           "there is no revision " + std::to_string(revision) + " of the scripts");
        } else {
            outcome = scripts.Run(function, parameter, state, t);
        }
        // A script that ends in an error leaves the stored state as it was: whatever it changed in
        // `state` is dropped.
        const std::string stateText = outcome.Error ? std::string() : ToJsonText(state);
        // Session, stored answer and account; then the state checked, written, the event and the answer.
        const int storeCalls = 3 + 2 + (outcome.Error ? 0 : 1) + (playerEvent ? 1 : 0) + 1;

        Json answer = Json::object();
        answer["FunctionName"] = function;
        answer["Revision"] = revision;
        answer["FunctionResult"] = outcome.Result;
        if (outcome.Error) {
            Json error = Json::object();
            error["Error"] = outcome.Error->first;
            error["Message"] = outcome.Error->second;
            error["StackTrace"] = "at " + function + " (revision " + std::to_string(revision) + ")";
            answer["Error"] = std::move(error);
        }
        Json logs = Json::array();
        for (const auto& statement : outcome.Logs) {
            Json line = Json::object();
            line["Level"] = statement.Level;
            line["Message"] = statement.Message;
            if (statement.Data) line["Data"] = *statement.Data;
            logs.push_back(std::move(line));
        }
        answer["Logs"] = std::move(logs);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        answer["ExecutionTimeSeconds"] = elapsed;
        answer["ProcessorTimeSeconds"] = elapsed;
        // Stands for the size of the state texts read and written: 2000 bytes read and 2100
        // written give 4100, and a failed script counts only the 2000.
        answer["MemoryConsumedBytes"] = static_cast<int64_t>(account.State.size() + stateText.size());
        // A successful call with a player event gives 3 + 2 + 1 + 1 + 1 = 8, a failed one without
        // the event 6. Earlier attempts are not added.
        answer["APIRequestsIssued"] = storeCalls;
        // The answer is complete before the write begins, which keeps the write transaction short.
        const ServiceAnswer result{200, answer.dump()};

        // The write; none when the state changed under the call.
        std::optional<ServiceAnswer> written;
        store.Write([&](IStoreTransaction& tx) {
            // A repeat of this very call may have been answered meanwhile: its answer stands.
            if (auto stored = tx.FindAnswer(playerId, request.RequestId)) {
                written = ServiceAnswer{stored->Status, stored->Body};
                return;
            }
            const auto current = tx.FindAccount(playerId);
            if (!current) {
                written = failure(401, "NotAuthenticated", "the account of this session is gone");
                return;
            }
            // The whole text is compared, and any difference leaves `written` empty, so the loop
            // starts over. This holds for a failed script too, as its error came from the old
            // state.
            if (current->State != account.State) return;
            if (!outcome.Error) tx.UpdateState(playerId, stateText);
            if (playerEvent) tx.AddPlayerEvent(playerId, function, seconds);
            // The answer is saved even when the script failed, so a repeat of the call gets the
            // same error instead of a second run.
            tx.SaveAnswer(playerId, request.RequestId, {result.Status, result.Body}, seconds);
            tx.Commit();
            written = result;
        });
        if (written) return *written;
        // Nothing was saved under the request id, so the client may repeat the call with the same
        // one.
        if (attempt >= MAX_ATTEMPTS)
            return failure(503, "Busy", "the player's state kept changing during the call; try again");
    }
}

}  // namespace brindlemark::server
