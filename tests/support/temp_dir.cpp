/*
 * Gives each test its own directory, fills it with files on request and deletes it on destruction.
 * Setup failures throw, while cleanup ignores errors.
 */
#include "tests/support/temp_dir.hpp"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace brindle::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern holds the real directory name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away; give it back so the tree can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a directory only on the next increment, so its permissions are
        // restored before it is opened.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    }
    // The walk yields only what lies below the root, so the root needs its own call.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view content) const {
    // The argument must be a relative path: joining an absolute one would discard the temporary
    // directory.
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::filesystem::path FixturesDir() { return std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "tests" / "fixtures"; }

}  // namespace brindle::testing
