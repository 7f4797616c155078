/*
 * Replaces a file through a temporary sibling that is renamed over it, and clears leftover
 * siblings by matching their names. Both functions build on the same suffix and random length, so
 * the pattern must change for the two together.
 */
#include "engine/platform/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace brindle {
namespace {

constexpr std::string_view TEMP_SUFFIX = ".tmp-";
// mkstemp's pattern: six characters take the place of the X's.
constexpr std::size_t TEMP_RANDOM_LENGTH = 6;

std::string failure(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

}  // namespace

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path, std::string_view content) {
    std::string temp = path.string() + std::string(TEMP_SUFFIX) + std::string(TEMP_RANDOM_LENGTH, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure("cannot create a temporary file", errno);

    // Serves the steps during which fd is open; errno is copied first because close and unlink may
    // overwrite it.
    auto fail = [&](const char* step) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(step, error);
    };
    const char* data = content.data();
    std::size_t left = content.size();
    // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round offers 6.
    // Empty content skips the loop.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush to disk");
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot close", error);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot replace the file", error);
    }
    // Make the rename itself durable; a failure here leaves a correct file, so it is not reported.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

int AtomicFile::RemoveStale(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(TEMP_SUFFIX);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "save" the prefix "save.tmp-" has 9 characters, so only names of 15 match.
        if (name.size() != prefix.size() + TEMP_RANDOM_LENGTH || !name.starts_with(prefix)) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace brindle
