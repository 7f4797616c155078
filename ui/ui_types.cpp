#include "ui/ui_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/roster/defender_roster_card_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_center_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_top_behaviour.hpp"
#include "ui/roster/defenders_roster_tab_behaviour.hpp"
#include "ui/roster/magic_roster_tab_behaviour.hpp"
#include "ui/roster/roster_behaviour.hpp"
#include "ui/roster/spell_roster_card_behaviour.hpp"
#include "ui/roster/weapons_roster_tab_behaviour.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/defender_slot_behaviour.hpp"
#include "ui/tower_menu/delete_bin_behaviour.hpp"
#include "ui/tower_menu/drag_object_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/menu_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/spell_slot_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/tower_menu/weapon_slot_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"
#include "ui/widgets/health_bar_behaviour.hpp"
#include "ui/widgets/hint.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/localized_text_behaviour.hpp"
#include "ui/widgets/tab_control_behaviour.hpp"
#include "ui/widgets/tagged_touch_event_handler_behaviour.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"
#include "ui/widgets/vignetting_script.hpp"

namespace brindlemark {

namespace {

void registerWidgetTypes(brindle::TypeRegistry& registry) {
    registry.Register<FlagButtonBehaviour>("FlagButtonBehaviour")
        .Field("Toggled", &FlagButtonBehaviour::Toggled)
        .Field("Untoggled", &FlagButtonBehaviour::Untoggled)
        .Field("Disabled", &FlagButtonBehaviour::Disabled)
        .Field("ToggledIcon", &FlagButtonBehaviour::ToggledIcon)
        .Field("UntoggledIcon", &FlagButtonBehaviour::UntoggledIcon)
        .Field("Icon", &FlagButtonBehaviour::Icon);
    registry.Register<FlagButtonGroupBehaviour>("FlagButtonGroupBehaviour");
    registry.Register<TabControlBehaviour>("TabControlBehaviour");
    registry.Register<TaggedTouchHandlerBehaviour>("TaggedTouchHandlerBehaviour")
        .Field("Tag", &TaggedTouchHandlerBehaviour::Tag);
    registry.Register<TaggedTouchEventHandlerBehaviour>("TaggedTouchEventHandlerBehaviour")
        .Field("Tag", &TaggedTouchEventHandlerBehaviour::Tag)
        .Field("Bus", &TaggedTouchEventHandlerBehaviour::Bus);
    // The template key is the hint's own name; the member has another so that it does not hide the class.
    registry.Register<ButtonHint>("ButtonHint").Field("Hint", &ButtonHint::HintToPlay);
    registry.Register<Hint>("Hint");
    registry.Register<HealthBarBehaviour>("HealthBarBehaviour")
        .Field("FillImage", &HealthBarBehaviour::FillImage)
        .Field("PartFillSprite", &HealthBarBehaviour::PartFillSprite)
        .Field("FullFillSprite", &HealthBarBehaviour::FullFillSprite);
    registry.Register<InfoBuyButtonBehaviour>("InfoBuyButtonBehaviour")
        .Field("Glow", &InfoBuyButtonBehaviour::Glow)
        .Field("CanBuy", &InfoBuyButtonBehaviour::CanBuy)
        .Field("CanNotBuy", &InfoBuyButtonBehaviour::CanNotBuy)
        .Field("NotEnoughPanel", &InfoBuyButtonBehaviour::NotEnoughPanel);
    registry.Register<VignettingScript>("VignettingScript");
    registry.Register<LocalizedTextBehaviour>("LocalizedTextBehaviour").Field("Key", &LocalizedTextBehaviour::Key);
}

void registerDragTypes(brindle::TypeRegistry& registry) {
    registry.Register<DragObjectBehaviour>("DragObjectBehaviour")
        .Field("Tag", &DragObjectBehaviour::Tag)
        .Field("Exchange", &DragObjectBehaviour::Exchange)
        .Field("Selection", &DragObjectBehaviour::Selection);
    registry.Register<DragSlotBehaviour>("DragSlotBehaviour")
        .Field("Tag", &DragSlotBehaviour::Tag)
        .Field("BackgroundImage", &DragSlotBehaviour::BackgroundImage)
        .Field("GlareImage", &DragSlotBehaviour::GlareImage)
        .Field("PlusImage", &DragSlotBehaviour::PlusImage)
        .Field("LightImage", &DragSlotBehaviour::LightImage)
        .Field("BannerImage", &DragSlotBehaviour::BannerImage);
    registry.Register<DeleteBinBehaviour>("DeleteBinBehaviour")
        .Field("BackgroundImage", &DeleteBinBehaviour::BackgroundImage)
        .Field("LightImage", &DeleteBinBehaviour::LightImage);
}

void registerTowerMenuTypes(brindle::TypeRegistry& registry) {
    registry.Register<MenuBehaviour>("MenuBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("WeaponsGrid", &MenuBehaviour::WeaponsGrid)
        .Field("DefendersGrid", &MenuBehaviour::DefendersGrid)
        .Field("MagicGrid", &MenuBehaviour::MagicGrid)
        .Field("FreeDefendersCounter", &MenuBehaviour::FreeDefendersCounter)
        .Field("FreeSpellsCounter", &MenuBehaviour::FreeSpellsCounter)
        .Field("HintDefenders", &MenuBehaviour::HintDefenders)
        .Field("HintSpells", &MenuBehaviour::HintSpells);
    registry.Register<WeaponSlotBehaviour>("WeaponSlotBehaviour")
        .Field("MortarBanner", &WeaponSlotBehaviour::MortarBanner)
        .Field("BallistaBanner", &WeaponSlotBehaviour::BallistaBanner)
        .Field("RifleBanner", &WeaponSlotBehaviour::RifleBanner)
        .Field("BowBanner", &WeaponSlotBehaviour::BowBanner)
        .Field("Banner", &WeaponSlotBehaviour::Banner)
        .Field("Hint", &WeaponSlotBehaviour::Hint);
    registry.Register<DefenderSlotBehaviour>("DefenderSlotBehaviour")
        .Field("Glare", &DefenderSlotBehaviour::Glare)
        .Field("Plus", &DefenderSlotBehaviour::Plus)
        .Field("Background", &DefenderSlotBehaviour::Background)
        .Field("LightBg", &DefenderSlotBehaviour::LightBg)
        .Field("DarkBg", &DefenderSlotBehaviour::DarkBg);
    registry.Register<SpellSlotBehaviour>("SpellSlotBehaviour")
        .Field("Glare", &SpellSlotBehaviour::Glare)
        .Field("Plus", &SpellSlotBehaviour::Plus)
        .Field("Dark", &SpellSlotBehaviour::Dark);
    registry.Register<DefenderCardBehaviour>("DefenderCardBehaviour")
        .Field("HealthBar", &DefenderCardBehaviour::HealthBar)
        .Field("Avatar", &DefenderCardBehaviour::Avatar)
        .Field("Level", &DefenderCardBehaviour::Level);
    registry.Register<SpellCardBehaviour>("SpellCardBehaviour")
        .Field("SpellImage", &SpellCardBehaviour::SpellImage)
        .Field("EmptyColor", &SpellCardBehaviour::EmptyColor)
        .Field("Counter", &SpellCardBehaviour::Counter);
    registry.Register<WeaponCardBehaviour>("WeaponCardBehaviour")
        .Field("Damage", &WeaponCardBehaviour::Damage)
        .Field("SpecialDamage", &WeaponCardBehaviour::SpecialDamage)
        .Field("WeaponLevel", &WeaponCardBehaviour::WeaponLevel)
        .Field("RangeImages", &WeaponCardBehaviour::RangeImages)
        .Field("SpecialIconWeapon", &WeaponCardBehaviour::SpecialIconWeapon)
        .Field("WeaponImage", &WeaponCardBehaviour::WeaponImage)
        .Field("EmptyBg", &WeaponCardBehaviour::EmptyBg)
        .Field("WeaponEffectFire", &WeaponCardBehaviour::WeaponEffectFire)
        .Field("WeaponEffectIce", &WeaponCardBehaviour::WeaponEffectIce)
        .Field("WeaponEffectPoison", &WeaponCardBehaviour::WeaponEffectPoison)
        .Field("WeaponEffectStun", &WeaponCardBehaviour::WeaponEffectStun)
        .Field("WeaponEffectPenetration", &WeaponCardBehaviour::WeaponEffectPenetration)
        .Field("RangeFullSprite", &WeaponCardBehaviour::RangeFullSprite)
        .Field("RangeNoneSprite", &WeaponCardBehaviour::RangeNoneSprite)
        .Field("BannerMini", &WeaponCardBehaviour::BannerMini)
        .Field("BannerMiniMortar", &WeaponCardBehaviour::BannerMiniMortar)
        .Field("BannerMiniBallista", &WeaponCardBehaviour::BannerMiniBallista)
        .Field("BannerMiniRifle", &WeaponCardBehaviour::BannerMiniRifle)
        .Field("BannerMiniBow", &WeaponCardBehaviour::BannerMiniBow)
        .Field("UpgradeIcon", &WeaponCardBehaviour::UpgradeIcon)
        .Field("AssignedBg", &WeaponCardBehaviour::AssignedBg);
}

// The three tabs share one shape; each names its background pieces and its card after its own items.
template <typename Tab>
void tabFields(brindle::TypeBuilder<Tab> builder, const char* top, const char* center, const char* card) {
    builder.Field("Content", &RosterTabBehaviour::Content)
        .Field("Background", &RosterTabBehaviour::Background)
        .Field("AnyRosterBgSpaceTopTemplate", &RosterTabBehaviour::AnyRosterBgSpaceTopTemplate)
        .Field(top, &RosterTabBehaviour::TopTemplate)
        .Field(center, &RosterTabBehaviour::CenterTemplate)
        .Field("AnyRosterBgSpaceBottomTemplate", &RosterTabBehaviour::AnyRosterBgSpaceBottomTemplate)
        .Field(card, &RosterTabBehaviour::CardTemplate);
}

void registerRosterTypes(brindle::TypeRegistry& registry) {
    registry.Register<RosterBehaviour>("RosterBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("DefendersTabFlag", &RosterBehaviour::DefendersTabFlag)
        .Field("WeaponsTabFlag", &RosterBehaviour::WeaponsTabFlag)
        .Field("MagicTabFlag", &RosterBehaviour::MagicTabFlag)
        .Field("Banner", &RosterBehaviour::Banner)
        .Field("Title", &RosterBehaviour::Title)
        .Field("PurpleBanner", &RosterBehaviour::PurpleBanner)
        .Field("BlueBanner", &RosterBehaviour::BlueBanner)
        .Field("MassHealingButton", &RosterBehaviour::MassHealingButton)
        .Field("MassHealingPriceText", &RosterBehaviour::MassHealingPriceText);
    tabFields(registry.Register<DefendersRosterTabBehaviour>("DefendersRosterTabBehaviour"),
              "DefendersRosterBgTopTemplate", "DefendersRosterBgCenterTemplate", "DefenderRosterCardTemplate");
    tabFields(registry.Register<WeaponsRosterTabBehaviour>("WeaponsRosterTabBehaviour"), "WeaponsRosterBgTopTemplate",
              "WeaponsRosterBgCenterTemplate", "WeaponCardTemplate");
    tabFields(registry.Register<MagicRosterTabBehaviour>("MagicRosterTabBehaviour"), "WeaponsRosterBgTopTemplate",
              "WeaponsRosterBgCenterTemplate", "SpellCardTemplate");
    registry.Register<DefendersRosterBgCenterBehaviour>("DefendersRosterBgCenterBehaviour")
        .Field("Left", &DefendersRosterBgCenterBehaviour::Left)
        .Field("Right", &DefendersRosterBgCenterBehaviour::Right)
        .Field("SideBorderSprites", &DefendersRosterBgCenterBehaviour::SideBorderSprites);
    registry.Register<DefendersRosterBgTopBehaviour>("DefendersRosterBgTopBehaviour")
        .Field("Top", &DefendersRosterBgTopBehaviour::Top);
    registry.Register<DefenderRosterCardBehaviour>("DefenderRosterCardBehaviour")
        .Field("HealthBar", &DefenderRosterCardBehaviour::HealthBar)
        .Field("Avatar", &DefenderRosterCardBehaviour::Avatar)
        .Field("EmptyBg", &DefenderRosterCardBehaviour::EmptyBg)
        .Field("ReadyBg", &DefenderRosterCardBehaviour::ReadyBg)
        .Field("AssignedBg", &DefenderRosterCardBehaviour::AssignedBg)
        .Field("HealDark", &DefenderRosterCardBehaviour::HealDark)
        .Field("HealTime", &DefenderRosterCardBehaviour::HealTime)
        .Field("UpgradeIcon", &DefenderRosterCardBehaviour::UpgradeIcon)
        .Field("Level", &DefenderRosterCardBehaviour::Level);
    registry.Register<SpellRosterCardBehaviour>("SpellRosterCardBehaviour")
        .Field("SpecialDamage", &SpellRosterCardBehaviour::SpecialDamage)
        .Field("ReloadLabel", &SpellRosterCardBehaviour::ReloadLabel)
        .Field("CountLabel", &SpellRosterCardBehaviour::CountLabel)
        .Field("SpecialIconWeapon", &SpellRosterCardBehaviour::SpecialIconWeapon)
        .Field("SpellImage", &SpellRosterCardBehaviour::SpellImage)
        .Field("EmptyBg", &SpellRosterCardBehaviour::EmptyBg)
        .Field("AssignedBg", &SpellRosterCardBehaviour::AssignedBg)
        .Field("Dark", &SpellRosterCardBehaviour::Dark)
        .Field("Timer", &SpellRosterCardBehaviour::Timer)
        .Field("UpgradeIcon", &SpellRosterCardBehaviour::UpgradeIcon)
        .Field("EffectFire", &SpellRosterCardBehaviour::EffectFire)
        .Field("EffectIce", &SpellRosterCardBehaviour::EffectIce)
        .Field("EffectPoison", &SpellRosterCardBehaviour::EffectPoison)
        .Field("EffectHealCastle", &SpellRosterCardBehaviour::EffectHealCastle)
        .Field("EffectHeaHeroes", &SpellRosterCardBehaviour::EffectHeaHeroes)
        .Field("EffectDuration", &SpellRosterCardBehaviour::EffectDuration);
}

}  // namespace

void registerUiTypes(brindle::TypeRegistry& registry) {
    registerRosterTypes(registry);
    registerWidgetTypes(registry);
    registerDragTypes(registry);
    registerTowerMenuTypes(registry);
}

void registerUiMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<FlagButtonBehaviour>("FlagButtonBehaviour", "HandleTouch",
                                          [](FlagButtonBehaviour& c, const std::string&) { c.HandleTouch(); });
    methods.Register<TaggedTouchHandlerBehaviour>(
        "TaggedTouchHandlerBehaviour", "HandleClick",
        [](TaggedTouchHandlerBehaviour& c, const std::string&) { c.HandleClick(); });
    methods.Register<TaggedTouchEventHandlerBehaviour>(
        "TaggedTouchEventHandlerBehaviour", "OnTouch",
        [](TaggedTouchEventHandlerBehaviour& c, const std::string&) { c.OnTouch(); });
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerDown",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerDown(); });
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerUp",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerUp(); });
    methods.Register<WeaponCardBehaviour>("WeaponCardBehaviour", "HandleClick",
                                          [](WeaponCardBehaviour& c, const std::string&) { c.HandleClick(); });
    methods.Register<RosterBehaviour>("RosterBehaviour", "HandleBackButtonClick",
                                      [](RosterBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<RosterBehaviour>("RosterBehaviour", "HandleMassHealing",
                                      [](RosterBehaviour& c, const std::string&) { c.HandleMassHealing(); });
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleBackButtonClick",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleUpgradeButtonClick",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleAutofillButton",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleAutofillButton(); });
}

}  // namespace brindlemark
