/*
 * Checks that preferences survive a save and a reload, and that neither a damaged file nor a
 * failed save loses data. Most tests write through one Preferences object or straight to disk,
 * then open the same path again and compare values, file bytes, folder contents and captured
 * warnings. Damaged files are made by small functions, one per case. Failed saves are provoked
 * with a file size limit and with a folder that cannot be written to.
 */
#include "engine/platform/preferences.hpp"

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads in binary so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own folder and a preferences path inside it, with console logging off while
// the test runs.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Must stay declared before file, whose initialiser uses it: members are initialised in the
    // order of their declaration.
    TempDir dir;
    fs::path file = dir.Path() / Preferences::FILE_NAME;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndKeepTheirTypes) {
    {
        Preferences prefs(file);
        prefs.SetInt("FinishedBattleNumber", 5);
        // The lowest int. It is written as a subtraction because 2147483648 does not fit an int,
        // so its negation would not be an int constant.
        prefs.SetInt("Negative", -2147483647 - 1);
        // 0.1f has no exact binary form, and the test compares with ==, so the saved text must
        // carry enough digits to give back the same float.
        prefs.SetFloat("PlaySeconds", 0.1f);
        // A whole float has to be told apart from an int in the file as well, or it would come
        // back with the wrong type.
        prefs.SetFloat("Whole", 3.0f);
        prefs.SetString("Missions", "{\"a\":[1,2]}");
        prefs.SetString("Unicode", "Крепость");
        prefs.SetString("Gone", "x");
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Save());
    }
    // The first object is gone by now, so these values can only come from the file.
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("FinishedBattleNumber"), 5);
    EXPECT_EQ(prefs.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("PlaySeconds"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(prefs.GetInt("Whole", -1), -1);  // a float is not an int
    EXPECT_EQ(prefs.GetString("Missions"), "{\"a\":[1,2]}");
    EXPECT_EQ(prefs.GetString("Unicode"), "Крепость");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetString("Gone", "none"), "none");
    EXPECT_EQ(namesIn(dir.Path()), std::vector<std::string>{"prefs.json"});  // no temporary file left
}

