/*
 * Keeps a byte-bounded queue of lines in memory and mirrors it in a file. The constructor loads
 * the file; Append normally adds one line at its end, while removals from the front go through
 * rewrite, which writes the whole queue anew. The count in bytes includes a line break per line,
 * so code that changes lines must adjust it as well.
 */
#include "engine/net/event_spool.hpp"

#include "engine/core/log.hpp"

#include <fstream>

namespace brindle {

EventSpool::EventSpool(std::filesystem::path path_, size_t maxBytes_) : path(std::move(path_)), maxBytes(maxBytes_) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        bytes += line.size() + 1;
        lines.push_back(std::move(line));
    }
    size_t dropped = 0;
    // With maxBytes 10, three lines of 3 characters count 12, so one is dropped and 8 bytes stay.
    // A total equal to the bound is allowed.
    while (bytes > maxBytes && !lines.empty()) {
        bytes -= lines.front().size() + 1;
        lines.pop_front();
        ++dropped;
    }
    if (dropped > 0) {
        Log::Warning("Event queue " + path.filename().string() + " was over its size: dropped " +
                     std::to_string(dropped) + " oldest events");
        rewrite();
    }
}

bool EventSpool::Append(const std::string& line) {
    const size_t size = line.size() + 1;
    size_t dropped = 0;
    while (!lines.empty() && bytes + size > maxBytes) {
        bytes -= lines.front().size() + 1;
        lines.pop_front();
        ++dropped;
    }
    lines.push_back(line);
    bytes += size;
    if (dropped > 0) {
        Log::Warning("Event queue " + path.filename().string() + " is full: dropped " + std::to_string(dropped) +
                     " oldest events");
        // The rewrite already contains the new line, so nothing is appended after it.
        return rewrite();
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
    // Flushing pushes buffered data out now, so that a write error shows in the stream state
    // returned below.
    out.flush();
    return static_cast<bool>(out);
}

std::vector<std::string> EventSpool::Front(size_t count) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < count && i < lines.size(); ++i) out.push_back(lines[i]);
    return out;
}

void EventSpool::DropFront(size_t count) {
    for (size_t i = 0; i < count && !lines.empty(); ++i) {
        bytes -= lines.front().size() + 1;
        lines.pop_front();
    }
    // When the rewrite fails, the lines are gone from memory but stay in the file until a later
    // rewrite succeeds.
    if (!rewrite()) Log::Warning("Event queue " + path.filename().string() + " could not be rewritten");
}

bool EventSpool::rewrite() const {
    // Temporary file then rename, so a failed write leaves the old queue whole.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& line : lines) out << line << '\n';
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now, as some platforms refuse to rename an open
    // file.
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace brindle
