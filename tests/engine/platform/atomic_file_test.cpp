/*
 * Plants the files an interrupted atomic write can leave behind, beside files that merely resemble
 * them, and checks which ones survive a clean-up. The first test calls RemoveStale directly; the
 * second expects the same result from just opening the preferences and the device id in a shared
 * folder. Both judge by the sorted names that are left.
 */
#include "engine/platform/atomic_file.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/platform/preferences.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a write killed before its rename leaves, next to files that only look alike.
void leaveInterruptedWrites(const TempDir& dir, const std::string& file) {
    // These two must go: exactly six characters follow ".tmp-", and the content plays no part, so
    // the empty file counts as well.
    dir.Write(file + ".tmp-a1B2c3", "half");
    dir.Write(file + ".tmp-zzzzzz", "");
    // Five and eight characters after ".tmp-", and a six-character ending on another target's
    // name, must all stay.
    dir.Write(file + ".tmp-short", "kept");
    dir.Write(file + ".tmp-toolong1", "kept");
    dir.Write("other.json.tmp-a1B2c3", "kept");
}

TEST(AtomicFileTest, RemoveStaleTakesOnlyTheTemporaryFilesOfItsTarget) {
    TempDir dir;
    leaveInterruptedWrites(dir, "prefs.json");
    // The word "folder" has six characters too, so only being a directory saves this entry.
    fs::create_directory(dir.Path() / "prefs.json.tmp-folder");
    EXPECT_EQ(AtomicFile::RemoveStale(dir.Path() / "prefs.json"), 2);
    EXPECT_EQ(namesIn(dir.Path()), (std::vector<std::string>{"other.json.tmp-a1B2c3", "prefs.json.tmp-folder",
                                                             "prefs.json.tmp-short", "prefs.json.tmp-toolong1"}));
    EXPECT_EQ(AtomicFile::RemoveStale(dir.Path() / "absent" / "prefs.json"), 0);  // no folder: nothing to do
}

TEST(AtomicFileTest, TheOwnersOfAtomicFilesClearTheirLeftoversAtOpening) {
    Log::SetConsoleEnabled(false);
    TempDir dir;
    leaveInterruptedWrites(dir, Preferences::FILE_NAME);
    leaveInterruptedWrites(dir, DeviceId::FILE_NAME);
    Preferences prefs(dir.Path() / Preferences::FILE_NAME);
    DeviceId::LoadOrCreate(dir.Path());
    Log::SetConsoleEnabled(true);
    // A bare prefs.json is not among the accepted names: opening preferences without saving must
    // not create the file.
    for (const std::string& name : namesIn(dir.Path())) {
        EXPECT_TRUE(name.ends_with(".tmp-short") || name.ends_with(".tmp-toolong1") || name.starts_with("other.") ||
                    name == DeviceId::FILE_NAME)
            << name;
    }
}

}  // namespace
}  // namespace brindle
