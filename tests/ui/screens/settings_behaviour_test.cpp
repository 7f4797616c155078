#include "ui/screens/settings_behaviour.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/sound/sound_manager.hpp"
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
    brindle::Random random{7};
};

TEST_F(SettingsBehaviourTest, TheSlidersStartAtTheSoundManagersValuesAndSendTheirChanges) {
    sound->SetSoundSettingValue(0.25f);
    sound->SetMusicSettingValue(0.75f);
    backend.AccountId = "";
    SettingsBehaviour& settings = open<SettingsBehaviour>(SettingsBehaviour::KEY, {});
    EXPECT_EQ(settings.SoundSlider.Get()->Value(), 0.25f);
    EXPECT_EQ(settings.MusicSlider.Get()->Value(), 0.75f);
    const std::string templateText = textOf(settings.AccountIDText);

    settings.SoundSlider.Get()->SetValue(0.5f);
    settings.MusicSlider.Get()->SetValue(0.0f);
    EXPECT_EQ(sound->GetSettingsValues()[0], 0.5f);
    EXPECT_EQ(sound->GetSettingsValues()[1], 0.0f);
    EXPECT_EQ(textOf(settings.AccountIDText), templateText) << "no account id keeps the template's text";
    settings.HandleBackButtonClick();
    EXPECT_EQ(screens.Level(), 0);

    backend.AccountId = "A1B2";
    SettingsBehaviour& again = open<SettingsBehaviour>(SettingsBehaviour::KEY, {});
    EXPECT_EQ(textOf(again.AccountIDText).rfind("Id: A1B2     Version: ", 0), 0u);
}

}  // namespace
}  // namespace brindlemark
