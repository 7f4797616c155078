// The backend service under load: 100 simulated players on loopback, each logging in and then looping a finished
// battle, a defender upgrade and a camp-shop purchase, through the game's own platform client (libcurl, polled).
// Reports requests per second and the 99th-percentile latency. Target in a release build: at least 2,000 requests
// per second with p99 under 20 ms.
//
// The players are driven by one or four client threads, each with a polled client of its own that waits for its
// sockets between polls instead of spinning: a spinning client takes a core from the service it measures.
#include "engine/core/log.hpp"
#include "engine/net/backend_service_client.hpp"
#include "engine/net/curl_http_client.hpp"
#include "server/backend_server.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace brindlemark::server;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

constexpr int PLAYERS = 100;

// One player: logs in, then loops through its three calls.
struct Player {
    std::unique_ptr<brindle::BackendServiceClient> client;
    int number = 0;
    int step = 0;
    /// Calls measured so far.
    int measuredCalls = 0;
};

brindle::BackendCloudCall nextCall(int step) {
    switch (step % 3) {
        case 0:
            return {"MissionFinished", Json(R"({"MissionId":1,"Won":true,"DeadUnitsPower":78})"), true, 774};
        case 1:
            return {"Upgrade", Json{{"Kind", "bowman"}, {"Catalog", "Defender"}}, true, 774};
        default:
            return {"Purchase",
                    Json{{"Catalog", "Defenders"},
                         {"Kind", "bowman"},
                         {"Id", ""},
                         {"Cost", Json::object()},
                         {"UnlockLevel", 1}},
                    true, 774};
    }
}

// What the client threads share: how many players are in, and when the last one came.
struct Run {
    std::string url;
    int callsPerPlayer = 0;
    /// Whether only the calls sent once every player is in are measured (players that are in keep playing until
    /// then); otherwise every login and call is, from the first login on.
    bool steady = false;
    std::atomic<int> playersIn{0};
    std::atomic<bool> allIn{false};
    Clock::time_point allInAt{};
};

// The players of one client thread and what it measured.
struct ClientThread {
    std::unique_ptr<brindle::CurlHttpClient> http;
    std::vector<Player> players;
    std::vector<double> latencies;
    std::vector<double> logins;
    int failures = 0;

    void run(Run& shared) {
        const auto failed = [this](const auto& failure) {
            if (failure && failures++ < 3) std::fprintf(stderr, "failed: %s\n", failure->Report().c_str());
        };
        std::function<void(Player&)> next = [&](Player& player) {
            const bool measured = !shared.steady || shared.allIn.load();
            if (measured && player.measuredCalls++ >= shared.callsPerPlayer) return;
            const auto sent = Clock::now();
            player.client->ExecuteCloudScript(
                nextCall(player.step), "r" + std::to_string(player.step),
                [&, sent, measured](const auto& failure, const brindle::BackendCloudResult&) {
                    if (measured)
                        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    failed(failure);
                    next(player);
                });
            ++player.step;
        };
        // Players arrive one after another (each logs in once the one before is in), as they would, and start
        // playing at once; a burst of a hundred connections at once would only measure the listen queue.
        std::function<void(size_t)> arrive = [&](size_t i) {
            if (i >= players.size()) return;
            Player& player = players[i];
            player.client =
                std::make_unique<brindle::BackendServiceClient>(*http, brindle::BackendServiceSettings{shared.url, 15});
            const auto sent = Clock::now();
            player.client->LoginWithDevice(
                "bench-device-" + std::to_string(player.number), true, false, "login",
                [&, i, sent](const auto& failure, const brindle::BackendLoginResult&) {
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                    logins.push_back(ms);
                    if (!shared.steady) latencies.push_back(ms);
                    failed(failure);
                    if (++shared.playersIn == PLAYERS) {
                        shared.allInAt = Clock::now();
                        shared.allIn = true;
                    }
                    arrive(i + 1);
                    next(players[i]);
                });
        };
        arrive(0);
        while (http->Pending() > 0) {
            http->Poll();
            http->Wait(100);
        }
        // The clients go before the polled client they use, on the thread that used them.
        players.clear();
    }
};

std::vector<double> sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

double percentile(const std::vector<double>& values, int percent) {
    if (values.empty()) return 0;
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

void BM_BackendServicePlayers(benchmark::State& state) {
    brindle::Log::SetConsoleEnabled(false);
    const int callsPerPlayer = static_cast<int>(state.range(0));
    const int threadCount = static_cast<int>(state.range(1));
    const bool steady = state.range(2) != 0;
    const auto folder = std::filesystem::temp_directory_path() / "brindlemark-backend-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const GameData data(BRINDLEMARK_SOURCE_DIR "/assets", 0);

    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / "players.db");
        SqlitePlayerStore store((folder / "players.db").string());
        BackendService service(store, data);
        ServerOptions options;
        // A worker serves one kept-alive connection at a time: one for each player, a few to spare.
        options.Threads = PLAYERS + 8;
        BackendServer server(service, options);
        server.Start();
        // The polled clients are made here, one after another: libcurl's global set-up is not for threads.
        std::vector<ClientThread> clients(static_cast<size_t>(threadCount));
        for (size_t c = 0; c < clients.size(); ++c) {
            clients[c].http = std::make_unique<brindle::CurlHttpClient>();
            for (int p = static_cast<int>(c); p < PLAYERS; p += threadCount)
                clients[c].players.emplace_back().number = p;
            clients[c].latencies.reserve(clients[c].players.size() * static_cast<size_t>(callsPerPlayer));
        }
        Run shared;
        shared.url = server.Url();
        shared.callsPerPlayer = callsPerPlayer;
        shared.steady = steady;
        state.ResumeTiming();

        const auto started = Clock::now();
        std::vector<std::thread> threads;
        for (auto& client : clients) threads.emplace_back([&client, &shared] { client.run(shared); });
        for (auto& thread : threads) thread.join();
        const double seconds =
            std::chrono::duration<double>(Clock::now() - (steady ? shared.allInAt : started)).count();

        state.PauseTiming();
        server.Stop();
        std::vector<double> latencies;
        std::vector<double> logins;
        int failures = 0;
        for (auto& client : clients) {
            latencies.insert(latencies.end(), client.latencies.begin(), client.latencies.end());
            logins.insert(logins.end(), client.logins.begin(), client.logins.end());
            failures += client.failures;
        }
        clients.clear();
        latencies = sorted(std::move(latencies));
        logins = sorted(std::move(logins));
        state.counters["requests"] = static_cast<double>(latencies.size());
        state.counters["requests_per_second"] = static_cast<double>(latencies.size()) / seconds;
        state.counters["p50_ms"] = percentile(latencies, 50);
        state.counters["p99_ms"] = percentile(latencies, 99);
        state.counters["max_ms"] = latencies.empty() ? 0 : latencies.back();
        state.counters["login_p99_ms"] = percentile(logins, 99);
        state.counters["failures"] = failures;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
// Arguments: calls per player; client threads; 0 to measure the whole run from the first login (players arrive
// over it, so fewer than a hundred play at once for much of it), 1 to measure only once all hundred play.
BENCHMARK(BM_BackendServicePlayers)
    ->ArgNames({"calls", "threads", "steady"})
    ->Args({30, 1, 0})
    ->Args({30, 4, 0})
    ->Args({30, 4, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
