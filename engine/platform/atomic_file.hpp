#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

/// Whole-file replacement that never leaves a half-written file: the content goes to a new temporary file in the
/// same folder, is flushed to the disk, and then renamed over the target. On any failure the target keeps its old
/// content and the temporary file is removed; a process killed during a write leaves its temporary file, which
/// RemoveStale clears.
class AtomicFile {
public:
    /// Replaces `path` with `content`; none on success, else a description of the failure (no content in it).
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view content);

    /// Removes the temporary files that writes of `path` left behind when the process was killed in the middle
    /// (named "<file>.tmp-" and six characters); the owner of a file calls it when it opens the file, before any
    /// write of its own. Returns how many were removed; failures are ignored (the next start tries again).
    static int RemoveStale(const std::filesystem::path& path);
};

}  // namespace brindle
