#pragma once

#include "foundation/util/date_time.hpp"
#include "server/cloud_scripts.hpp"
#include "server/game_data.hpp"
#include "server/i_player_store.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace brindlemark::server {

/// One request as the HTTP front hands it over.
struct ServiceRequest {
    /// "/login", "/user-data" or "/cloud".
    std::string Path;
    std::string Body;
    /// The session token of the "Authorization: Bearer" header; empty when there was none. A secret.
    std::string SessionToken;
    /// The "X-Request-Id" header; empty when there was none.
    std::string RequestId;
};

/// The answer to one request: HTTP status and JSON body.
struct ServiceAnswer {
    int Status = 200;
    std::string Body;
};

/// Settings of the service.
struct ServiceOptions {
    /// The balance version the title data announces ("ProjectVersion").
    int ProjectVersion = 0;
    /// The service's clock; the system clock when empty. Tests set the time by hand.
    std::function<DateTime()> Clock;
    /// Lifetime of a session token, in seconds.
    int SessionSeconds = 24 * 60 * 60;
    /// How long a mission type waits, once its battles are used up, before it refills, in seconds.
    int MissionRefillSeconds = 60 * 60;
    /// How long answers are kept for repeated request ids, in seconds.
    int AnswerKeepSeconds = 24 * 60 * 60;
};

/// The backend service without its transport: device login, private user data and cloud functions, each call's
/// changes in one store transaction (a cloud function runs between a read of the player's state, which waits for no
/// write, and the transaction that writes it, and runs again when the state changed in between). A call with a request
/// id that was answered before gets the stored answer and changes nothing. Bad input is answered with a 4xx status and
/// a JSON error
/// {"error", "errorMessage"} and changes nothing. Device ids and tokens are kept only as keys derived from them, and
/// the service writes no log of its own. Thread-safe: the store serialises the write transactions.
class BackendService {
public:
    /// Keeps references to the store and the game data, which must outlive the service.
    BackendService(IPlayerStore& store, const GameData& data, ServiceOptions options = {});

    ServiceAnswer Handle(const ServiceRequest& request);

    /// The largest request body the service reads, in bytes.
    static constexpr std::size_t MAX_BODY_BYTES = 256 * 1024;
    /// How often a cloud call runs again when calls of the same player keep changing its state under it, before
    /// it is answered 503 "Busy".
    static constexpr int MAX_ATTEMPTS = 8;

private:
    ServiceAnswer login(const ServiceRequest& request, DateTime now);
    ServiceAnswer userData(const ServiceRequest& request, DateTime now);
    ServiceAnswer cloud(const ServiceRequest& request, DateTime now);
    DateTime now() const;

    IPlayerStore& store;
    const GameData& data;
    ServiceOptions options;
    CloudScripts scripts;
};

}  // namespace brindlemark::server
