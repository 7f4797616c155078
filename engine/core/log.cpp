/*
 * Sends each log line to the console, if its filter lets it through, and then to every registered
 * listener. The console settings, the id counter and the listener list are shared by the whole
 * process. LogCapture is itself a listener that stores lines between its construction and
 * destruction.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace brindle {
namespace {

LogLevel consoleLevel = LogLevel::Debug;
bool consoleEnabled = true;
int nextListenerId = 1;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

// A local static is built on first use, so code that logs during static initialisation finds a
// ready list.
std::vector<Log::Entry>& Log::listeners() {
    static std::vector<Entry> all;
    return all;
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string text(message);
    // Relies on the enum running from least to most severe. The filter affects just the console;
    // listeners get every level.
    if (consoleEnabled && level >= consoleLevel) {
        std::FILE* out = level == LogLevel::Debug ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", levelName(level), text.c_str());
    }
    // A listener may add or remove listeners: deliver over a copy.
    const std::vector<Entry> current = listeners();
    for (const Entry& entry : current) entry.listener(level, text);
}

int Log::AddListener(Listener listener) {
    const int id = nextListenerId++;
    listeners().push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id) {
    auto& all = listeners();
    std::erase_if(all, [id](const Entry& e) { return e.id == id; });
}

void Log::SetConsoleLevel(LogLevel level) { consoleLevel = level; }

void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

LogCapture::LogCapture() {
    id = Log::AddListener([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

// The listener holds this object's address, so it must be gone from the list before the lines are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveListener(id); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const Line& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace brindle
