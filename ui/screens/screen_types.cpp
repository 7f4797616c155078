#include "ui/screens/screen_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/screens/rate_game_behaviour.hpp"
#include "ui/screens/settings_behaviour.hpp"
#include "ui/tower_menu/mass_healing_confirm_behaviour.hpp"

#include <string>

namespace brindlemark {

void registerScreenTypes(brindle::TypeRegistry& registry) {
    registry.Register<SettingsBehaviour>("SettingsBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("SoundSlider", &SettingsBehaviour::SoundSlider)
        .Field("MusicSlider", &SettingsBehaviour::MusicSlider)
        .Field("AccountIDText", &SettingsBehaviour::AccountIDText);
    registry.Register<RateGameBehaviour>("RateGameBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("TitleText", &RateGameBehaviour::TitleText)
        .Field("MainText", &RateGameBehaviour::MainText)
        .Field("LeftButtonText", &RateGameBehaviour::LeftButtonText)
        .Field("RightButtonText", &RateGameBehaviour::RightButtonText);
    registry.Register<MassHealingConfirmBehaviour>("MassHealingConfirmBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("DescText", &MassHealingConfirmBehaviour::DescText)
        .Field("Glow", &MassHealingConfirmBehaviour::Glow);
}

void registerScreenMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleBackButtonClick",
                                        [](SettingsBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleSoundsSlider",
                                        [](SettingsBehaviour& c, const std::string& v) { c.HandleSoundsSlider(v); });
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleMusicSlider",
                                        [](SettingsBehaviour& c, const std::string& v) { c.HandleMusicSlider(v); });
    methods.Register<RateGameBehaviour>(
        "RateGameBehaviour", "HandleRateGameButtonClick",
        [](RateGameBehaviour& c, const std::string&) { c.HandleRateGameButtonClick(); });
    methods.Register<RateGameBehaviour>("RateGameBehaviour", "HandleCloseButtonClick",
                                        [](RateGameBehaviour& c, const std::string&) { c.HandleCloseButtonClick(); });
    methods.Register<MassHealingConfirmBehaviour>(
        "MassHealingConfirmBehaviour", "HandleConfirmButtonClick",
        [](MassHealingConfirmBehaviour& c, const std::string&) { c.HandleConfirmButtonClick(); });
    methods.Register<MassHealingConfirmBehaviour>(
        "MassHealingConfirmBehaviour", "HandleBackButtonClick",
        [](MassHealingConfirmBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
}

}  // namespace brindlemark
