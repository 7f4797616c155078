// The backend service under load: 100 simulated players on loopback, each logging in and then looping a finished
// battle, a defender upgrade and a camp-shop purchase, through the game's own platform client (libcurl, polled).
// Reports requests per second and the 99th-percentile latency. Target in a release build: at least 2,000 requests
// per second with p99 under 20 ms.
#include "engine/core/log.hpp"
#include "engine/net/backend_service_client.hpp"
#include "engine/net/curl_http_client.hpp"
#include "server/backend_server.hpp"
#include "server/backend_service.hpp"
#include "server/game_data.hpp"
#include "server/sqlite_player_store.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace brindlemark::server;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

constexpr int PLAYERS = 100;

// One player: logs in, then cycles through its three calls until it has made its share.
struct Player {
    std::unique_ptr<brindle::BackendServiceClient> client;
    int step = 0;
    int requests = 0;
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

void BM_BackendServicePlayers(benchmark::State& state) {
    brindle::Log::SetConsoleEnabled(false);
    const int callsPerPlayer = static_cast<int>(state.range(0));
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
        options.Threads = PLAYERS + 8;
        BackendServer server(service, options);
        server.Start();
        brindle::CurlHttpClient http;
        std::vector<Player> players(PLAYERS);
        std::vector<double> latencies;
        latencies.reserve(static_cast<size_t>(PLAYERS * (callsPerPlayer + 1)));
        int failures = 0;
        state.ResumeTiming();

        const auto started = Clock::now();
        std::function<void(Player&)> next = [&](Player& player) {
            if (player.requests >= callsPerPlayer) return;
            const auto sent = Clock::now();
            player.client->ExecuteCloudScript(
                nextCall(player.step++), "r" + std::to_string(player.requests++),
                [&, sent](const auto& failure, const brindle::BackendCloudResult&) {
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (failure && failures++ < 3) std::fprintf(stderr, "failed: %s\n", failure->Report().c_str());
                    next(player);
                });
        };
        // Players arrive one after another (each logs in once the one before is in), as they would; a burst of
        // a hundred connections at once would only measure the listen queue.
        std::function<void(int)> arrive = [&](int i) {
            if (i >= PLAYERS) return;
            Player& player = players[static_cast<size_t>(i)];
            player.client = std::make_unique<brindle::BackendServiceClient>(
                http, brindle::BackendServiceSettings{server.Url(), 15});
            const auto sent = Clock::now();
            player.client->LoginWithDevice(
                "bench-device-" + std::to_string(i), true, false, "login",
                [&, i, sent](const auto& failure, const brindle::BackendLoginResult&) {
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (failure && failures++ < 3) std::fprintf(stderr, "failed: %s\n", failure->Report().c_str());
                    arrive(i + 1);
                    next(players[static_cast<size_t>(i)]);
                });
        };
        arrive(0);
        while (http.Pending() > 0) http.Poll();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

        state.PauseTiming();
        server.Stop();
        std::sort(latencies.begin(), latencies.end());
        const size_t p99 = std::min(latencies.size() - 1, latencies.size() * 99 / 100);
        state.counters["requests"] = static_cast<double>(latencies.size());
        state.counters["requests_per_second"] = static_cast<double>(latencies.size()) / seconds;
        state.counters["p99_ms"] = latencies[p99];
        state.counters["failures"] = failures;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BackendServicePlayers)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
