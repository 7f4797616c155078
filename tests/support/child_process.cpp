/*
 * Runs a program under a test's control with POSIX spawn, pipe, poll and wait calls. The
 * constructor starts it and keeps the read end of a pipe fed by its standard output, and ReadLine
 * cuts the bytes that arrive into lines, holding any surplus for the next call. Wait stores the
 * exit code once the child is reaped, and that stored code tells Signal, Wait and the destructor
 * that the pid is no longer theirs to use.
 */
#include "tests/support/child_process.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace brindle::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    if (arguments.empty()) throw std::runtime_error("child process: no program");
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on standard
    // output does not carry the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("child process: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // The program is taken as a path, with no search through PATH, and a failure comes back as the
    // return value, not in errno.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the pipe would never report end of output after the
    // child exits.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("child process: cannot start " + arguments[0] + ": " + std::strerror(failed));
    }
    output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    if (!exitCode && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output >= 0) close(output);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Buffered text comes before the deadline check, so a line already received is returned
        // even with a zero timeout.
        if (const auto end = buffered.find('\n'); end != std::string::npos) {
            std::string line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{output, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // again.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(output, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        buffered.append(chunk, static_cast<size_t>(got));
    }
}

void ChildProcess::Signal(int signal) {
    // After reaping, the system may give the pid to another process, so nothing is sent then.
    if (!exitCode && pid > 0) kill(pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // A child can be reaped once, so later calls answer from the stored code.
    if (exitCode) return exitCode;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // Polling the child's state with a deadline: there is no descriptor to wait on.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace brindle::testing
