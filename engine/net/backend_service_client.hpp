#pragma once

#include "engine/net/http_client.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

/// Where the backend service is and how long a call may take.
struct BackendServiceSettings {
    /// Base URL of the service, "http://127.0.0.1:8080"; the calls go to its paths /login, /user-data, /cloud.
    std::string Url;
    /// Whole-call time limit in seconds.
    long TimeoutSeconds = 15;
};

/// A failed call: no answer (transport), or an answer with an error status.
struct BackendServiceFailure {
    /// HTTP status; 0 when no answer arrived.
    long Status = 0;
    /// The service's error code ("NotAuthenticated", ...), empty for a transport failure.
    std::string Code;
    /// The service's message, or the transport's.
    std::string Message;

    /// The error report for logs and callers: "Code: Message", or the transport's message alone.
    std::string Report() const { return Code.empty() ? Message : Code + ": " + Message; }
};

/// The answer to a device login.
struct BackendLoginResult {
    /// The service's player id.
    std::string PlayerId;
    /// True when this login created the account.
    bool NewlyCreated = false;
    /// The previous login as UTC ISO 8601 text; none on the first.
    std::optional<std::string> LastLoginTime;
    /// The title data, when it was asked for and the answer carries it.
    std::optional<std::map<std::string, std::string>> TitleData;
};

/// One cloud-function call.
struct BackendCloudCall {
    std::string FunctionName;
    /// The function's parameter; none: the call has none.
    std::optional<nlohmann::ordered_json> FunctionParameter;
    /// Ask the service to record the call in the player's event history.
    bool GeneratePlayStreamEvent = false;
    /// The script revision to run; none: the service's current one.
    std::optional<int> SpecificRevision;
};

/// An error raised inside a cloud function (the call itself succeeded).
struct BackendScriptError {
    std::string Name;
    std::string Message;
    std::string StackTrace;
};

/// One log statement of a cloud function.
struct BackendScriptLog {
    std::string Level;
    std::string Message;
    /// Data attached to the statement, when there was any.
    std::optional<nlohmann::ordered_json> Data;
};

/// The answer to a cloud-function call.
struct BackendCloudResult {
    /// The function's result; null when it returned none.
    nlohmann::ordered_json FunctionResult;
    /// Set when the function raised an error.
    std::optional<BackendScriptError> Error;
    /// The function's log statements, in order.
    std::vector<BackendScriptLog> Logs;
    /// The revision that ran.
    int Revision = 0;
    /// Seconds the service spent on the call.
    double ExecutionTimeSeconds = 0;
    /// Processor seconds of the script.
    double ProcessorTimeSeconds = 0;
    /// Memory the script used, in bytes.
    long long MemoryConsumedBytes = 0;
    /// Requests the script made to the service's storage.
    int ApiRequestsIssued = 0;
};

/// The game's client of our backend service (the protocol of server/PROTOCOL.md): device login with the title
/// data, private user-data writes and cloud-function calls, over a polled `IHttpClient` (no threads of its own).
/// The login's session token goes with every later call; every call carries a request id, which the caller
/// repeats when it repeats a call, so that the service applies it once. Callbacks run inside the HTTP client's
/// `Poll`, exactly once per call. The device id and the token are never logged.
class BackendServiceClient {
public:
    template <typename T>
    using Callback = std::function<void(const std::optional<BackendServiceFailure>& failure, const T& result)>;

    /// `http` must outlive the client. Calls still open when the client goes are cancelled: their callbacks never
    /// run.
    BackendServiceClient(IHttpClient& http, BackendServiceSettings settings);
    ~BackendServiceClient();
    BackendServiceClient(const BackendServiceClient&) = delete;
    BackendServiceClient& operator=(const BackendServiceClient&) = delete;

    /// Logs in with the device's identifier; with `createAccount` the account is made when it does not exist. On
    /// success the session token is kept for the later calls.
    void LoginWithDevice(const std::string& deviceId, bool createAccount, bool getTitleData,
                         const std::string& requestId, Callback<BackendLoginResult> callback);
    /// Writes private user data: key to text (none removes the key).
    void UpdateUserData(const std::map<std::string, std::optional<std::string>>& data, const std::string& requestId,
                        Callback<bool> callback);
    /// Runs a cloud function.
    void ExecuteCloudScript(const BackendCloudCall& call, const std::string& requestId,
                            Callback<BackendCloudResult> callback);

    /// Whether a login succeeded (a session token is held).
    bool LoggedIn() const { return !sessionToken.empty(); }

private:
    void post(const std::string& path, const nlohmann::ordered_json& body, const std::string& requestId,
              std::function<void(const std::optional<BackendServiceFailure>&, const nlohmann::ordered_json&)> done);

    IHttpClient& http;
    BackendServiceSettings settings;
    std::string sessionToken;
    /// The HTTP requests of the calls still open, by the client's own number of the call.
    std::map<std::uint64_t, IHttpClient::RequestId> open;
    std::uint64_t lastCall = 0;
};

}  // namespace brindle
