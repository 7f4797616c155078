/*
 * Parses argument lists into an application configuration and checks the values, the exit codes
 * and the messages. A parse that lets the game start leaves the exit code empty; help sets it to 0
 * and a fault to 2, each with a message. Flags a game adds itself end up in a separate map of
 * strings.
 */
#include "engine/app/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ::testing::HasSubstr;

TEST(CommandLineTest, ReadsEveryEngineFlag) {
    // Mixes the two spellings, "--flag value" and "--flag=value". The seed is the largest unsigned
    // 64-bit number, 2^64 - 1, so parsing it through a signed type would fail.
    const auto result = CommandLine().Parse({"--headless", "--frames", "120", "--fixed-dt=0.02", "--seed",
                                             "18446744073709551615", "--data-dir", "/tmp/d", "--assets-dir=assets",
                                             "--screenshot", "shot.png", "--window-size", "2560x1080"});
    ASSERT_FALSE(result.ExitCode) << result.Message;
    const AppConfig& c = result.Config;
    EXPECT_TRUE(c.Headless);
    EXPECT_EQ(c.Frames, 120);
    EXPECT_EQ(c.FixedDt, 0.02f);
    EXPECT_EQ(c.Seed, 18446744073709551615u);
    EXPECT_EQ(c.DataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(c.AssetsDir, std::filesystem::path("assets"));
    EXPECT_EQ(c.Screenshot, "shot.png");
    EXPECT_EQ(c.WindowSize, std::make_pair(2560, 1080));

    // Without arguments the optional settings stay empty, so later code can tell "not given" from
    // any real value.
    const auto defaults = CommandLine().Parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.ExitCode);
    EXPECT_FALSE(defaults.Config.Headless);
    EXPECT_FALSE(defaults.Config.Frames);
    EXPECT_FALSE(defaults.Config.FixedDt);
    EXPECT_FALSE(defaults.Config.WindowSize);
}

TEST(CommandLineTest, HelpExitsWithZeroAndFaultsWithTwo) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    // Numbers must use up the whole text, so "12x" is refused instead of read as 12. "0x1080" is a
    // size with width 0, and "nan" parses as a float but is no usable step. Help wins even after
    // other valid flags.
    const Case cases[] = {
        {{"--help"}, 0, "Usage: brindlemark"},
        {{"--frames", "10", "--help"}, 0, "--fixed-dt S"},
        {{"--fly"}, 2, "unknown option '--fly'"},
        {{"-h"}, 2, "unexpected argument '-h'"},
        {{"scene.json"}, 2, "unexpected argument 'scene.json'"},
        {{"--frames"}, 2, "option '--frames' needs a value"},
        {{"--frames", "-1"}, 2, "bad value '-1' for '--frames'"},
        {{"--frames", "12x"}, 2, "bad value '12x'"},
        {{"--fixed-dt", "0"}, 2, "bad value '0' for '--fixed-dt'"},
        {{"--fixed-dt", "nan"}, 2, "bad value 'nan'"},
        {{"--seed", "-3"}, 2, "bad value '-3' for '--seed'"},
        {{"--headless=yes"}, 2, "option '--headless' takes no value"},
        {{"--data-dir="}, 2, "bad value '' for '--data-dir'"},
        {{"--window-size", "2560"}, 2, "bad value '2560' for '--window-size'"},
        {{"--window-size", "0x1080"}, 2, "bad value '0x1080'"},
        {{"--window-size", "1440x"}, 2, "bad value '1440x'"},
        {{"--window-size", "-1x1080"}, 2, "bad value '-1x1080'"},
        {{"--window-size", "99999x1080"}, 2, "bad value '99999x1080'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const auto result = CommandLine().Parse(c.arguments);
        EXPECT_EQ(result.ExitCode, c.exitCode);
        EXPECT_THAT(result.Message, HasSubstr(c.message));
        // Faults carry the usage text after their own message, so the user sees both.
        if (c.exitCode == 2) {
            EXPECT_THAT(result.Message, HasSubstr("Usage: brindlemark"));
        }
    }
}

TEST(CommandLineTest, FlagsAddedByTheGameLandInExtra) {
    // An empty value name makes a flag a switch, stored as "true". With a value name such as "ID"
    // the flag takes the next argument, here "m1".
    const CommandLine commandLine({{"debug-mode", "", "use the offline backend"}, {"test-mission", "ID", "mission"}});
    const auto result = commandLine.Parse({"--debug-mode", "--test-mission", "m1"});
    ASSERT_FALSE(result.ExitCode) << result.Message;
    EXPECT_EQ(result.Config.Extra.at("debug-mode"), "true");
    EXPECT_EQ(result.Config.Extra.at("test-mission"), "m1");
    EXPECT_THAT(commandLine.Usage(), HasSubstr("--test-mission ID"));
}

}  // namespace
}  // namespace brindle
