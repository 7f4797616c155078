// The committed battle content is what tools/battle_content makes from the tables: a template or figure edited by
// hand, or a table changed without running the tool, fails here with the files that differ.
#include "tools/battle_content/battle_content.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace brindlemark::content {
namespace {

TEST(BattleContentTest, CommittedFilesAreWhatTheToolMakes) {
    const std::filesystem::path assets = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    const Files files = Generate(assets);
    std::string faults;
    for (const auto& [relative, text] : files) {
        std::ifstream in(assets / relative, std::ios::binary);
        const std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (current != text) faults += "  " + relative + (in ? " differs\n" : " is missing\n");
    }
    EXPECT_TRUE(faults.empty()) << "run `build/dev/battle_content assets` and commit:\n" << faults;
}

TEST(BattleContentTest, EveryEnemyOfEveryMissionHasItsTemplate) {
    const std::filesystem::path assets = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    const Files files = Generate(assets);
    EXPECT_TRUE(files.contains("Prefabs/enemies/Human/Level_1/Melee_swordsman.json"));
    EXPECT_TRUE(files.contains("Prefabs/enemies/Human/Level_15/Chargable_battering-ram.json"));
    EXPECT_TRUE(files.contains("Prefabs/defenders/bowman.json"));
    EXPECT_TRUE(files.contains("Prefabs/bullets/Bomb.json"));
    EXPECT_TRUE(files.contains("Prefabs/bullets/Effects/effects-arrow.json"));
}

}  // namespace
}  // namespace brindlemark::content
