/*
 * Replays stored inputs through the reader of each fuzz target, which makes them an ordinary
 * regression test. For each target it gathers the files of two folder trees and hands over their
 * bytes; afterwards it walks both trees the other way, to find folders that no target claims.
 * Folder names and target names must therefore agree.
 */
#include "tests/support/fuzz_targets.hpp"

#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace brindle::testing {
namespace {

namespace fs = std::filesystem;

// A missing folder gives an empty list, so a target without crash inputs is fine. Directory order
// is unspecified; sorting keeps the replay order stable.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every input that once crashed a reader (tests/fixtures/fuzz/<target>/) and every seed of the fuzzers
// (fuzz/corpus/<target>/) goes through its reader again; a crash or a sanitizer report fails the run.
TEST(FuzzTargetsTest, FoundInputsAndSeedsPassEveryReader) {
    const fs::path seeds = fs::path(BRINDLEMARK_SOURCE_DIR) / "fuzz" / "corpus";
    const fs::path found = FixturesDir() / "fuzz";
    for (const std::string& target : FuzzTargets::Names()) {
        const auto seedFiles = filesIn(seeds / target);
        EXPECT_FALSE(seedFiles.empty()) << "no seeds for " << target;
        auto files = filesIn(found / target);
        files.insert(files.end(), seedFiles.begin(), seedFiles.end());
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            // The extra parentheses keep this from being read as a function declaration.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            // For an empty file data() may be null with size 0, so a target has to cope with that.
            EXPECT_TRUE(FuzzTargets::Run(target, bytes.data(), bytes.size()));
        }
    }
    // Without this pass a misspelt folder would go unplayed unnoticed. Unlike filesIn, the
    // iterator throws when its root does not exist.
    for (const fs::path& folder : {seeds, found}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(std::find(FuzzTargets::Names().begin(), FuzzTargets::Names().end(), name),
                      FuzzTargets::Names().end())
                << entry.path() << " belongs to no fuzz target";
        }
    }
}

}  // namespace
}  // namespace brindle::testing
