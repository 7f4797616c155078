// brindlemark-server: the game's backend service on one SQLite file.
//
//   brindlemark-server --db FILE --port N [--host ADDRESS] [--assets DIR] [--threads N] [--quiet]

#include "server/backend_server.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

namespace {

// The handler only stores to this flag, since volatile sig_atomic_t is a type a signal handler may
// write, while printing or stopping the server there would not be allowed.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

int usage(const char* message) {
    std::fprintf(stderr,
                 "%s\nusage: brindlemark-server --db FILE --port N [--host ADDRESS] [--assets DIR] [--threads N] "
                 "[--quiet]\n",
                 message);
    return 2;
}

// Parses with strtol and demands that the text ends where the number does, so "80x" is refused.
// One range, 0 to 65535, serves both ports and thread counts; on refusal `out` keeps its old
// value.
bool readNumber(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 0 || value > 65535) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindlemark::server;
    std::string db;
    std::string assets = BRINDLEMARK_SOURCE_DIR "/assets";
    ServerOptions serverOptions;
    bool quiet = false;
    // -1 marks a port that was not given, because 0 is a value the option accepts; the check after
    // the loop relies on it.
    serverOptions.Port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // final else as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--db" && hasValue) {
            db = argv[++i];
        } else if (arg == "--port" && hasValue) {
            if (!readNumber(argv[++i], serverOptions.Port)) return usage("--port needs a number from 0 to 65535");
        } else if (arg == "--host" && hasValue) {
            serverOptions.Host = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            if (!readNumber(argv[++i], serverOptions.Threads) || serverOptions.Threads < 1)
                return usage("--threads needs a positive number");
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return usage(("unknown or incomplete option " + arg).c_str());
        }
    }
    if (db.empty() || serverOptions.Port < 0) return usage("--db and --port are required");

    try {
        const GameData data(assets, 0);
        SqlitePlayerStore store(db);
        BackendService service(store, data);
        // Declared before the server because the log callback holds a reference to it: locals are
        // destroyed in reverse order, so the server goes first, then the mutex, the service and
        // the store.
        std::mutex out;
        if (!quiet) {
            serverOptions.RequestLog = [&out](const std::string& line) {
                const std::lock_guard<std::mutex> lock(out);
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            };
        }
        BackendServer server(service, serverOptions);
        // Installed before the start, so a signal that arrives while the server is starting is
        // kept in the flag and ends the loop below at once.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // The port returned here is the one reported, as the option itself may be 0.
        const int port = server.Start();
        std::printf("brindlemark-server: serving %s on %s:%d\n", db.c_str(), serverOptions.Host.c_str(), port);
        std::fflush(stdout);
        while (!stopRequested) {
            // Signals only set the flag; the main thread looks at it a few times a second.
            struct timespec pause {
                0, 200 * 1000 * 1000
            };
            // A signal handled on this thread cuts the sleep short; one handled on another thread
            // is noticed after at most about 200 milliseconds.
            nanosleep(&pause, nullptr);
        }
        server.Stop();
        std::printf("brindlemark-server: stopped\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brindlemark-server: %s\n", error.what());
        // Failures at run time exit with 1, wrong usage with 2.
        return 1;
    }
    return 0;
}
