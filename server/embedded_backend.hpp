#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace brindlemark::server {

class BackendServer;
class BackendService;
class GameData;
class SqlitePlayerStore;

/// Creation parameters of an embedded backend.
struct EmbeddedBackendOptions {
    /// The SQLite file of the players; created when missing (its folder must exist).
    std::filesystem::path DatabaseFile;
    /// The game's built-in resources, where the balance, shop and mission tables are read.
    std::filesystem::path AssetsDir;
    /// Worker threads of the loopback server. Each holds one kept-alive connection, and the game may have several
    /// calls open at once (start-up asks for shops, missions and quests together).
    int Threads = 16;
    /// How long an idle kept-alive connection is held, in seconds; the end of the backend waits up to this long
    /// for a client that still holds one.
    int KeepAliveSeconds = 2;
};

/// Our backend service run inside another program (the game's default): the player store in one SQLite file,
/// the game data from the built-in resources, and the HTTP front on a free loopback port, serving on threads of
/// its own from construction to destruction. Reached at `Url()` like a service started with brindlemark-server.
class EmbeddedBackend {
public:
    /// Opens the store and starts serving. Throws std::runtime_error naming the file or the resource when the
    /// store cannot be opened or the game data cannot be read, or when no loopback port can be bound.
    explicit EmbeddedBackend(const EmbeddedBackendOptions& options);
    /// Stops serving; committed calls are in the file.
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    /// "http://127.0.0.1:port".
    std::string Url() const;

private:
    std::unique_ptr<GameData> data;
    std::unique_ptr<SqlitePlayerStore> store;
    std::unique_ptr<BackendService> service;
    std::unique_ptr<BackendServer> server;
};

}  // namespace brindlemark::server
