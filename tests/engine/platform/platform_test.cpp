/*
 * Checks the platform services that need no window: where the data folder lies, how the device id
 * is made and kept, and how the null platform answers. The folder rule is fed a made-up
 * environment, the device id works in a temporary folder, and the null platform records what it
 * was asked so that the test can read it back.
 */
#include "engine/core/log.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/platform/null_platform.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(DataDirectoryTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        std::optional<fs::path> override;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // The sources are tried in order, and a value that cannot be used counts as absent.
    // XDG_DATA_HOME set to "relative" or to nothing falls through to HOME, so "/h" gives
    // "/h/.local/share/brindlemark". With neither set, the result is a folder relative to the
    // working directory.
    const Case cases[] = {
        {fs::path("/tmp/d"), {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/d"},
        {std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/brindlemark"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/brindlemark"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/brindlemark"},
        {std::nullopt, {}, ".brindlemark"},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the cases neither depend on nor change the
        // real one. An unset name gives nullopt, while a name set to "" gives an empty string.
        const auto env = [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(DataDirectory::Resolve(c.override, env), c.expected);
    }
}

TEST(DeviceIdTest, MadeOnceKeptAndNeverLogged) {
    TempDir dir;
    LogCapture log;
    const std::string id = DeviceId::LoadOrCreate(dir.Path()).Value();
    EXPECT_TRUE(DeviceId::IsWellFormed(id));
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.Path()).Value(), id);
    EXPECT_NE(DeviceId::Generate(), id);

    // The temporary stream closes at the end of this statement, so the malformed text is on disk
    // before the next LoadOrCreate reads it.
    std::ofstream(dir.Path() / DeviceId::FILE_NAME) << "not-an-id";
    const std::string fresh = DeviceId::LoadOrCreate(dir.Path()).Value();
    EXPECT_TRUE(DeviceId::IsWellFormed(fresh));
    EXPECT_NE(fresh, id);
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.Path()).Value(), fresh);
    // The capture has been open since before the first id was made, so both creations and the
    // replacement are covered.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(id), std::string::npos);
        EXPECT_EQ(line.text.find(fresh), std::string::npos);
    }
}

TEST(NullPlatformTest, OpensOnlyWebPagesAndReportsFocusChanges) {
    Log::SetConsoleEnabled(false);
    NullPlatform platform;
    // The address with a line break starts like a good one but is still refused.
    const std::pair<std::string, bool> urls[] = {
        {"https://example.org/store?id=1", true}, {"http://example.org", true},       {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},           {"https://example.org/\nx", false}, {"", false},
    };
    for (const auto& [url, openable] : urls) EXPECT_EQ(platform.OpenUrl(url), openable) << url;
    EXPECT_EQ(platform.OpenedUrls().size(), 2u);

    std::vector<bool> seen;
    const int id = platform.AddFocusListener([&seen](bool focus) { seen.push_back(focus); });
    // Listeners hear changes, not calls: false, false, true arrives as false, true. After the
    // removal the last call still changes the state, but nothing more is recorded.
    platform.SetFocus(false);
    platform.SetFocus(false);
    platform.SetFocus(true);
    platform.RemoveFocusListener(id);
    platform.SetFocus(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(platform.HasFocus());

    platform.SetKeepAwake(true);
    EXPECT_TRUE(platform.KeepAwake());
    EXPECT_EQ(AppInfo::Version(), BRINDLEMARK_VERSION);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace brindle
