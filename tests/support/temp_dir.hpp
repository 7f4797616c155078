#pragma once

#include <filesystem>
#include <string_view>

namespace brindle::testing {

/// A fresh directory under the system's temporary folder, removed with everything in it when this goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    /// Writes a file (creating its folders) and returns its full path.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const;

private:
    std::filesystem::path path;
};

/// The folder of small test data files in the source tree (tests/fixtures).
std::filesystem::path FixturesDir();

}  // namespace brindle::testing
