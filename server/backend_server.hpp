#pragma once

#include "server/backend_service.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace brindlemark::server {

/// Settings of the HTTP front.
struct ServerOptions {
    /// The address to listen on; loopback unless the service is meant to be reached from elsewhere.
    std::string Host = "127.0.0.1";
    /// The port; 0 takes any free port (see `Port()`).
    int Port = 0;
    /// Worker threads; each serves one connection at a time.
    int Threads = 64;
    /// How long an idle kept-alive connection is held open, in seconds; `Stop` waits for idle connections up to
    /// this long.
    int KeepAliveSeconds = 5;
    /// Receives one line per answered request (method, path, status, milliseconds): never bodies, headers,
    /// tokens or device ids. None: no request log.
    std::function<void(const std::string&)> RequestLog;
};

/// The backend service over HTTP (cpp-httplib): POST /login, /user-data and /cloud, JSON in and out. Serves on
/// threads of its own from `Start` to `Stop`; it shares nothing with its owner but the service it is given, so a
/// game that runs it in-process keeps its own single thread.
class BackendServer {
public:
    /// Keeps a reference to the service, which must outlive the server.
    BackendServer(BackendService& service, ServerOptions options = {});
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /// Binds the address and starts serving; returns the bound port. Throws std::runtime_error when the address
    /// cannot be bound.
    int Start();
    /// Stops serving and waits for the worker threads; safe to call twice.
    void Stop();
    /// The bound port; 0 before `Start`.
    int Port() const { return port; }
    /// "http://host:port".
    std::string Url() const;

private:
    BackendService& service;
    ServerOptions options;
    std::unique_ptr<httplib::Server> http;
    std::thread listener;
    std::atomic<bool> listenerEnded{false};
    int port = 0;
};

}  // namespace brindlemark::server
