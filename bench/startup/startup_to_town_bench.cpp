// Start-up of the game process on the built-in offline backend, headless, from the start of the process to the
// first frame that shows the town with loading done: the login chain, the loading screen's bar run (2 s of game time
// at the headless step of 1/60 s) and its close. The process is run as a player would start it, with a fresh data
// folder each time. Target: at most 0.5 s in a release build.
#include "progression/loading_screen_behaviour.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double HEADLESS_STEP = 1.0 / 60.0;

std::filesystem::path gameExecutable() {
    // The benchmarks are built next to the game.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brindlemark";
}

// The frame that shows the town: the first frame runs the bar's first step, the bar needs LOADING_DURATION of game
// time, and the frame after it closes the screen.
int framesToTown() {
    return static_cast<int>(std::ceil(brindlemark::LoadingScreenBehaviour::LOADING_DURATION / HEADLESS_STEP)) + 2;
}

bool runGame(int frames) {
    char folder[] = "/tmp/brindlemark-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    const std::string exe = gameExecutable().string();
    const std::string frameText = std::to_string(frames);
    std::vector<std::string> args = {exe, "--headless", "--frames", frameText, "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ok = spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok;
}

void runFrames(benchmark::State& state, int frames) {
    for (auto _ : state) {
        if (!runGame(frames)) {
            state.SkipWithError("the game did not run to its end (is brindlemark built next to the benchmark?)");
            return;
        }
    }
    state.counters["frames"] = frames;
}

// Process start to the first frame: the scene, the login chain (answered at once) and the loading screen.
void BM_StartupToFirstFrame(benchmark::State& state) { runFrames(state, 1); }
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Process start to the first frame with the town shown and loading done.
void BM_StartupToTown(benchmark::State& state) { runFrames(state, framesToTown()); }
BENCHMARK(BM_StartupToTown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
