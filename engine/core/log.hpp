#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// Severity of a log line.
enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

/// The engine's debug log. Lines go to every listener (the on-screen log, tests) and to the standard-output sink,
/// which prints lines at or above its level. Secrets (device id, keys, tokens) must never be passed here.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Adds a listener that receives every line; returns its id for RemoveListener.
    static int AddListener(Listener listener);
    /// Removes a listener; unknown ids are ignored. Safe to call from inside a listener.
    static void RemoveListener(int id);

    /// The lowest level that the standard-output sink prints (default: Debug).
    static void SetConsoleLevel(LogLevel level);
    /// Switches the standard-output sink on or off (tests switch it off to keep their output short).
    static void SetConsoleEnabled(bool enabled);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& listeners();
};

/// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    /// True when some line at the level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// Number of lines that contain the fragment, at any level.
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    int id;
    std::vector<Line> lines;
};

}  // namespace brindle
