/*
 * Runs the settings screen against a real SoundManager and checks that slider values pass both
 * ways, that the account line is filled, and that closing by the back key writes the settings to a
 * file. The manager lives in the stage's scene and is bound before a screen opens, so tests can
 * set it up first and read it afterwards.
 */
#include "ui/screens/settings_behaviour.hpp"

#include "engine/core/random.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

class SettingsBehaviourTest : public testing::WindowFixture {
protected:
    SettingsBehaviourTest() {
        sound = &stage->Scene.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        sound->Inject(stage->Events, time, nullptr, {}, random);
        stage->Container.BindInstance(*sound);
        stage->Container.BindInstance<IBackendClient>(backend);
    }
    SoundManager* sound = nullptr;
    // The fixed seed keeps runs repeatable.
    brindle::Random random{7};
};

TEST_F(SettingsBehaviourTest, TheSlidersStartAtTheSoundManagersValuesAndSendTheirChanges) {
    // Set before the screen opens, because the sliders take their start values from the manager.
    // The two values differ, so swapped sliders would show.
    sound->SetSoundSettingValue(0.25f);
    sound->SetMusicSettingValue(0.75f);
    backend.AccountId = "";
    SettingsBehaviour& settings = open<SettingsBehaviour>(SettingsBehaviour::KEY, {});
    EXPECT_EQ(settings.SoundSlider.Get()->Value(), 0.25f);
    EXPECT_EQ(settings.MusicSlider.Get()->Value(), 0.75f);
    const std::string templateText = textOf(settings.AccountIDText);

    settings.SoundSlider.Get()->SetValue(0.5f);
    settings.MusicSlider.Get()->SetValue(0.0f);
    // Index 0 holds the sound value and index 1 the music value.
    EXPECT_EQ(sound->GetSettingsValues()[0], 0.5f);
    EXPECT_EQ(sound->GetSettingsValues()[1], 0.0f);
    EXPECT_EQ(textOf(settings.AccountIDText), templateText) << "no account id keeps the template's text";
    settings.HandleBackButtonClick();
    EXPECT_EQ(screens.Level(), 0);

    backend.AccountId = "A1B2";
    SettingsBehaviour& again = open<SettingsBehaviour>(SettingsBehaviour::KEY, {});
    // rfind with position 0 tests for a prefix, so the version text after it is left open.
    EXPECT_EQ(textOf(again.AccountIDText).rfind("Id: A1B2     Version: ", 0), 0u);
}

TEST_F(SettingsBehaviourTest, ClosingTheScreenByTheBackKeyWritesTheSettingsToTheDevice) {
    brindle::testing::TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    brindle::Preferences preferences(file);
    // The manager keeps using a local object from here on, so it has to be detached before the
    // test ends.
    sound->UsePreferences(&preferences);
    SettingsBehaviour& settings = open<SettingsBehaviour>(SettingsBehaviour::KEY, {});
    settings.SoundSlider.Get()->SetValue(0.3f);
    settings.MusicSlider.Get()->SetValue(0.6f);
    // A fresh Preferences on the same path shows what is in the file, not what the manager's own
    // object holds.
    EXPECT_FALSE(brindle::Preferences(file).HasKey(SoundManager::SOUND_SETTING_KEY)) << "nothing written per step";

    screens.PopBackstack();
    stage->Scene.Tick(0.02f);
    const brindle::Preferences kept(file);
    // Compared exactly, so the floats have to survive writing and reading unchanged.
    EXPECT_EQ(kept.GetFloat(SoundManager::SOUND_SETTING_KEY), 0.3f);
    EXPECT_EQ(kept.GetFloat(SoundManager::MUSIC_SETTING_KEY), 0.6f);
    // The manager belongs to the stage and outlives the local preferences, so the pointer is taken
    // back here.
    sound->UsePreferences(nullptr);
}

}  // namespace
}  // namespace brindlemark
