/*
 * Tests LocalizationService on two sets of files: small ones written to a temporary folder, and
 * the game's own assets. LoadLocalization reads the JSON file of a language and makes it the
 * active one, and the Localize calls then look keys up in it and fill in the arguments. A load
 * that fails leaves the active texts as they were, and a key that is not found comes back in
 * square brackets.
 */
#include "foundation/services/localization_service.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/time_util.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlemark {
namespace {

namespace fs = std::filesystem;

// A throw-away assets folder with a few localisation files.
class LocalizationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("en.json", R"({"bow-name": "Bow", "bow-description": "Shoots {0}", "greet": "Hi {0}, {1}!",
                             "spell-recharge-min": " min"})");
        write("ru.json", R"({"bow-name": "Лук", "greet": "Привет, {0}"})");
        // The three files from here on fail in different ways: this one ends too early to parse,
        // the list is valid JSON but not an object, and the nested one holds an object where a
        // text belongs.
        write("broken.json", R"({"bow-name": "Bow",)");
        write("list.json", R"(["bow-name"])");
        write("nested.json", R"({"bow-name": {"text": "Bow"}})");
        // Each of these objects is built on the one before, and the files are written before the
        // index is made over their folder.
        index = std::make_unique<brindle::AssetIndex>(dir.Path());
        resources = std::make_unique<brindle::TextResources>(*index);
        service = std::make_unique<LocalizationService>(*resources);
    }

    void write(const std::string& name, std::string_view text) { dir.Write("Localization/" + name, text); }

    // Declared first and so destroyed last, after the objects that work on the folder.
    brindle::testing::TempDir dir;
    std::unique_ptr<brindle::AssetIndex> index;
    std::unique_ptr<brindle::TextResources> resources;
    std::unique_ptr<LocalizationService> service;
};

TEST_F(LocalizationServiceTest, LooksUpTextsOfTheActiveLanguage) {
    // The list is not simply the files in the folder: broken, list and nested have files too and
    // are not in it.
    EXPECT_EQ(service->SupportedLanguages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(service->Localize("greet"), "[greet]");  // nothing loaded yet
    service->LoadLocalization("en");
    EXPECT_EQ(service->Localize("greet", "Ann", 3), "Hi Ann, 3!");
    EXPECT_EQ(service->LocalizeName("bow"), "Bow");
    // Without arguments the placeholder stays in the text as it is.
    EXPECT_EQ(service->LocalizeDescription("bow"), "Shoots {0}");
    EXPECT_EQ(service->Localize("missing", 1), "[missing]");
    EXPECT_EQ(service->LocalizeName("axe"), "[axe-name]");
    // The 14.5 is shown as 14, and the unit comes from "spell-recharge-min" in en.json.
    EXPECT_EQ(TimeUtil::RechargeToString(14.5f, *service), "14 min");
    service->LoadLocalization("ru");
    EXPECT_EQ(service->LocalizeName("bow"), "Лук");
    // The Russian file lacks this key. English was loaded before, but its texts are replaced as a
    // whole and are not used as a fallback.
    EXPECT_EQ(service->Localize("bow-description"), "[bow-description]");
}

TEST_F(LocalizationServiceTest, AFileThatFailsKeepsThePreviousTexts) {
    service->LoadLocalization("en");
    // A language without a file is only noted; a file that is there but broken is an error.
    struct Case {
        const char* language;
        brindle::LogLevel level;
    };
    // The level tells the two outcomes apart. "../en" is handled like a language without a file
    // and so is only noted at debug level.
    const Case cases[] = {{"de", brindle::LogLevel::Debug},
                          {"broken", brindle::LogLevel::Error},
                          {"list", brindle::LogLevel::Error},
                          {"nested", brindle::LogLevel::Error},
                          {"../en", brindle::LogLevel::Debug}};
    for (const auto& [language, level] : cases) {
        // A fresh capture for each row, so that lines from an earlier language cannot satisfy the
        // checks.
        brindle::LogCapture log;
        service->LoadLocalization(language);
        EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, std::string("Loading ") + language + " localization"));
        EXPECT_TRUE(log.Contains(level, std::string("Can't create localization with name ") + language + ". Reason - "))
            << language;
        EXPECT_EQ(service->LocalizeName("bow"), "Bow") << language;
    }
}

TEST_F(LocalizationServiceTest, TheBrokenFileLineNamesTheResourceAndPlace) {
    brindle::LogCapture log;
    service->LoadLocalization("nested");
    // The message gives the path of the offending member within the JSON, here the object stored
    // under bow-name.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "/bow-name"));
    // Unlike the test above, nothing was loaded before, so after the failure there is still no
    // active localization.
    EXPECT_EQ(service->ActiveLocalization(), nullptr);
}

// The shipped files: both languages hold the same keys, and every text is non-empty.
TEST(LocalizationFilesTest, BothLanguagesHoldTheSameKeys) {
    // Reads the real assets from the source tree, so the build has to define
    // BRINDLEMARK_SOURCE_DIR.
    brindle::AssetIndex index(fs::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    brindle::TextResources resources(index);
    const auto en = resources.ReadJson("Localization/en");
    const auto ru = resources.ReadJson("Localization/ru");
    // Stops the test here if a file did not give an object; a null value, for one, has no items,
    // and the loops below would pass without checking anything.
    ASSERT_TRUE(en.is_object());
    ASSERT_TRUE(ru.is_object());
    for (const auto& [key, value] : en.items()) {
        EXPECT_TRUE(ru.contains(key)) << key << " is missing in ru";
        EXPECT_FALSE(value.get<std::string>().empty()) << key;
    }
    // The second pass is needed because the first finds only keys missing in ru. In both, get
    // throws if a value is not a string, which fails the test as well.
    for (const auto& [key, value] : ru.items()) {
        EXPECT_TRUE(en.contains(key)) << key << " is missing in en";
        EXPECT_FALSE(value.get<std::string>().empty()) << key;
    }
}

}  // namespace
}  // namespace brindlemark
