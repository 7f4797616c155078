#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle {

/// A first-in first-out queue of text lines kept in a file, so that what was not yet sent survives a restart.
/// The file holds one line per entry. The queue is bounded in bytes: when an append would pass the bound, the
/// oldest lines are dropped (with a warning) so the newest stay.
class EventSpool {
public:
    /// Opens (or starts) the spool at `path`; lines already in the file are queued first.
    EventSpool(std::filesystem::path path, size_t maxBytes);

    /// Queues a line (it must not contain a line break). False when the file cannot be written; the line is then
    /// kept in memory only.
    bool Append(const std::string& line);
    /// The first `count` lines (fewer when the queue is shorter).
    std::vector<std::string> Front(size_t count) const;
    /// Removes the first `count` lines and rewrites the file.
    void DropFront(size_t count);

    size_t Size() const { return lines.size(); }
    size_t Bytes() const { return bytes; }
    const std::filesystem::path& Path() const { return path; }

private:
    bool rewrite() const;

    std::filesystem::path path;
    size_t maxBytes;
    size_t bytes = 0;
    std::deque<std::string> lines;
};

}  // namespace brindle
