#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace brindle::testing {

/// A program started by a test, its standard output read through a pipe (standard error goes to the test's).
/// Killed with SIGKILL and reaped when this goes away while it still runs.
class ChildProcess {
public:
    /// Starts `arguments[0]` with the rest as its arguments and `environment` ("NAME=value") added to the test's.
    /// Throws std::runtime_error when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of its output, waiting up to `timeout`; none at the end of its output or when the time is up.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    /// Sends a signal (SIGKILL, SIGTERM, ...).
    void Signal(int signal);
    /// Waits up to `timeout` for it to end; its exit code (128 + the signal when a signal ended it), none when it
    /// still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    int pid = -1;
    int output = -1;
    std::string buffered;
    std::optional<int> exitCode;
};

}  // namespace brindle::testing
