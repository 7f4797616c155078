// The game's sound files are rendered from the recipes in tools/sfx/recipes and committed under assets/Sound. These
// tests catch a recipe changed without rendering again, a sound file without a recipe, and a recipe that no longer
// parses.

#include "engine/assets/asset_index.hpp"
#include "engine/audio/audio_clip_loader.hpp"
#include "engine/audio/audio_file_info.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/audio/synth/sfx_recipe_parser.hpp"
#include "engine/audio/synth/sfx_renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace brindle {
namespace {

namespace fs = std::filesystem;

const fs::path RECIPES = fs::path(BRINDLEMARK_SOURCE_DIR) / "tools/sfx/recipes";
const fs::path SOUNDS = fs::path(BRINDLEMARK_SOURCE_DIR) / "assets/Sound";

std::set<std::string> filesBelow(const fs::path& root, const std::string& extension) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        fs::path relative = fs::relative(entry.path(), root);
        names.insert(relative.replace_extension().generic_string());
    }
    return names;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SoundAssetsTest, EveryRecipeHasItsSoundAndEverySoundItsRecipe) {
    const std::set<std::string> recipes = filesBelow(RECIPES, ".sfx");
    const std::set<std::string> sounds = filesBelow(SOUNDS, ".wav");
    EXPECT_FALSE(recipes.empty());
    for (const std::string& name : recipes) EXPECT_TRUE(sounds.count(name)) << "no assets/Sound/" << name << ".wav";
    for (const std::string& name : sounds) EXPECT_TRUE(recipes.count(name)) << "no recipe for " << name;
}

TEST(SoundAssetsTest, CommittedSoundsMatchTheirRecipes) {
    for (const std::string& name : filesBelow(RECIPES, ".sfx")) {
        SCOPED_TRACE(name);
        std::ifstream file(RECIPES / (name + ".sfx"), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const SfxParseResult parsed = SfxRecipeParser::Parse(text.str(), name + ".sfx");
        ASSERT_TRUE(parsed.Recipe) << parsed.Error;
        const std::vector<int16_t> expected = SfxRenderer::ToPcm16(SfxRenderer::Render(*parsed.Recipe));

        const std::vector<uint8_t> bytes = readBytes(SOUNDS / (name + ".wav"));
        std::string error;
        const auto info = AudioFileInfo::Read(bytes, error);
        ASSERT_TRUE(info) << error;
        ASSERT_EQ(info->Channels, 1);
        ASSERT_EQ(info->SampleRate, SfxRenderer::SAMPLE_RATE);
        ASSERT_EQ(info->BitsPerSample, 16);
        ASSERT_EQ(info->Frames, expected.size()) << "render it again: build/dev/sfx tools/sfx/recipes assets/Sound";
        // A sample or two of difference is allowed, for maths libraries that round differently.
        size_t differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const size_t at = info->DataOffset + 2 * i;
            const int16_t stored = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
            differing += std::abs(stored - expected[i]) > 2;
        }
        EXPECT_EQ(differing, 0u) << "render it again: build/dev/sfx tools/sfx/recipes assets/Sound";
    }
}

struct GameSound {
    const char* key;  // what the game asks for; the resource is "Sound/" + key
    double shortest;  // seconds
    double longest;
};

TEST(SoundAssetsTest, EverySoundTheGameNamesLoadsUnderItsOwnName) {
    // Music loops fade out 3 s before their end, so they must be well longer than that.
    const GameSound sounds[] = {
        {"NextWave", 0.2, 3},
        {"Button_3", 0.02, 1},
        {"Button_4", 0.02, 1},
        {"Button_Click_1", 0.01, 1},
        {"Button_Click_2", 0.01, 1},
        {"button_healing", 0.1, 2},
        {"Flag", 0.05, 1},
        {"Upgrade", 0.2, 3},
        {"Tower_Upgrade", 0.2, 3},
        {"bow_1", 0.05, 1},
        {"bow_2", 0.05, 1},
        {"bow_3", 0.05, 1},
        {"bow_4", 0.05, 1},
        {"hurt_1", 0.05, 1},
        {"hurt_2", 0.05, 1},
        {"hurt_3", 0.05, 1},
        {"Enemy_Demolution_Explosion", 0.3, 3},
        {"Ambient_Night", 8, 20},
        {"Music_Ballad", 8, 20},
        {"Music/Music_Acoustic Adventure", 8, 20},
        {"Music/Music_Tavern", 8, 20},
    };
    SilentAudioBackend backend;
    const AssetIndex assets(SOUNDS.parent_path());
    AudioClipLoader loader(backend, assets);
    for (const GameSound& sound : sounds) {
        SCOPED_TRACE(sound.key);
        const auto clip = loader.Load(std::string("Sound/") + sound.key);
        ASSERT_NE(clip, nullptr);
        // Sources compare clip names with the keys they were asked for.
        EXPECT_EQ(clip->Name(), fs::path(sound.key).filename().string());
        EXPECT_GE(clip->Length(), sound.shortest);
        EXPECT_LE(clip->Length(), sound.longest);
    }
}

}  // namespace
}  // namespace brindle
