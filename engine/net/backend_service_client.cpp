/*
 * Turns backend calls into JSON posts and their answers into typed results. The three public calls
 * build a body and hand it to post, which adds the headers, tracks the open request and sorts the
 * answer into a failure or a JSON object. Each call then unpacks that object, and optional fields
 * that are missing or of the wrong type keep their defaults. A successful login stores the session
 * token that post attaches from then on.
 */
#include "engine/net/backend_service_client.hpp"

namespace brindle {
namespace {

using Json = nlohmann::ordered_json;

// The failure of an answer that arrived but is not what the protocol promises.
BackendServiceFailure badAnswer(long status, const std::string& what) { return {status, "BadAnswer", what}; }

// A missing key and a value that is not a string both give the fallback, so a malformed field
// cannot raise a type error here.
std::string textOr(const Json& json, const char* key, std::string fallback = {}) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The fallback also sets the result type: 0 reads an int, 0.0 a double and 0LL a long long.
template <typename T>
T numberOr(const Json& json, const char* key, T fallback) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

BackendServiceClient::BackendServiceClient(IHttpClient& http, BackendServiceSettings settings)
    : http(http), settings(std::move(settings)) {}

BackendServiceClient::~BackendServiceClient() {
    // The answers would reach a client that is gone.
    for (const auto& [call, request] : open) http.Cancel(request);
}

// Calls done with either a failure and a null JSON value, or no failure and a JSON object, so
// callers may look up keys without checking the type again.
void BackendServiceClient::post(const std::string& path, const Json& body, const std::string& requestId,
                                std::function<void(const std::optional<BackendServiceFailure>&, const Json&)> done) {
    HttpRequest request;
    request.Url = settings.Url + path;
    request.Method = "POST";
    request.Body = body.dump();
    request.TimeoutSeconds = settings.TimeoutSeconds;
    request.Headers.push_back("Content-Type: application/json");
    // An empty request id sends no header, and the service then has no id by which to recognise a
    // repeated call.
    if (!requestId.empty()) request.Headers.push_back("X-Request-Id: " + requestId);
    if (!sessionToken.empty()) request.Headers.push_back("Authorization: Bearer " + sessionToken);
    // The handler needs a key before Send has returned the request id, so each call gets its own
    // number, counting from 1.
    const std::uint64_t call = ++lastCall;
    open[call] = http.Send(std::move(request), [this, call, done = std::move(done)](const HttpResponse& response) {
        // The request is finished, so it leaves the open calls before done runs and the destructor
        // will not cancel it.
        open.erase(call);
        // Status 0 and an empty code mark a transport failure, which Report() shows as the message
        // alone.
        if (!response.Error.empty()) {
            done(BackendServiceFailure{0, {}, response.Error}, Json());
            return;
        }
        // Parsing without exceptions turns malformed text into a discarded value, which is not an
        // object and so falls into the failure branches below.
        const Json answer = Json::parse(response.Body, nullptr, false);
        if (!response.Ok()) {
            // The service's own error form when it is there; the bare status otherwise.
            if (answer.is_object() && answer.contains("error")) {
                done(BackendServiceFailure{response.Status, textOr(answer, "error"), textOr(answer, "errorMessage")},
                     Json());
            } else {
                // An error page that is not JSON ends up here: status 502 gives the code
                // "HttpError" and the message "HTTP 502".
                done(BackendServiceFailure{response.Status, "HttpError", "HTTP " + std::to_string(response.Status)},
                     Json());
            }
            return;
        }
        if (!answer.is_object()) {
            done(badAnswer(response.Status, "the answer is not a JSON object"), Json());
            return;
        }
        done(std::nullopt, answer);
    });
}

void BackendServiceClient::LoginWithDevice(const std::string& deviceId, bool createAccount, bool getTitleData,
                                           const std::string& requestId, Callback<BackendLoginResult> callback) {
    Json body = Json::object();
    body["DeviceId"] = deviceId;
    body["CreateAccount"] = createAccount;
    body["InfoRequestParameters"] = {{"GetTitleData", getTitleData}};
    // Capturing this is valid because the destructor cancels the calls still open.
    post("/login", body, requestId, [this, callback = std::move(callback)](const auto& failure, const Json& answer) {
        BackendLoginResult result;
        if (failure) {
            callback(failure, result);
            return;
        }
        const std::string token = textOr(answer, "SessionToken");
        result.PlayerId = textOr(answer, "PlayerId");
        // Both fields are required. Without them the login fails before the token is stored, so a
        // token from an earlier login stays in use.
        if (token.empty() || result.PlayerId.empty()) {
            callback(badAnswer(200, "the login answer lacks the player id or the session token"), result);
            return;
        }
        // Stored before the callback runs, so a call made from inside the callback already carries
        // the new token.
        sessionToken = token;
        if (const auto it = answer.find("NewlyCreated"); it != answer.end() && it->is_boolean()) {
            result.NewlyCreated = it->get<bool>();
        }
        if (const auto it = answer.find("LastLoginTime"); it != answer.end() && it->is_string()) {
            result.LastLoginTime = it->get<std::string>();
        }
        if (const auto it = answer.find("TitleData"); it != answer.end() && it->is_object()) {
            std::map<std::string, std::string> title;
            for (const auto& [key, value] : it->items()) {
                // Every title-data value is a text; anything else is handed on as its JSON text.
                title[key] = value.is_string() ? value.template get<std::string>() : value.dump();
            }
            // Set only when the answer holds an object, so callers can tell absent title data from
            // an empty map.
            result.TitleData = std::move(title);
        }
        callback(std::nullopt, result);
    });
}

void BackendServiceClient::UpdateUserData(const std::map<std::string, std::optional<std::string>>& data,
                                          const std::string& requestId, Callback<bool> callback) {
    Json entries = Json::object();
    // A key without a value is sent as JSON null, which asks for its removal: a = "1" and b = none
    // become {"a":"1","b":null}.
    for (const auto& [key, value] : data) entries[key] = value ? Json(*value) : Json();
    Json body = Json::object();
    body["Data"] = std::move(entries);
    body["Permission"] = "Private";
    // The answer's content is not read; the callback's bool is true exactly when there was no
    // failure.
    post("/user-data", body, requestId,
         [callback = std::move(callback)](const auto& failure, const Json&) { callback(failure, !failure); });
}

void BackendServiceClient::ExecuteCloudScript(const BackendCloudCall& call, const std::string& requestId,
                                              Callback<BackendCloudResult> callback) {
    Json body = Json::object();
    body["FunctionName"] = call.FunctionName;
    // An absent parameter leaves the key out, while a parameter holding JSON null is sent as null.
    // The revision is left out in the same way.
    if (call.FunctionParameter) body["FunctionParameter"] = *call.FunctionParameter;
    body["GeneratePlayStreamEvent"] = call.GeneratePlayStreamEvent;
    if (call.SpecificRevision) body["SpecificRevision"] = *call.SpecificRevision;
    post("/cloud", body, requestId, [callback = std::move(callback)](const auto& failure, const Json& answer) {
        BackendCloudResult result;
        if (failure) {
            callback(failure, result);
            return;
        }
        // The lookup needs an object, which post guarantees; a missing result becomes JSON null.
        result.FunctionResult = answer.value("FunctionResult", Json());
        // A script error is not a call failure: it is placed in the result, and the callback still
        // gets no failure. Callers must check both.
        if (const auto it = answer.find("Error"); it != answer.end() && it->is_object()) {
            result.Error = BackendScriptError{textOr(*it, "Error"), textOr(*it, "Message"), textOr(*it, "StackTrace")};
        }
        if (const auto it = answer.find("Logs"); it != answer.end() && it->is_array()) {
            for (const Json& line : *it) {
                // Entries that are not objects are dropped, and the rest keep their order.
                if (!line.is_object()) continue;
                BackendScriptLog log{textOr(line, "Level"), textOr(line, "Message"), std::nullopt};
                // Null data counts as no data, so Data stays empty for it.
                if (const auto data = line.find("Data"); data != line.end() && !data->is_null()) log.Data = *data;
                result.Logs.push_back(std::move(log));
            }
        }
        // Figures that are missing or not numbers read as zero, so zero can also mean that the
        // service did not report them.
        result.Revision = numberOr(answer, "Revision", 0);
        result.ExecutionTimeSeconds = numberOr(answer, "ExecutionTimeSeconds", 0.0);
        result.ProcessorTimeSeconds = numberOr(answer, "ProcessorTimeSeconds", 0.0);
        result.MemoryConsumedBytes = numberOr(answer, "MemoryConsumedBytes", 0LL);
        result.ApiRequestsIssued = numberOr(answer, "APIRequestsIssued", 0);
        callback(std::nullopt, result);
    });
}

}  // namespace brindle
