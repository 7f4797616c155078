#include "server/embedded_backend.hpp"

#include "server/backend_server.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"

namespace brindlemark::server {

EmbeddedBackend::EmbeddedBackend(const EmbeddedBackendOptions& options)
    : data(std::make_unique<GameData>(options.AssetsDir, 0)),
      store(std::make_unique<SqlitePlayerStore>(options.DatabaseFile.string())),
      service(std::make_unique<BackendService>(*store, *data)) {
    ServerOptions serverOptions;
    // Loopback only, on any free port: nothing outside this machine reaches the player's store.
    serverOptions.Host = "127.0.0.1";
    serverOptions.Port = 0;
    serverOptions.Threads = options.Threads > 0 ? options.Threads : 1;
    serverOptions.KeepAliveSeconds = options.KeepAliveSeconds;
    server = std::make_unique<BackendServer>(*service, serverOptions);
    server->Start();
}

EmbeddedBackend::~EmbeddedBackend() {
    // The server goes first: no call may reach the service or the store once they begin to go.
    server.reset();
}

std::string EmbeddedBackend::Url() const { return server->Url(); }

}  // namespace brindlemark::server
