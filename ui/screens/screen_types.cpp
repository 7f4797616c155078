/*
 * Links the names used in screen templates to C++ types, fields and handlers, through two
 * registries that the caller passes in. The first function describes which members a template may
 * fill, the second which methods a button or slider may call. Neither keeps state here: each call
 * writes its entries straight into the registry it is given. The same type name appears in both
 * functions, so a renamed screen has to be changed in both as well as in the templates that use
 * it.
 */
#include "ui/screens/screen_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/quests/quest_card_behaviour.hpp"
#include "ui/quests/quest_info_behaviour.hpp"
#include "ui/quests/quests_behaviour.hpp"
#include "ui/quests/sectional_background_behaviour.hpp"
#include "ui/screens/rate_game_behaviour.hpp"
#include "ui/screens/settings_behaviour.hpp"
#include "ui/tower_menu/mass_healing_confirm_behaviour.hpp"

#include <string>

namespace brindlemark {

// Each chain pairs a string with a member pointer. The compiler checks the pointer but not the
// string, so a misspelt string still builds; change one only together with the templates that name
// it.
void registerScreenTypes(brindle::TypeRegistry& registry) {
    // Pause is declared in the base class, yet it is listed again in the chain of each screen that
    // exposes it. A slider or text left unset in the template is tolerated here, because the
    // settings screen tests each reference before filling it.
    registry.Register<SettingsBehaviour>("SettingsBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("SoundSlider", &SettingsBehaviour::SoundSlider)
        .Field("MusicSlider", &SettingsBehaviour::MusicSlider)
        .Field("AccountIDText", &SettingsBehaviour::AccountIDText);
    // These four texts are the ones setPhase rewrites when the prompt moves from its first
    // question to its second; one that is not bound is skipped.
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
    registry.Register<QuestsBehaviour>("QuestsBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("SectionalBackground", &QuestsBehaviour::SectionalBackground)
        .Field("QuestCardTemplate", &QuestsBehaviour::QuestCardTemplate)
        .Field("CardsScrollPanel", &QuestsBehaviour::CardsScrollPanel)
        .Field("Scrollbar", &QuestsBehaviour::Scrollbar);
    // No Pause is listed for the card, nor for the sectional background further down: their chains
    // hold just the parts of a piece used within a screen.
    registry.Register<QuestCardBehaviour>("QuestCardBehaviour")
        .Field("Lamb", &QuestCardBehaviour::Lamb)
        .Field("Check", &QuestCardBehaviour::Check)
        .Field("TitleText", &QuestCardBehaviour::TitleText)
        .Field("DefaultTextColor", &QuestCardBehaviour::DefaultTextColor)
        .Field("CompletedTextColor", &QuestCardBehaviour::CompletedTextColor)
        .Field("EmptyPanel", &QuestCardBehaviour::EmptyPanel)
        .Field("NormalPanel", &QuestCardBehaviour::NormalPanel)
        .Field("GoldFon", &QuestCardBehaviour::GoldFon)
        .Field("Rewards", &QuestCardBehaviour::Rewards)
        .Field("Progressbar", &QuestCardBehaviour::Progressbar);
    registry.Register<QuestInfoBehaviour>("QuestInfoBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("TitleText", &QuestInfoBehaviour::TitleText)
        .Field("DescriptionText", &QuestInfoBehaviour::DescriptionText)
        .Field("ExtraDescriptionText", &QuestInfoBehaviour::ExtraDescriptionText)
        .Field("TakeButtonPanel", &QuestInfoBehaviour::TakeButtonPanel)
        .Field("RewardHorizontalPanel", &QuestInfoBehaviour::RewardHorizontalPanel)
        .Field("BlackRewardFon", &QuestInfoBehaviour::BlackRewardFon)
        .Field("GreenRewardFon", &QuestInfoBehaviour::GreenRewardFon);
    registry.Register<SectionalBackgroundBehaviour>("SectionalBackgroundBehaviour")
        .Field("AnyRosterBgSpaceTopTemplate", &SectionalBackgroundBehaviour::AnyRosterBgSpaceTopTemplate)
        .Field("DefendersRosterBgTopTemplate", &SectionalBackgroundBehaviour::DefendersRosterBgTopTemplate)
        .Field("DefendersRosterBgCenterTemplate", &SectionalBackgroundBehaviour::DefendersRosterBgCenterTemplate)
        .Field("AnyRosterBgSpaceBottomTemplate", &SectionalBackgroundBehaviour::AnyRosterBgSpaceBottomTemplate);
}

// A handler is found by type name and method name together, which lets four screens register the
// same HandleBackButtonClick without a clash. Each lambda captures nothing and receives the
// component to act on, so no entry is tied to one particular screen object. The string parameter
// is part of the common signature, and handlers that need no value leave it unnamed.
void registerScreenMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<QuestsBehaviour>("QuestsBehaviour", "HandleBackButtonClick",
                                      [](QuestsBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<QuestCardBehaviour>("QuestCardBehaviour", "HandlePressButton",
                                         [](QuestCardBehaviour& c, const std::string&) { c.HandlePressButton(); });
    methods.Register<QuestInfoBehaviour>("QuestInfoBehaviour", "HandleTakeReward",
                                         [](QuestInfoBehaviour& c, const std::string&) { c.HandleTakeReward(); });
    methods.Register<QuestInfoBehaviour>("QuestInfoBehaviour", "HandleBackButtonClick",
                                         [](QuestInfoBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleBackButtonClick",
                                        [](SettingsBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    // The two slider entries do pass the string on: it holds the new value as text, so "0.5"
    // reaches the handler and is parsed there into 0.5.
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleSoundsSlider",
                                        [](SettingsBehaviour& c, const std::string& v) { c.HandleSoundsSlider(v); });
    methods.Register<SettingsBehaviour>("SettingsBehaviour", "HandleMusicSlider",
                                        [](SettingsBehaviour& c, const std::string& v) { c.HandleMusicSlider(v); });
    methods.Register<RateGameBehaviour>(
        "RateGameBehaviour", "HandleRateGameButtonClick",
        [](RateGameBehaviour& c, const std::string&) { c.HandleRateGameButtonClick(); });
    // This one entry serves both the left button and the close button, so the two count as the
    // same answer.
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
