/*
 * Puts the backend service behind an HTTP listener. `Start` sets up the HTTP server, binds the
 * address on the caller's thread and then runs the accept loop on a thread of its own; `Stop` ends
 * that loop and joins it. Each POST is turned into a `ServiceRequest`, handled on a worker thread
 * and answered as JSON. Worker threads share the one service, so it has to bear concurrent calls.
 */
#include "server/backend_server.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace brindlemark::server {
namespace {

// A missing header or another scheme gives an empty token, which the service treats as not
// authenticated. "Bearer abc" gives "abc"; the prefix is matched with its exact case and single
// space.
std::string bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    static constexpr std::string_view PREFIX = "Bearer ";
    if (header.compare(0, PREFIX.size(), PREFIX) != 0) return {};
    return header.substr(PREFIX.size());
}

}  // namespace

BackendServer::BackendServer(BackendService& service, ServerOptions options)
    : service(service), options(std::move(options)), http(std::make_unique<httplib::Server>()) {}

BackendServer::~BackendServer() { Stop(); }

int BackendServer::Start() {
    // A second call while serving changes nothing and returns the port already bound.
    if (listener.joinable()) return port;
    const int threads = options.Threads > 0 ? options.Threads : 1;
    // The HTTP server takes ownership of the pool. The thread count is captured by value because
    // the factory runs after this method's locals may be gone.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Larger bodies are refused by the HTTP layer with 413 before they are read whole.
    http->set_payload_max_length(BackendService::MAX_BODY_BYTES);
    // Answers go out as soon as they are written: with Nagle's algorithm a header written apart from its body
    // waits for the peer's delayed acknowledgement, some 40 ms per call.
    http->set_tcp_nodelay(true);
    http->set_keep_alive_max_count(1000);
    http->set_keep_alive_timeout(options.KeepAliveSeconds);
    http->set_read_timeout(10, 0);
    http->set_write_timeout(10, 0);

    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const auto started = std::chrono::steady_clock::now();
        ServiceRequest call{request.path, request.body, bearerToken(request), request.get_header_value("X-Request-Id")};
        const ServiceAnswer answer = service.Handle(call);
        response.status = answer.Status;
        response.set_content(answer.Body, "application/json");
        // The log function is called from the worker threads, possibly from several at once.
        if (options.RequestLog) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            char line[160];
            std::snprintf(line, sizeof line, "POST %s %d %.1f ms", request.path.c_str(), answer.Status, ms);
            options.RequestLog(line);
        }
    };
    for (const char* path : {"/login", "/user-data", "/cloud"}) http->Post(path, serve);
    http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The handler also runs for error answers of the service itself, such as a 401; those have
        // a body already and must keep it.
        if (!response.body.empty()) return;
        const char* code = response.status == 413   ? "RequestTooLarge"
                           : response.status == 404 ? "NotFound"
                                                    : "BadRequest";
        response.set_content(std::string("{\"error\":\"") + code + "\",\"errorMessage\":\"HTTP " +
                                 std::to_string(response.status) + "\"}",
                             "application/json");
    });
    http->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content("{\"error\":\"InternalError\",\"errorMessage\":\"the service failed to answer\"}",
                             "application/json");
    });

    // Binding happens before the thread starts, so a failure reaches the caller as an exception
    // and the port is known on return.
    if (options.Port > 0) {
        if (!http->bind_to_port(options.Host, options.Port)) {
            throw std::runtime_error("backend server: cannot listen on " + options.Host + ":" +
                                     std::to_string(options.Port));
        }
        port = options.Port;
    } else {
        port = http->bind_to_any_port(options.Host);
        if (port <= 0) throw std::runtime_error("backend server: cannot listen on " + options.Host);
    }
    listenerEnded = false;
    listener = std::thread([this] {
        http->listen_after_bind();
        // Set once the loop has returned, so the wait below also ends when listening fails at
        // once.
        listenerEnded = true;
    });
    // A stop that comes before the listener runs would be missed: wait until it serves (or gave up).
    while (!http->is_running() && !listenerEnded) std::this_thread::yield();
    return port;
}

void BackendServer::Stop() {
    // After a join the thread is no longer joinable, so a later `Stop` or the destructor returns
    // here.
    if (!listener.joinable()) return;
    http->stop();
    listener.join();
}

std::string BackendServer::Url() const { return "http://" + options.Host + ":" + std::to_string(port); }

}  // namespace brindlemark::server
