/*
 * Builds indexes over fixture and temporary folders and checks which names lead to a file. A key
 * is the path below the root in lower case, without its last extension, and lookups bring slashes
 * and case to that form but change nothing else. Find logs a warning for a missing name while
 * Contains stays silent. Names or links that lead out of the root must not give an entry.
 */
#include "engine/assets/asset_index.hpp"

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::FixturesDir;
using testing::TempDir;

class AssetIndexTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }
};

TEST_F(AssetIndexTest, LookupNormalisesSlashesAndCaseOnlyAndNeverLeavesTheRoot) {
    const AssetIndex index(FixturesDir() / "assets");
    // Both sides are made canonical before comparing, so a link somewhere above the fixtures
    // folder can't make equal files look different.
    const fs::path gate = fs::weakly_canonical(FixturesDir() / "assets" / "Sprites" / "Gate.svg");
    const std::string absoluteGate = (FixturesDir() / "assets" / "Sprites" / "Gate").string();

    struct Case {
        std::string name;
        bool found;
    };
    // Only case and backslashes are forgiven; a doubled slash, a leading space or "./" already
    // misses, even where the path would reach the file. The last name is given with its length of
    // 14, so the zero byte after the 12 matching characters is part of it and must not cut it
    // short.
    const Case cases[] = {
        {"Sprites/Gate", true},
        {"sprites/gate", true},
        {"SPRITES\\GATE", true},
        {"Sprites\\gate", true},
        {"Sprites/Gate.svg", false},  // the extension is not part of the key
        {"Sprites//Gate", false},
        {" Sprites/Gate", false},
        {"./Sprites/Gate", false},
        {"Sprites/Missing", false},
        {"", false},
        {"../outside", false},
        {"..\\outside", false},
        {"Sprites/../../outside", false},
        {"Sprites/../Sprites/Gate", false},
        {"/etc/passwd", false},
        {absoluteGate, false},
        {"C:\\Sprites\\Gate", false},
        {"c:Sprites/Gate", false},
        {std::string("Sprites/Gate\0x", 14), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name '" + c.name + "'");
        const auto entry = index.Find(c.name);
        ASSERT_EQ(entry.has_value(), c.found);
        EXPECT_EQ(index.Contains(c.name), c.found);
        if (entry) {
            EXPECT_EQ(fs::weakly_canonical(entry->path), gate);
            EXPECT_EQ(entry->extension, ".svg");
        }
    }
}

TEST_F(AssetIndexTest, AMissingNameIsLoggedOnceAsAWarningAndContainsNeverLogs) {
    const AssetIndex index(FixturesDir() / "assets");
    LogCapture log;
    EXPECT_FALSE(index.Contains("Sprites/Nope"));
    EXPECT_EQ(log.Lines().size(), 0u);

    // Repeats both lookups three times, yet each name may appear in the log just once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(index.Find("Sprites/Nope"));
        EXPECT_FALSE(index.Find("../outside"));
    }
    EXPECT_EQ(log.Count("Sprites/Nope"), 1);
    EXPECT_EQ(log.Count("../outside"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprites/Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "../outside"));
}

TEST_F(AssetIndexTest, KeysAreLowerCaseRelativePathsWithoutExtension) {
    TempDir dir;
    dir.Write("assets/Balance/Enemies.json", "{}");
    dir.Write("assets/Prefabs/Battle/Squad.Melee.json", "{}");  // only the last extension goes
    dir.Write("assets/Sound/README", "no extension");
    dir.Write("assets/.hidden.json", "{}");
    dir.Write("assets/.git/config", "");
    const AssetIndex index(dir.Path() / "assets");

    // Five files give three keys: the hidden file and the content of the hidden folder are
    // skipped. Keys come back sorted, and "Squad.Melee.json" keeps its inner dot.
    EXPECT_EQ(index.Keys(),
              (std::vector<std::string>{"balance/enemies", "prefabs/battle/squad.melee", "sound/readme"}));
    EXPECT_EQ(index.KeysUnder("Prefabs/"), std::vector<std::string>{"prefabs/battle/squad.melee"});
    EXPECT_EQ(index.Find("Sound/README")->extension, "");
    EXPECT_EQ(index.Size(), 3u);
}

TEST_F(AssetIndexTest, SameKeyWithSeveralExtensionsFollowsTheWantedList) {
    TempDir dir;
    dir.Write("assets/Sprites/Gate.svg", "<svg/>");
    dir.Write("assets/Sprites/Gate.PNG", "png");
    const AssetIndex index(dir.Path() / "assets");

    struct Case {
        std::initializer_list<std::string_view> wanted;
        std::string extension;  // empty: not found
    };
    // The order of the wanted list decides, not the order of the extensions: {"SVG", ".png"} picks
    // ".svg" although ".png" sorts first. Case and the leading dot don't matter, and a list
    // without a match finds nothing.
    const Case cases[] = {
        {{}, ".png"},  // no list: the extension that sorts first
        {{".svg"}, ".svg"}, {{"SVG", ".png"}, ".svg"}, {{".jpg", "png"}, ".png"}, {{".jpg"}, ""},
    };
    for (const Case& c : cases) {
        const auto entry = index.Find("sprites/gate", c.wanted);
        EXPECT_EQ(entry ? entry->extension : "", c.extension);
        EXPECT_EQ(index.Contains("sprites/gate", c.wanted), !c.extension.empty());
    }
    EXPECT_EQ(index.FindAll("Sprites/Gate").size(), 2u);
    // The index counts keys, not files: two files share the one key.
    EXPECT_EQ(index.Size(), 1u);
}

TEST_F(AssetIndexTest, LinksLeadingOutOfTheRootAreLeftOut) {
    TempDir dir;
    const fs::path secret = dir.Write("secret.txt", "secret");
    const fs::path inside = dir.Write("assets/Data/Real.txt", "real");
    fs::create_symlink(secret, dir.Path() / "assets" / "Data" / "Secret.txt");
    fs::create_symlink(inside, dir.Path() / "assets" / "Data" / "Alias.txt");
    // This link points to the parent of the root, so following it would bring in outside files and
    // lead back into the root again.
    fs::create_directory_symlink(dir.Path(), dir.Path() / "assets" / "Up");
    const AssetIndex index(dir.Path() / "assets");

    EXPECT_FALSE(index.Contains("Data/Secret"));
    // A link whose target lies inside the root is kept as an entry of its own.
    EXPECT_TRUE(index.Contains("Data/Alias"));
    EXPECT_TRUE(index.Contains("Data/Real"));
    EXPECT_TRUE(index.KeysUnder("up/").empty());
}

TEST_F(AssetIndexTest, AMissingRootGivesAnEmptyIndexAndAnError) {
    LogCapture log;
    const AssetIndex index(FixturesDir() / "no-such-folder");
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-folder"));
    // An index made without a root can still be asked and finds nothing.
    EXPECT_FALSE(AssetIndex().Find("anything"));
}

TEST_F(AssetIndexTest, DefaultRootPrefersAnInstalledFolderNextToTheExecutable) {
    TempDir dir;
    // Without an "assets" folder beside the executable the source tree's folder is used; creating
    // one switches the answer on the next call.
    EXPECT_EQ(AssetIndex::DefaultRoot(dir.Path()), fs::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    fs::create_directory(dir.Path() / "assets");
    EXPECT_EQ(AssetIndex::DefaultRoot(dir.Path()), dir.Path() / "assets");
}

}  // namespace
}  // namespace brindle