TEST_F(PreferencesTest, SettingReplacesAnyTypeAndDeleteAllEmpties) {
    Preferences prefs;
    prefs.SetString("Key", "text");
    prefs.SetInt("Key", 4);
    // A key holds one value of one type: once the int is set, asking for a string gives the
    // fallback.
    EXPECT_EQ(prefs.GetString("Key", "-"), "-");
    EXPECT_EQ(prefs.GetInt("Key"), 4);
    // A refused value leaves the old entry in place; the key is neither removed nor changed.
    prefs.SetFloat("Key", std::numeric_limits<float>::infinity());  // refused
    EXPECT_EQ(prefs.GetInt("Key"), 4);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Key"));
    EXPECT_TRUE(prefs.Save());  // nothing to keep in memory-only preferences
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheGameStartsEmpty) {
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> make;
    };
    // Each function puts something unusable at the path. The binary case passes the length 3
    // because its middle byte is zero and would otherwise end the string. In the number case 1e999
    // is beyond even a double, which spoils the whole file.
    const std::vector<Case> cases = {
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{\"RateGame\": 1,"; }},
        {"empty", [](const fs::path& f) { std::ofstream{f}; }},
        {"a list", [](const fs::path& f) { std::ofstream(f) << "[1, 2]"; }},
        {"binary", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("\xFF\x00\xFE", 3); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a number out of range", [](const fs::path& f) { std::ofstream(f) << R"({"FirstLaunch": 1e999})"; }},
        {"nested too deep", [](const fs::path& f) { std::ofstream(f) << "{\"A\": " << std::string(5000, '[') << "}"; }},
        {"too large",
         [](const fs::path& f) {
             // The text is valid JSON; only its size is wrong. The key, quotes and braces add 14
             // bytes to a value that already has MAX_FILE_BYTES letters.
             std::ofstream(f) << "{\"Quests\": \"" << std::string(Preferences::MAX_FILE_BYTES, 'q') << "\"}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that exactly one name is expected in it afterwards.
        TempDir local;
        const fs::path path = local.Path() / Preferences::FILE_NAME;
        c.make(path);
        // Type and content are taken now because opening the preferences moves the entry to
        // another name.
        const bool folder = fs::is_directory(path);
        const std::string before = folder ? "" : readAll(path);

        // Opened before the preferences, since their constructor gives the warning.
        LogCapture log;
        Preferences prefs(path);
        EXPECT_FALSE(prefs.HasKey("RateGame"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "starting with empty preferences"));

        const auto names = namesIn(local.Path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("prefs.json.corrupt-")) << names[0];
        if (!folder) {
            EXPECT_EQ(readAll(local.Path() / names[0]), before);
        }

        // The old path must be free again: a new file is saved there and read back, even where a
        // folder stood before.
        prefs.SetInt("RateGame", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(path).GetInt("RateGame"), 1);
    }
}

TEST_F(PreferencesTest, EntriesOfOtherKindsAreSkippedAndTheRestKept) {
    // 1e40 fits a double but not a float, whose largest value is about 3.4e38. The file therefore
    // parses, and just the entry 'E' is refused, unlike the 1e999 case above.
    std::ofstream(file) << R"({"A": 1, "B": null, "C": {"x": 1}, "D": "d", "E": 1e40, "F": true})";
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("A"), 1);
    EXPECT_EQ(prefs.GetString("D"), "d");
    EXPECT_FALSE(prefs.HasKey("B"));
    EXPECT_FALSE(prefs.HasKey("C"));
    EXPECT_FALSE(prefs.HasKey("F"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'C'"));
    EXPECT_EQ(namesIn(dir.Path()), std::vector<std::string>{"prefs.json"});  // not corrupt as a whole

    // Too large for a float: refused by name instead of read as infinity (which a save would write as null).
    EXPECT_FALSE(prefs.HasKey("E"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'E', whose number 1e+40 is too large"));
    ASSERT_TRUE(prefs.Save());
    // The original file held the word "null" in entry B, so this also shows that the skipped entry
    // is not written back.
    EXPECT_EQ(readAll(file).find("null"), std::string::npos);
}

// Fails the next write of more than a few bytes, as a full disk does; works also with privileges that ignore
// file permissions.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error that Save can report.
        previous = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers just the soft limit. The hard limit stays as it was, so the destructor may raise
        // the soft one again without special rights.
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so there is no moment when a long write
        // could kill the process.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

TEST_F(PreferencesTest, AFailedSaveWarnsAndLeavesTheOldFileWhole) {
    {
        Preferences prefs(file);
        prefs.SetInt("FinishedBattleNumber", 3);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = readAll(file);

    // Each case saves under one kind of failure; none when that failure cannot be produced here.
    struct Case {
        std::string what;
        std::function<std::optional<bool>(Preferences&)> save;
    };
    const fs::path folder = dir.Path();
    const std::vector<Case> cases = {
        {"full disk",
         [](Preferences& prefs) -> std::optional<bool> {
             // Lives until Save has returned, so the limit is lifted before the test goes on to
             // read files and check logs.
             FileSizeLimit limit;
             return prefs.Save();
         }},
        {"read-only folder",
         [folder](Preferences& prefs) -> std::optional<bool> {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             std::optional<bool> saved;
             // Asks the system instead of trusting the mode bits, because a privileged user can
             // write here regardless. In that case saved stays empty and the case is skipped.
             if (::access(folder.c_str(), W_OK) != 0) saved = prefs.Save();
             // Restored before returning, whether or not the save was tried, so that files in the
             // folder can be created and removed again.
             fs::permissions(folder, fs::perms::owner_all);
             return saved;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences prefs(file);
        prefs.SetInt("FinishedBattleNumber", 4);
        // Makes the text far longer than the 8 bytes the size limit allows, so the write is
        // certain to hit it.
        prefs.SetString("Quests", std::string(4096, 'q'));
        LogCapture log;
        const std::optional<bool> saved = c.save(prefs);
        if (!saved) {
            std::cout << "skipped '" << c.what << "': permissions are not enforced for this user\n";
            continue;
        }
        EXPECT_FALSE(*saved);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save preferences"));
        // The file must still hold the value 3 from the first save, byte for byte, and the listing
        // below must show no temporary file beside it.
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(namesIn(dir.Path()), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(prefs.GetInt("FinishedBattleNumber"), 4);  // still in memory
    }
}

}  // namespace
}  // namespace brindle
