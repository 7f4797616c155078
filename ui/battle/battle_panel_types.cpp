/*
 * Makes four battle UI components known to the engine's registries, so that data can name them,
 * fill their fields and call their button handlers. One function ties type and field names to C++
 * classes and member pointers; the other ties a type name and a method name to a callable. Both
 * only fill the registry passed in and keep no state of their own.
 */
#include "ui/battle/battle_panel_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/battle/battle_banner_behaviour.hpp"
#include "ui/battle/battle_panel_behaviour.hpp"
#include "ui/battle/battle_result_panel_behaviour.hpp"
#include "ui/battle/health_panel_behaviour.hpp"

namespace brindlemark {

void registerBattlePanelTypes(brindle::TypeRegistry& registry) {
    using P = BattlePanelBehaviour;
    // The strings are the names used in data and do not follow the C++ members, so renaming a
    // member must leave its string alone unless the data changes too. PAUSE_ANIMATION, WAVE_TIME
    // and the private battle state are not registered and so cannot be set this way.
    registry.Register<P>("BattlePanelBehaviour")
        .Field("CountdownTimer", &P::CountdownTimer)
        .Field("CountdownTimerText", &P::CountdownTimerText)
        .Field("BannerGroup", &P::BannerGroup)
        .Field("BannerTemplate", &P::BannerTemplate)
        .Field("HPText", &P::HPText)
        .Field("HealthPanel", &P::HealthPanel)
        .Field("BrighterHPBar", &P::BrighterHPBar)
        .Field("PauseBack", &P::PauseBack)
        .Field("PauseButton", &P::PauseButton)
        .Field("PauseBackUn", &P::PauseBackUn)
        .Field("PauseBackPause", &P::PauseBackPause)
        .Field("Pause", &P::Pause)
        .Field("Unpause", &P::Unpause)
        .Field("MenuButton", &P::MenuButton)
        .Field("MenuObject", &P::MenuObject)
        .Field("PauseText", &P::PauseText)
        .Field("LeaveWindowObject", &P::LeaveWindowObject)
        .Field("ThreeButtons", &P::ThreeButtons);
    using B = BattleBannerBehaviour;
    // The sprite fields are four numbered sets of Normal, Dark and Light. Name and member are
    // paired by hand, and a crossed pair of the same type would still compile and fill the wrong
    // field.
    registry.Register<B>("BattleBannerBehaviour")
        .Field("BannerSpriteNormal1", &B::BannerSpriteNormal1)
        .Field("BannerSpriteDark1", &B::BannerSpriteDark1)
        .Field("BannerSpriteLight1", &B::BannerSpriteLight1)
        .Field("BannerSpriteNormal2", &B::BannerSpriteNormal2)
        .Field("BannerSpriteDark2", &B::BannerSpriteDark2)
        .Field("BannerSpriteLight2", &B::BannerSpriteLight2)
        .Field("BannerSpriteNormal3", &B::BannerSpriteNormal3)
        .Field("BannerSpriteDark3", &B::BannerSpriteDark3)
        .Field("BannerSpriteLight3", &B::BannerSpriteLight3)
        .Field("BannerSpriteNormal4", &B::BannerSpriteNormal4)
        .Field("BannerSpriteDark4", &B::BannerSpriteDark4)
        .Field("BannerSpriteLight4", &B::BannerSpriteLight4)
        .Field("Level", &B::Level)
        .Field("State", &B::State);
    using H = HealthPanelBehaviour;
    registry.Register<H>("HealthPanelBehaviour")
        .Field("FillHealthBar", &H::FillHealthBar)
        .Field("HealingPanel", &H::HealingPanel)
        .Field("HealingMask", &H::HealingMask)
        .Field("GreenBar", &H::GreenBar);
    using R = BattleResultPanelBehaviour;
    // Rewards and RewardSlots are lists matched by index, so they should be filled in the same
    // order; the summary uses no more entries than the shorter one has.
    registry.Register<R>("BattleResultPanelBehaviour")
        .Field("All", &R::All)
        .Field("WinFlag", &R::WinFlag)
        .Field("LoseFlag", &R::LoseFlag)
        .Field("ButtonGlow", &R::ButtonGlow)
        .Field("Back", &R::Back)
        .Field("BackLight", &R::BackLight)
        .Field("FlagImage", &R::FlagImage)
        .Field("FlagText", &R::FlagText)
        .Field("Rewards", &R::Rewards)
        .Field("RewardSlots", &R::RewardSlots)
        .Field("MissionLevelTransform", &R::MissionLevelTransform)
        .Field("OtherTransform", &R::OtherTransform)
        .Field("CloseButton", &R::CloseButton)
        .Field("CloseButtonImage", &R::CloseButtonImage);
}

void registerBattlePanelMethods(brindle::UiMethodRegistry& methods) {
    using P = BattlePanelBehaviour;
    // The handlers take no argument, so the string passed by the registry is dropped here. The
    // registered lambda copies the function pointer and does not refer to bind or methods, so it
    // stays valid after this function returns. That works because the lambdas below capture
    // nothing and therefore convert to plain function pointers.
    const auto bind = [&methods](const char* name, void (*call)(P&)) {
        methods.Register<P>("BattlePanelBehaviour", name, [call](P& panel, const std::string&) { call(panel); });
    };
    bind("PauseButtonPressed", [](P& p) { p.PauseButtonPressed(); });
    bind("MenuButtonPressed", [](P& p) { p.MenuButtonPressed(); });
    bind("BackButtonPressed", [](P& p) { p.BackButtonPressed(); });
    bind("LeaveButtonPressed", [](P& p) { p.LeaveButtonPressed(); });
    bind("YesButtonPressed", [](P& p) { p.YesButtonPressed(); });
    bind("NoButtonPressed", [](P& p) { p.NoButtonPressed(); });
    bind("SettingsButtonPressed", [](P& p) { p.SettingsButtonPressed(); });
    methods.Register<BattleResultPanelBehaviour>(
        "BattleResultPanelBehaviour", "HandleBackButtonClick",
        [](BattleResultPanelBehaviour& panel, const std::string&) { panel.HandleBackButtonClick(); });
}

}  // namespace brindlemark
