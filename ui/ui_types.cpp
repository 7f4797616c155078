/*
 * Fills the engine's two registries with the string names through which the game's UI components
 * are reached. registerUiTypes walks groups of component classes and pairs each field key with a
 * pointer to the member behind it, while registerUiMethods pairs a class name and a method name
 * with a small lambda that forwards to the component. No state is kept here; what is registered
 * lives in the registries passed in by reference. The class name strings link the two halves,
 * since a class with handlers is named in both by the same text. The compiler does not compare
 * these strings with the C++ names, so a key changes only when its literal is edited.
 */
#include "ui/ui_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/battle/battle_input_types.hpp"
#include "ui/battle/battle_panel_types.hpp"
#include "ui/buildings/tower_upgrade_behaviour.hpp"
#include "ui/missions/ui_missions_manager.hpp"
#include "ui/roster/defender_roster_card_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_center_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_top_behaviour.hpp"
#include "ui/roster/defenders_roster_tab_behaviour.hpp"
#include "ui/roster/magic_roster_tab_behaviour.hpp"
#include "ui/roster/roster_behaviour.hpp"
#include "ui/roster/spell_roster_card_behaviour.hpp"
#include "ui/roster/weapons_roster_tab_behaviour.hpp"
#include "ui/screens/screen_types.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"
#include "ui/shop/shop_types.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/defender_info_behaviour.hpp"
#include "ui/tower_menu/defender_slot_behaviour.hpp"
#include "ui/tower_menu/defender_upgrade_behaviour.hpp"
#include "ui/tower_menu/delete_bin_behaviour.hpp"
#include "ui/tower_menu/drag_object_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/menu_behaviour.hpp"
#include "ui/tower_menu/skill_info_behaviour.hpp"
#include "ui/tower_menu/skill_miniature_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/spell_info_behaviour.hpp"
#include "ui/tower_menu/spell_slot_behaviour.hpp"
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/tower_menu/weapon_info_behaviour.hpp"
#include "ui/tower_menu/weapon_slot_behaviour.hpp"
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"
#include "ui/town/hover_message_behaviour.hpp"
#include "ui/town/localizable_text_behaviour.hpp"
#include "ui/town/log_canvas_behaviour.hpp"
#include "ui/town/main_ui_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/town/town_button.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"
#include "ui/widgets/health_bar_behaviour.hpp"
#include "ui/widgets/hint.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/info_price_tag_behaviour.hpp"
#include "ui/widgets/localized_text_behaviour.hpp"
#include "ui/widgets/tab_control_behaviour.hpp"
#include "ui/widgets/tagged_touch_event_handler_behaviour.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"
#include "ui/widgets/vignetting_script.hpp"

namespace brindlemark {

namespace {

// Registers the small reusable components, plus ShopResourceBehaviour. Each Register call yields a
// builder for that one class and the chained Field calls add to it, so a key such as
// NotEnoughColor can appear on several classes without the entries mixing.
void registerWidgetTypes(brindle::TypeRegistry& registry) {
    // Toggled and Untoggled have icon counterparts in ToggledIcon and UntoggledIcon, while
    // Disabled has none. The HandleTouch handler of this class is added apart from its fields, at
    // the end of registerUiMethods.
    registry.Register<FlagButtonBehaviour>("FlagButtonBehaviour")
        .Field("Toggled", &FlagButtonBehaviour::Toggled)
        .Field("Untoggled", &FlagButtonBehaviour::Untoggled)
        .Field("Disabled", &FlagButtonBehaviour::Disabled)
        .Field("ToggledIcon", &FlagButtonBehaviour::ToggledIcon)
        .Field("UntoggledIcon", &FlagButtonBehaviour::UntoggledIcon)
        .Field("Icon", &FlagButtonBehaviour::Icon);
    // A Register call with no Field after it makes the class known by name but exposes no members.
    // A new member on this class or the next one stays unreachable by key until a Field line is
    // added for it.
    registry.Register<FlagButtonGroupBehaviour>("FlagButtonGroupBehaviour");
    registry.Register<TabControlBehaviour>("TabControlBehaviour");
    // This class and the next have nearly the same name but differ in what they expose: this one
    // has only Tag and answers to HandleClick, the next adds Bus and answers to OnTouch. Swapping
    // the names would leave keys or handlers without a match.
    registry.Register<TaggedTouchHandlerBehaviour>("TaggedTouchHandlerBehaviour")
        .Field("Tag", &TaggedTouchHandlerBehaviour::Tag);
    registry.Register<TaggedTouchEventHandlerBehaviour>("TaggedTouchEventHandlerBehaviour")
        .Field("Tag", &TaggedTouchEventHandlerBehaviour::Tag)
        .Field("Bus", &TaggedTouchEventHandlerBehaviour::Bus);
    // The template key is the hint's own name; the member has another so that it does not hide the class.
    registry.Register<ButtonHint>("ButtonHint").Field("Hint", &ButtonHint::HintToPlay);
    // Hint here is a component class of its own. The same word is also a field key on ButtonHint
    // and on WeaponSlotBehaviour, and those entries have nothing to do with this registration.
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
    // The pair of colour keys here is EnoughColor and NotEnoughColor. Other classes name the first
    // of the pair differently: ShopResourceBehaviour and the defender and spell info windows use
    // DefaultColor, and the upgrade windows use StandartColor, so the keys cannot be copied from
    // one class to another.
    registry.Register<InfoPriceTagBehaviour>("InfoPriceTagBehaviour")
        .Field("EnoughColor", &InfoPriceTagBehaviour::EnoughColor)
        .Field("NotEnoughColor", &InfoPriceTagBehaviour::NotEnoughColor)
        .Field("ResourcesPanel", &InfoPriceTagBehaviour::ResourcesPanel);
    // The key sprites begins with a small letter, like the member, while the other keys of this
    // class begin with a capital. As plain text, Sprites would be a different key.
    registry.Register<ShopResourceBehaviour>("ShopResourceBehaviour")
        .Field("IconImage", &ShopResourceBehaviour::IconImage)
        .Field("ValueText", &ShopResourceBehaviour::ValueText)
        .Field("sprites", &ShopResourceBehaviour::sprites)
        .Field("DefaultColor", &ShopResourceBehaviour::DefaultColor)
        .Field("NotEnoughColor", &ShopResourceBehaviour::NotEnoughColor);
    registry.Register<VignettingScript>("VignettingScript");
    // Not the same class as LocalizableTextBehaviour, which registerTownTypes adds without fields.
    // This is the one that takes a Key.
    registry.Register<LocalizedTextBehaviour>("LocalizedTextBehaviour").Field("Key", &LocalizedTextBehaviour::Key);
}

// Registers the pieces of drag and drop: the object, the slot and the bin. Only the object also
// has handlers, PointerDown and PointerUp, and those are added in registerUiMethods.
void registerDragTypes(brindle::TypeRegistry& registry) {
    registry.Register<DragObjectBehaviour>("DragObjectBehaviour")
        .Field("Tag", &DragObjectBehaviour::Tag)
        .Field("Exchange", &DragObjectBehaviour::Exchange)
        .Field("Selection", &DragObjectBehaviour::Selection);
    // Tag is exposed on both the slot and the dragged object, but as two separate members, so
    // setting one has no effect on the other.
    registry.Register<DragSlotBehaviour>("DragSlotBehaviour")
        .Field("Tag", &DragSlotBehaviour::Tag)
        .Field("BackgroundImage", &DragSlotBehaviour::BackgroundImage)
        .Field("GlareImage", &DragSlotBehaviour::GlareImage)
        .Field("PlusImage", &DragSlotBehaviour::PlusImage)
        .Field("LightImage", &DragSlotBehaviour::LightImage)
        .Field("BannerImage", &DragSlotBehaviour::BannerImage);
    // BackgroundImage and LightImage repeat keys of DragSlotBehaviour, yet the pointers name this
    // class. Unlike the slot and the object, the bin exposes no Tag.
    registry.Register<DeleteBinBehaviour>("DeleteBinBehaviour")
        .Field("BackgroundImage", &DeleteBinBehaviour::BackgroundImage)
        .Field("LightImage", &DeleteBinBehaviour::LightImage);
}

// Registers the tower menu itself, its three kinds of slot and its three kinds of card. The info
// and upgrade windows for the same defenders, weapons and spells are registered by functions
// further down, so a new field for one of those belongs there.
void registerTowerMenuTypes(brindle::TypeRegistry& registry) {
    // Pause is declared in UiBaseBehaviour, and so the pointer is taken from that class. In C++
    // the address of an inherited member has the type of the declaring class anyway, so writing
    // MenuBehaviour::Pause would give the same pointer. The same holds wherever Pause appears
    // below.
    registry.Register<MenuBehaviour>("MenuBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("WeaponsGrid", &MenuBehaviour::WeaponsGrid)
        .Field("DefendersGrid", &MenuBehaviour::DefendersGrid)
        .Field("MagicGrid", &MenuBehaviour::MagicGrid)
        .Field("FreeDefendersCounter", &MenuBehaviour::FreeDefendersCounter)
        .Field("FreeSpellsCounter", &MenuBehaviour::FreeSpellsCounter)
        .Field("HintDefenders", &MenuBehaviour::HintDefenders)
        .Field("HintSpells", &MenuBehaviour::HintSpells);
    // The four weapon kinds come first in these keys, as in MortarBanner, while
    // WeaponCardBehaviour puts them last, as in BannerMiniMortar. A weapon kind added to one class
    // therefore needs its key written in that class's own pattern, and it needs a separate line in
    // each.
    registry.Register<WeaponSlotBehaviour>("WeaponSlotBehaviour")
        .Field("MortarBanner", &WeaponSlotBehaviour::MortarBanner)
        .Field("BallistaBanner", &WeaponSlotBehaviour::BallistaBanner)
        .Field("RifleBanner", &WeaponSlotBehaviour::RifleBanner)
        .Field("BowBanner", &WeaponSlotBehaviour::BowBanner)
        .Field("Banner", &WeaponSlotBehaviour::Banner)
        .Field("Hint", &WeaponSlotBehaviour::Hint);
    // Glare and Plus are shared as keys with SpellSlotBehaviour, but the backgrounds are not: this
    // class has Background, LightBg and DarkBg, while the spell slot has only Dark.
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
    // A different class from DefenderRosterCardBehaviour, which exposes the same three keys and
    // six more for its backgrounds, healing and upgrade icon. A field added to one card does not
    // reach the other.
    registry.Register<DefenderCardBehaviour>("DefenderCardBehaviour")
        .Field("HealthBar", &DefenderCardBehaviour::HealthBar)
        .Field("Avatar", &DefenderCardBehaviour::Avatar)
        .Field("Level", &DefenderCardBehaviour::Level);
    // The count is under the key Counter here and under CountLabel on SpellRosterCardBehaviour, so
    // the two spell cards cannot share the same template data.
    registry.Register<SpellCardBehaviour>("SpellCardBehaviour")
        .Field("SpellImage", &SpellCardBehaviour::SpellImage)
        .Field("EmptyColor", &SpellCardBehaviour::EmptyColor)
        .Field("Counter", &SpellCardBehaviour::Counter);
    // Besides its fields this class has a HandleClick handler, added in registerUiMethods. It
    // carries AssignedBg, EmptyBg and UpgradeIcon, keys that the defender and spell cards have
    // only in their roster versions.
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
    // The member pointers all come from RosterTabBehaviour, so Tab has to derive from it. Only
    // three keys vary: for the weapons tab, top is WeaponsRosterBgTopTemplate and lands in
    // TopTemplate, center lands in CenterTemplate, and card is WeaponCardTemplate and lands in
    // CardTemplate. All three parameters are const char*, so swapping two of them at a call still
    // compiles and binds the keys to the wrong members.
    builder.Field("Content", &RosterTabBehaviour::Content)
        .Field("Background", &RosterTabBehaviour::Background)
        .Field("AnyRosterBgSpaceTopTemplate", &RosterTabBehaviour::AnyRosterBgSpaceTopTemplate)
        .Field(top, &RosterTabBehaviour::TopTemplate)
        .Field(center, &RosterTabBehaviour::CenterTemplate)
        .Field("AnyRosterBgSpaceBottomTemplate", &RosterTabBehaviour::AnyRosterBgSpaceBottomTemplate)
        .Field(card, &RosterTabBehaviour::CardTemplate);
}

// Registers the roster window, its three tabs and the pieces that go in them. The tabs go through
// tabFields because their members sit in a common base and only some of the keys differ.
void registerRosterTypes(brindle::TypeRegistry& registry) {
    // There is one tab flag for each of the three tabs registered below. The handlers of this
    // window are HandleBackButtonClick and HandleMassHealing; the latter does not follow the name
    // of the MassHealingButton field.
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
    // The builder that Register returns is handed straight to tabFields, which lets the compiler
    // deduce Tab from it. The class name and the type must still be kept in step by hand.
    tabFields(registry.Register<DefendersRosterTabBehaviour>("DefendersRosterTabBehaviour"),
              "DefendersRosterBgTopTemplate", "DefendersRosterBgCenterTemplate", "DefenderRosterCardTemplate");
    tabFields(registry.Register<WeaponsRosterTabBehaviour>("WeaponsRosterTabBehaviour"), "WeaponsRosterBgTopTemplate",
              "WeaponsRosterBgCenterTemplate", "WeaponCardTemplate");
    // The magic tab is registered with the same two background keys as the weapons tab, so only
    // the last argument tells them apart: SpellCardTemplate instead of WeaponCardTemplate.
    // Renaming the background keys for weapons alone would leave the two tabs with different names
    // for the same base members.
    tabFields(registry.Register<MagicRosterTabBehaviour>("MagicRosterTabBehaviour"), "WeaponsRosterBgTopTemplate",
              "WeaponsRosterBgCenterTemplate", "SpellCardTemplate");
    // The center and top pieces of the defenders roster are classes with fields of their own. They
    // are distinct from the DefendersRosterBgCenterTemplate and DefendersRosterBgTopTemplate keys,
    // which are fields of the defenders tab.
    registry.Register<DefendersRosterBgCenterBehaviour>("DefendersRosterBgCenterBehaviour")
        .Field("Left", &DefendersRosterBgCenterBehaviour::Left)
        .Field("Right", &DefendersRosterBgCenterBehaviour::Right)
        .Field("SideBorderSprites", &DefendersRosterBgCenterBehaviour::SideBorderSprites);
    registry.Register<DefendersRosterBgTopBehaviour>("DefendersRosterBgTopBehaviour")
        .Field("Top", &DefendersRosterBgTopBehaviour::Top);
    // Has three backgrounds, EmptyBg, ReadyBg and AssignedBg, where the spell roster card and the
    // weapon card have only EmptyBg and AssignedBg.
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
    // The key EffectHeaHeroes is spelled just like the member, here and on the spell info and
    // spell upgrade windows. Changing the spelling means changing the literal in all three
    // registrations along with whatever data uses the key.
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

// Registers the info windows for defenders, weapons and spells and the two skill displays. The
// three windows each list Pause, BuyButton and PriceTag by hand, as no helper does it for them the
// way registerUpgradeWindow does for upgrades. A new member of InfoWindowBehaviour therefore needs
// a line in all three chains.
void registerInfoWindowTypes(brindle::TypeRegistry& registry) {
    // BuyButton and PriceTag are taken from InfoWindowBehaviour and the rest from the class
    // itself, apart from Pause. The handlers for this window are in registerInfoWindowMethods,
    // under the same class name string.
    registry.Register<DefenderInfoBehaviour>("DefenderInfoBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("BuyButton", &InfoWindowBehaviour::BuyButton)
        .Field("PriceTag", &InfoWindowBehaviour::PriceTag)
        .Field("Avatar", &DefenderInfoBehaviour::Avatar)
        .Field("NameLabel", &DefenderInfoBehaviour::NameLabel)
        .Field("LevelLabel", &DefenderInfoBehaviour::LevelLabel)
        .Field("KillsLabel", &DefenderInfoBehaviour::KillsLabel)
        .Field("BattlesLabel", &DefenderInfoBehaviour::BattlesLabel)
        .Field("HealthBar", &DefenderInfoBehaviour::HealthBar)
        .Field("HpText", &DefenderInfoBehaviour::HpText)
        .Field("HealText", &DefenderInfoBehaviour::HealText)
        .Field("DescriptionLabel", &DefenderInfoBehaviour::DescriptionLabel)
        .Field("SkillPanel", &DefenderInfoBehaviour::SkillPanel)
        .Field("ScrollsText", &DefenderInfoBehaviour::ScrollsText)
        .Field("ScrollImage", &DefenderInfoBehaviour::ScrollImage)
        .Field("BannerImage", &DefenderInfoBehaviour::BannerImage)
        .Field("HealButton", &DefenderInfoBehaviour::HealButton)
        .Field("AdHealButton", &DefenderInfoBehaviour::AdHealButton)
        .Field("UpgradeButton", &DefenderInfoBehaviour::UpgradeButton)
        .Field("DefaultColor", &DefenderInfoBehaviour::DefaultColor)
        .Field("NotEnoughColor", &DefenderInfoBehaviour::NotEnoughColor);
    // Range is described by three members here, ActiveRange, HalfRange and UnactiveRange, while
    // WeaponCardBehaviour has only RangeFullSprite and RangeNoneSprite. The RangeImages key is the
    // same on both classes.
    registry.Register<WeaponInfoBehaviour>("WeaponInfoBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("BuyButton", &InfoWindowBehaviour::BuyButton)
        .Field("PriceTag", &InfoWindowBehaviour::PriceTag)
        .Field("UpgradeButton", &WeaponInfoBehaviour::UpgradeButton)
        .Field("SellButton", &WeaponInfoBehaviour::SellButton)
        .Field("NameLabel", &WeaponInfoBehaviour::NameLabel)
        .Field("DescriptionText", &WeaponInfoBehaviour::DescriptionText)
        .Field("LevelLabel", &WeaponInfoBehaviour::LevelLabel)
        .Field("RangeLabel", &WeaponInfoBehaviour::RangeLabel)
        .Field("RangeImages", &WeaponInfoBehaviour::RangeImages)
        .Field("WeaponImage", &WeaponInfoBehaviour::WeaponImage)
        .Field("DamageLabel", &WeaponInfoBehaviour::DamageLabel)
        .Field("DamageValue", &WeaponInfoBehaviour::DamageValue)
        .Field("AccuracyLabel", &WeaponInfoBehaviour::AccuracyLabel)
        .Field("AccuracyValue", &WeaponInfoBehaviour::AccuracyValue)
        .Field("SpecialChanceLabel", &WeaponInfoBehaviour::SpecialChanceLabel)
        .Field("SpecialChanceValue", &WeaponInfoBehaviour::SpecialChanceValue)
        .Field("SpecialLabel", &WeaponInfoBehaviour::SpecialLabel)
        .Field("SpecialValue", &WeaponInfoBehaviour::SpecialValue)
        .Field("SpecialIcon", &WeaponInfoBehaviour::SpecialIcon)
        .Field("SpecialChanceIcon", &WeaponInfoBehaviour::SpecialChanceIcon)
        .Field("StatsBg3", &WeaponInfoBehaviour::StatsBg3)
        .Field("StatsBg4", &WeaponInfoBehaviour::StatsBg4)
        .Field("SellValue", &WeaponInfoBehaviour::SellValue)
        .Field("ActiveRange", &WeaponInfoBehaviour::ActiveRange)
        .Field("HalfRange", &WeaponInfoBehaviour::HalfRange)
        .Field("UnactiveRange", &WeaponInfoBehaviour::UnactiveRange)
        .Field("WeaponEffectFire", &WeaponInfoBehaviour::WeaponEffectFire)
        .Field("WeaponEffectIce", &WeaponInfoBehaviour::WeaponEffectIce)
        .Field("WeaponEffectPoison", &WeaponInfoBehaviour::WeaponEffectPoison)
        .Field("WeaponEffectStun", &WeaponInfoBehaviour::WeaponEffectStun)
        .Field("WeaponEffectPenetration", &WeaponInfoBehaviour::WeaponEffectPenetration);
    using Spell = SpellInfoBehaviour;
    // The alias only shortens the member pointers. The registered name is the literal, so renaming
    // the alias changes nothing in the registry, while renaming the literal would break the match
    // with the handlers registered under SpellInfoBehaviour.
    registry.Register<Spell>("SpellInfoBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("BuyButton", &InfoWindowBehaviour::BuyButton)
        .Field("PriceTag", &InfoWindowBehaviour::PriceTag)
        .Field("NameLabel", &Spell::NameLabel)
        .Field("DescriptionText", &Spell::DescriptionText)
        .Field("UpgradeButton", &Spell::UpgradeButton)
        .Field("SpellImage", &Spell::SpellImage)
        .Field("LevelLabel", &Spell::LevelLabel)
        .Field("DamageLabel", &Spell::DamageLabel)
        .Field("DamageValue", &Spell::DamageValue)
        .Field("DamageIcon", &Spell::DamageIcon)
        .Field("DurationValue", &Spell::DurationValue)
        .Field("CooldownValue", &Spell::CooldownValue)
        .Field("RechargeValue", &Spell::RechargeValue)
        .Field("CounterText", &Spell::CounterText)
        .Field("RechargeText", &Spell::RechargeText)
        .Field("ScrollsText", &Spell::ScrollsText)
        .Field("RechargeButton", &Spell::RechargeButton)
        .Field("Banner", &Spell::Banner)
        .Field("Scroll", &Spell::Scroll)
        .Field("EffectFire", &Spell::EffectFire)
        .Field("EffectIce", &Spell::EffectIce)
        .Field("EffectPoison", &Spell::EffectPoison)
        .Field("EffectStun", &Spell::EffectStun)
        .Field("EffectHealCastle", &Spell::EffectHealCastle)
        .Field("EffectHeaHeroes", &Spell::EffectHeaHeroes)
        .Field("DefaultColor", &Spell::DefaultColor)
        .Field("NotEnoughColor", &Spell::NotEnoughColor);
    // The skill displays are registered without Pause, BuyButton or PriceTag, unlike the three
    // windows above.
    registry.Register<SkillInfoBehaviour>("SkillInfoBehaviour")
        .Field("Icon", &SkillInfoBehaviour::Icon)
        .Field("Description", &SkillInfoBehaviour::Description)
        .Field("Value", &SkillInfoBehaviour::Value)
        .Field("MortarIcon", &SkillInfoBehaviour::MortarIcon)
        .Field("RifleIcon", &SkillInfoBehaviour::RifleIcon)
        .Field("BallistaIcon", &SkillInfoBehaviour::BallistaIcon)
        .Field("BowIcon", &SkillInfoBehaviour::BowIcon)
        .Field("ElementalIcon", &SkillInfoBehaviour::ElementalIcon)
        .Field("ArmorPenetrationIcon", &SkillInfoBehaviour::ArmorPenetrationIcon)
        .Field("StunIcon", &SkillInfoBehaviour::StunIcon)
        .Field("HealthIcon", &SkillInfoBehaviour::HealthIcon);
    // Exposes the same keys as SkillInfoBehaviour except Description, Value and HealthIcon, so 8
    // of its 11. The seven skill icon keys, from MortarIcon to StunIcon, also appear on
    // DefenderUpgradeBehaviour; a new skill icon would have to be considered in all three places.
    registry.Register<SkillMiniatureBehaviour>("SkillMiniatureBehaviour")
        .Field("Icon", &SkillMiniatureBehaviour::Icon)
        .Field("MortarIcon", &SkillMiniatureBehaviour::MortarIcon)
        .Field("RifleIcon", &SkillMiniatureBehaviour::RifleIcon)
        .Field("BallistaIcon", &SkillMiniatureBehaviour::BallistaIcon)
        .Field("BowIcon", &SkillMiniatureBehaviour::BowIcon)
        .Field("ElementalIcon", &SkillMiniatureBehaviour::ElementalIcon)
        .Field("ArmorPenetrationIcon", &SkillMiniatureBehaviour::ArmorPenetrationIcon)
        .Field("StunIcon", &SkillMiniatureBehaviour::StunIcon);
}

// Registers T under the given name, adds the 17 fields common to the upgrade windows and hands the
// builder back so that the caller can chain the fields of T itself. T must derive from
// UpgradeWindowBehaviour, which in turn supplies all of the common members but Pause. Nothing ties
// name to T, so a wrong literal still compiles.
template <class T>
brindle::TypeBuilder<T> registerUpgradeWindow(brindle::TypeRegistry& registry, const char* name) {
    auto builder = registry.Register<T>(name);
    // The value of this chain is dropped and the named builder is returned later, so the code
    // relies on Field taking effect by itself and not only through what it returns. UprgadeButton
    // and StandartColor are spelled as their members are, and the tower upgrade window repeats the
    // first of them.
    builder.Field("Pause", &UiBaseBehaviour::Pause)
        .Field("Title", &UpgradeWindowBehaviour::Title)
        .Field("Level", &UpgradeWindowBehaviour::Level)
        .Field("UpgradeText", &UpgradeWindowBehaviour::UpgradeText)
        .Field("GoldText", &UpgradeWindowBehaviour::GoldText)
        .Field("ScrollsText", &UpgradeWindowBehaviour::ScrollsText)
        .Field("GoldLayout", &UpgradeWindowBehaviour::GoldLayout)
        .Field("ScrollsLayout", &UpgradeWindowBehaviour::ScrollsLayout)
        .Field("UpgradeButtonLight", &UpgradeWindowBehaviour::UpgradeButtonLight)
        .Field("UprgadeButton", &UpgradeWindowBehaviour::UprgadeButton)
        .Field("UpgradeButtonActive", &UpgradeWindowBehaviour::UpgradeButtonActive)
        .Field("UpgradeButtonDisabled", &UpgradeWindowBehaviour::UpgradeButtonDisabled)
        .Field("StandartColor", &UpgradeWindowBehaviour::StandartColor)
        .Field("NotEnoughColor", &UpgradeWindowBehaviour::NotEnoughColor)
        .Field("RedFon", &UpgradeWindowBehaviour::RedFon)
        .Field("TowerLevelText", &UpgradeWindowBehaviour::TowerLevelText)
        .Field("UpgradeLight", &UpgradeWindowBehaviour::UpgradeLight);
    // Returning the builder keeps the later Field calls on the same class entry. Calling Register
    // again for T in the caller would instead be a second registration of the same name.
    return builder;
}

// Registers the three upgrade windows. Each starts from registerUpgradeWindow and then adds only
// what is particular to it, so a field meant for all three belongs in the helper and a field for
// one belongs in its chain here.
void registerUpgradeWindowTypes(brindle::TypeRegistry& registry) {
    using D = DefenderUpgradeBehaviour;
    // The window has four rows of Title, Image and Value, but the first is named Health and the
    // others Second, Third and Fourth, so there is no FirstTitle here as there is on the spell
    // window. The rows give 12 keys, and with Avatar and the seven icons that makes 20 on top of
    // the 17 common ones.
    registerUpgradeWindow<D>(registry, "DefenderUpgradeBehaviour")
        .Field("Avatar", &D::Avatar)
        .Field("HealthTitle", &D::HealthTitle)
        .Field("HealthImage", &D::HealthImage)
        .Field("HealthValue", &D::HealthValue)
        .Field("SecondTitle", &D::SecondTitle)
        .Field("SecondImage", &D::SecondImage)
        .Field("SecondValue", &D::SecondValue)
        .Field("ThirdTitle", &D::ThirdTitle)
        .Field("ThirdImage", &D::ThirdImage)
        .Field("ThirdValue", &D::ThirdValue)
        .Field("FourthTitle", &D::FourthTitle)
        .Field("FourthImage", &D::FourthImage)
        .Field("FourthValue", &D::FourthValue)
        .Field("ArmorPenetrationIcon", &D::ArmorPenetrationIcon)
        .Field("BallistaIcon", &D::BallistaIcon)
        .Field("BowIcon", &D::BowIcon)
        .Field("ElementalIcon", &D::ElementalIcon)
        .Field("MortarIcon", &D::MortarIcon)
        .Field("RifleIcon", &D::RifleIcon)
        .Field("StunIcon", &D::StunIcon);
    using W = WeaponUpgradeBehaviour;
    // Four rows, Damage, Accuracy, ImpactChance and ImpactValue, each have the suffixes Title, Bg,
    // Image and Value. That is why ImpactValueValue is correct as a key: it is the Value of the
    // ImpactValue row, while ImpactChanceValue belongs to the row before it.
    registerUpgradeWindow<W>(registry, "WeaponUpgradeBehaviour")
        .Field("Image", &W::Image)
        .Field("DamageTitle", &W::DamageTitle)
        .Field("AccuracyTitle", &W::AccuracyTitle)
        .Field("ImpactChanceTitle", &W::ImpactChanceTitle)
        .Field("ImpactValueTitle", &W::ImpactValueTitle)
        .Field("DamageBg", &W::DamageBg)
        .Field("AccuracyBg", &W::AccuracyBg)
        .Field("ImpactChanceBg", &W::ImpactChanceBg)
        .Field("ImpactValueBg", &W::ImpactValueBg)
        .Field("DamageImage", &W::DamageImage)
        .Field("AccuracyImage", &W::AccuracyImage)
        .Field("ImpactChanceImage", &W::ImpactChanceImage)
        .Field("ImpactValueImage", &W::ImpactValueImage)
        .Field("DamageValue", &W::DamageValue)
        .Field("AccuracyValue", &W::AccuracyValue)
        .Field("ImpactChanceValue", &W::ImpactChanceValue)
        .Field("ImpactValueValue", &W::ImpactValueValue)
        .Field("WeaponEffectFire", &W::WeaponEffectFire)
        .Field("WeaponEffectIce", &W::WeaponEffectIce)
        .Field("WeaponEffectPoison", &W::WeaponEffectPoison)
        .Field("WeaponEffectStun", &W::WeaponEffectStun)
        .Field("WeaponEffectPenetration", &W::WeaponEffectPenetration);
    using S = SpellUpgradeBehaviour;
    // The rows are numbered First to Fourth instead of being named after a stat, with the same
    // four suffixes as the weapon window, giving 16 keys. The effect keys have no Weapon prefix:
    // EffectFire here, WeaponEffectFire on the weapon window.
    registerUpgradeWindow<S>(registry, "SpellUpgradeBehaviour")
        .Field("Image", &S::Image)
        .Field("FirstTitle", &S::FirstTitle)
        .Field("SecondTitle", &S::SecondTitle)
        .Field("ThirdTitle", &S::ThirdTitle)
        .Field("FourthTitle", &S::FourthTitle)
        .Field("FirstBg", &S::FirstBg)
        .Field("SecondBg", &S::SecondBg)
        .Field("ThirdBg", &S::ThirdBg)
        .Field("FourthBg", &S::FourthBg)
        .Field("FirstImage", &S::FirstImage)
        .Field("SecondImage", &S::SecondImage)
        .Field("ThirdImage", &S::ThirdImage)
        .Field("FourthImage", &S::FourthImage)
        .Field("FirstValue", &S::FirstValue)
        .Field("SecondValue", &S::SecondValue)
        .Field("ThirdValue", &S::ThirdValue)
        .Field("FourthValue", &S::FourthValue)
        .Field("EffectFire", &S::EffectFire)
        .Field("EffectIce", &S::EffectIce)
        .Field("EffectPoison", &S::EffectPoison)
        .Field("EffectStun", &S::EffectStun)
        .Field("EffectHealCastle", &S::EffectHealCastle)
        .Field("EffectHeaHeroes", &S::EffectHeaHeroes);
}

// Registers the window for upgrading the tower. Its handlers are not in a matching function for
// buildings but at the top of registerInfoWindowMethods.
void registerBuildingTypes(brindle::TypeRegistry& registry) {
    using T = TowerUpgradeBehaviour;
    // This window does not use registerUpgradeWindow, although keys such as UpgradeText, GoldText,
    // RedFon, TowerLevelText and UprgadeButton are the same. A key added or renamed in the helper
    // does not change here and has to be edited separately. It also has no Title or Level; its own
    // texts are TopText and PlayerLevelText.
    registry.Register<T>("TowerUpgradeBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("TopText", &T::TopText)
        .Field("TowerLevelText", &T::TowerLevelText)
        .Field("HealthCount", &T::HealthCount)
        .Field("SlotsCount", &T::SlotsCount)
        .Field("RoomsCount", &T::RoomsCount)
        .Field("MagicCount", &T::MagicCount)
        .Field("PlayerLevelText", &T::PlayerLevelText)
        .Field("UpgradeText", &T::UpgradeText)
        .Field("UpgradeButtonLight", &T::UpgradeButtonLight)
        .Field("RedFon", &T::RedFon)
        .Field("GoldText", &T::GoldText)
        .Field("ScrollsText", &T::ScrollsText)
        .Field("UprgadeButton", &T::UprgadeButton)
        .Field("UpgradeButtonActive", &T::UpgradeButtonActive)
        .Field("UpgradeButtonDisabled", &T::UpgradeButtonDisabled);
}

// Registers the handlers of the info windows and of the upgrade windows, the tower's included.
// Each entry takes a class name, a method name and a lambda. The lambdas capture nothing, so they
// hold no component alive and work on whichever one is passed in as c. The class name is part of
// the entry because names such as HandleBackButtonClick recur on many classes.
void registerInfoWindowMethods(brindle::UiMethodRegistry& methods) {
    // The string parameter is the argument that comes with the call. It is left unnamed because
    // this handler has no use for it, as is the case for every handler in this function.
    methods.Register<TowerUpgradeBehaviour>(
        "TowerUpgradeBehaviour", "HandleBackButtonClick",
        [](TowerUpgradeBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<TowerUpgradeBehaviour>(
        "TowerUpgradeBehaviour", "HandleUpgradeButtonClick",
        [](TowerUpgradeBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    using Info = DefenderInfoBehaviour;
    // The alias shortens the lambda's parameter type, which has to agree with the type given to
    // Register.
    methods.Register<Info>("DefenderInfoBehaviour", "HandleBackButtonClick",
                           [](Info& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<Info>("DefenderInfoBehaviour", "HandleHealButton",
                           [](Info& c, const std::string&) { c.HandleHealButton(); });
    // The defender window says HandleUpgradeButton, while the weapon and spell windows say
    // HandleUpgradeButtonClick. The same goes for HandleHealButton, so a method name copied from
    // one window to another may not exist there.
    methods.Register<Info>("DefenderInfoBehaviour", "HandleUpgradeButton",
                           [](Info& c, const std::string&) { c.HandleUpgradeButton(); });
    methods.Register<Info>("DefenderInfoBehaviour", "HandlePressBuyButton",
                           [](Info& c, const std::string&) { c.HandlePressBuyButton(); });
    using Weapon = WeaponInfoBehaviour;
    // Back, upgrade and buy are offered by all three info windows, but each is registered on its
    // concrete class. Adding one to a further window takes its own entry, even if the C++ method
    // has the same name.
    methods.Register<Weapon>("WeaponInfoBehaviour", "HandleBackButtonClick",
                             [](Weapon& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<Weapon>("WeaponInfoBehaviour", "HandleUpgradeButtonClick",
                             [](Weapon& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    methods.Register<Weapon>("WeaponInfoBehaviour", "HandlePressBuyButton",
                             [](Weapon& c, const std::string&) { c.HandlePressBuyButton(); });
    // Selling is registered for weapons only; the defender window has healing in its place and the
    // spell window has recharging.
    methods.Register<Weapon>("WeaponInfoBehaviour", "HandleSellButtonClick",
                             [](Weapon& c, const std::string&) { c.HandleSellButtonClick(); });
    using Spell = SpellInfoBehaviour;
    methods.Register<Spell>("SpellInfoBehaviour", "HandleBackButtonClick",
                            [](Spell& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<Spell>("SpellInfoBehaviour", "HandleRechargeButtonClick",
                            [](Spell& c, const std::string&) { c.HandleRechargeButtonClick(); });
    methods.Register<Spell>("SpellInfoBehaviour", "HandleUpgradeButtonClick",
                            [](Spell& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    methods.Register<Spell>("SpellInfoBehaviour", "HandlePressBuyButton",
                            [](Spell& c, const std::string&) { c.HandlePressBuyButton(); });
    // The type is the shared base UpgradeWindowBehaviour but the class name is the concrete
    // window, because the back handler is called through the base. The defender and weapon windows
    // are registered the same way below. The lambda sees only the base, so it can call nothing
    // that a single window adds.
    methods.Register<UpgradeWindowBehaviour>(
        "SpellUpgradeBehaviour", "HandleBackButtonClick",
        [](UpgradeWindowBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    // The upgrade handler, unlike the back handler, is registered with the concrete type, so the
    // call goes to the version belonging to this window. The defender and weapon windows do
    // likewise.
    methods.Register<SpellUpgradeBehaviour>(
        "SpellUpgradeBehaviour", "HandleUpgradeButtonClick",
        [](SpellUpgradeBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    methods.Register<UpgradeWindowBehaviour>(
        "DefenderUpgradeBehaviour", "HandleBackButtonClick",
        [](UpgradeWindowBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<UpgradeWindowBehaviour>(
        "WeaponUpgradeBehaviour", "HandleBackButtonClick",
        [](UpgradeWindowBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<DefenderUpgradeBehaviour>(
        "DefenderUpgradeBehaviour", "HandleUpgradeButtonClick",
        [](DefenderUpgradeBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    methods.Register<WeaponUpgradeBehaviour>(
        "WeaponUpgradeBehaviour", "HandleUpgradeButtonClick",
        [](WeaponUpgradeBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
}

// Registers the components of the town screen: the main bar, reminders, town buttons, the missions
// window, the log and the hover message. Their handlers, where they have some, are in
// registerTownMethods.
void registerTownTypes(brindle::TypeRegistry& registry) {
    // There are fields for the map, shop, settings and quests buttons, but the fields and the
    // handlers do not correspond one to one. The map click, for example, is registered on
    // UIMissionsManager as MapClicked and not on this class.
    registry.Register<MainUiBehaviour>("MainUiBehaviour")
        .Field("ResourcesBar", &MainUiBehaviour::ResourcesBar)
        .Field("MapButton", &MainUiBehaviour::MapButton)
        .Field("ShopButton", &MainUiBehaviour::ShopButton)
        .Field("SettingsButton", &MainUiBehaviour::SettingsButton)
        .Field("QuestsButton", &MainUiBehaviour::QuestsButton)
        .Field("QuestsNotificationsPanel", &MainUiBehaviour::QuestsNotificationsPanel)
        .Field("GoldText", &MainUiBehaviour::GoldText)
        .Field("FoodText", &MainUiBehaviour::FoodText)
        .Field("ScrollsText", &MainUiBehaviour::ScrollsText)
        .Field("TowerLevelText", &MainUiBehaviour::TowerLevelText)
        .Field("QuestsNotificationsText", &MainUiBehaviour::QuestsNotificationsText);
    // Easily confused with LocalizedTextBehaviour, which has a Key field. This class exposes no
    // fields, so a Key given to it would have no entry to match.
    registry.Register<LocalizableTextBehaviour>("LocalizableTextBehaviour");
    registry.Register<RemindersBehaviour>("RemindersBehaviour")
        .Field("TowerUpgradeAvailable", &RemindersBehaviour::TowerUpgradeAvailable)
        .Field("AssignmentAvailable", &RemindersBehaviour::AssignmentAvailable)
        .Field("UpgradeAvailable", &RemindersBehaviour::UpgradeAvailable)
        .Field("WoundedDefenders", &RemindersBehaviour::WoundedDefenders)
        .Field("NewDefendersAvailable", &RemindersBehaviour::NewDefendersAvailable)
        .Field("NewWeaponsAvailable", &RemindersBehaviour::NewWeaponsAvailable)
        .Field("NewSpellsAvailable", &RemindersBehaviour::NewSpellsAvailable);
    registry.Register<TownButton>("TownButton").Field("Type", &TownButton::Type);
    // GRID_LENGTH, STARS_SPACE and STARS_Y_SPACE are written like constants but are registered as
    // fields, like the rest. Level and LevelTitle are two separate members, as are MissionType and
    // MissionDescription.
    registry.Register<UIMissionsManager>("UIMissionsManager")
        .Field("SceneObjects", &UIMissionsManager::SceneObjects)
        .Field("ObjectsTransform", &UIMissionsManager::ObjectsTransform)
        .Field("Object", &UIMissionsManager::Object)
        .Field("InfoWindow", &UIMissionsManager::InfoWindow)
        .Field("MissionType", &UIMissionsManager::MissionType)
        .Field("MissionDescription", &UIMissionsManager::MissionDescription)
        .Field("ComplexityTitle", &UIMissionsManager::ComplexityTitle)
        .Field("Power", &UIMissionsManager::Power)
        .Field("WavesTitle", &UIMissionsManager::WavesTitle)
        .Field("LevelTitle", &UIMissionsManager::LevelTitle)
        .Field("Level", &UIMissionsManager::Level)
        .Field("RewardTitle", &UIMissionsManager::RewardTitle)
        .Field("BattlesTitle", &UIMissionsManager::BattlesTitle)
        .Field("RestrictTop", &UIMissionsManager::RestrictTop)
        .Field("RestrictBot", &UIMissionsManager::RestrictBot)
        .Field("IconFace", &UIMissionsManager::IconFace)
        .Field("BackButton", &UIMissionsManager::BackButton)
        .Field("StartButton", &UIMissionsManager::StartButton)
        .Field("Fractions", &UIMissionsManager::Fractions)
        .Field("RewardsImage", &UIMissionsManager::RewardsImage)
        .Field("RewardsText", &UIMissionsManager::RewardsText)
        .Field("IconStars", &UIMissionsManager::IconStars)
        .Field("EasyDifficultyColor", &UIMissionsManager::EasyDifficultyColor)
        .Field("NormalDifficultyColor", &UIMissionsManager::NormalDifficultyColor)
        .Field("HardDifficultyColor", &UIMissionsManager::HardDifficultyColor)
        .Field("GRID_LENGTH", &UIMissionsManager::GRID_LENGTH)
        .Field("STARS_SPACE", &UIMissionsManager::STARS_SPACE)
        .Field("STARS_Y_SPACE", &UIMissionsManager::STARS_Y_SPACE);
    registry.Register<LogCanvasBehaviour>("LogCanvasBehaviour")
        .Field("DisplayLog", &LogCanvasBehaviour::DisplayLog)
        .Field("LogText", &LogCanvasBehaviour::LogText);
    // One of the windows that exposes the inherited Pause, along with the tower menu, the roster,
    // the info windows and the upgrade windows. A new window derived from UiBaseBehaviour needs
    // its own Pause line, since registering the class does not add it.
    registry.Register<HoverMessageBehaviour>("HoverMessageBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("TitleText", &HoverMessageBehaviour::TitleText)
        .Field("DescriptionText", &HoverMessageBehaviour::DescriptionText);
}

// Registers the handlers of the main bar, the missions window and the hover message. All but one
// ignore the string argument; HandleCampButtonClick is the exception.
void registerTownMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleTowerMenuButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleTowerMenuButtonClick(); });
    // The tab comes as the button's argument; anything but 1 or 2 opens the defenders tab.
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleCampButtonClick",
                                      [](MainUiBehaviour& c, const std::string& tab) {
                                          // The text is compared whole and not parsed as a number,
                                          // so "1" gives 1 and "2" gives 2, while "01", "3" and an
                                          // empty argument all fall through to 0. Because nothing
                                          // is converted, malformed text cannot throw here. A
                                          // further tab needs another comparison, or its button
                                          // will open tab 0.
                                          c.HandleCampButtonClick(tab == "1" ? 1 : tab == "2" ? 2 : 0);
                                      });
    // The method name is HandleRoosterButtonClick, the same spelling as the C++ method. The two
    // are independent: renaming the method would require a change only inside the lambda, while
    // changing the literal would also affect every button that uses it.
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleRoosterButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleRoosterButtonClick(); });
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleGoldButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleGoldButtonClick(); });
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleShopButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleShopButtonClick(); });
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleSettingsButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleSettingsButtonClick(); });
    methods.Register<MainUiBehaviour>("MainUiBehaviour", "HandleQuestsButtonClick",
                                      [](MainUiBehaviour& c, const std::string&) { c.HandleQuestsButtonClick(); });
    // The handlers of this class are named after the event, as in MapClicked, without the Handle
    // prefix that MainUiBehaviour uses.
    methods.Register<UIMissionsManager>("UIMissionsManager", "MapClicked",
                                        [](UIMissionsManager& c, const std::string&) { c.MapClicked(); });
    methods.Register<UIMissionsManager>("UIMissionsManager", "StartBattleButtonClicked",
                                        [](UIMissionsManager& c, const std::string&) { c.StartBattleButtonClicked(); });
    methods.Register<UIMissionsManager>(
        "UIMissionsManager", "CloseMissionButtonClicked",
        [](UIMissionsManager& c, const std::string&) { c.CloseMissionButtonClicked(); });
    methods.Register<HoverMessageBehaviour>(
        "HoverMessageBehaviour", "HandleBackButtonClick",
        [](HoverMessageBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
}

}  // namespace

// Entry point for the component types. It runs the groups defined above and then those for the
// shop, the screens and battle input and panels, so one call covers the whole UI. The groups
// defined above never read back what another has registered, so their order among themselves
// carries no meaning. A new group has to be called from here or its classes stay unknown to the
// registry.
void registerUiTypes(brindle::TypeRegistry& registry) {
    registerTownTypes(registry);
    registerRosterTypes(registry);
    registerWidgetTypes(registry);
    registerDragTypes(registry);
    registerTowerMenuTypes(registry);
    registerInfoWindowTypes(registry);
    registerUpgradeWindowTypes(registry);
    registerBuildingTypes(registry);
    registerShopTypes(registry);
    registerScreenTypes(registry);
    registerBattleInputTypes(registry);
    registerBattlePanelTypes(registry);
}

// Entry point for the handlers, the counterpart of registerUiTypes. It takes a different registry,
// so calling one function does not do the work of the other; a component that has both fields and
// handlers needs both calls. Handlers of the widgets, the drag object, the weapon card, the roster
// and the tower menu are registered directly in this body instead of in group functions.
void registerUiMethods(brindle::UiMethodRegistry& methods) {
    registerTownMethods(methods);
    registerInfoWindowMethods(methods);
    registerShopMethods(methods);
    registerScreenMethods(methods);
    registerBattleInputMethods(methods);
    registerBattlePanelMethods(methods);
    methods.Register<FlagButtonBehaviour>("FlagButtonBehaviour", "HandleTouch",
                                          [](FlagButtonBehaviour& c, const std::string&) { c.HandleTouch(); });
    // HandleClick belongs to the plain handler and OnTouch to the event handler that follows. The
    // class names differ only by the word Event, so check both strings when copying an entry.
    methods.Register<TaggedTouchHandlerBehaviour>(
        "TaggedTouchHandlerBehaviour", "HandleClick",
        [](TaggedTouchHandlerBehaviour& c, const std::string&) { c.HandleClick(); });
    methods.Register<TaggedTouchEventHandlerBehaviour>(
        "TaggedTouchEventHandlerBehaviour", "OnTouch",
        [](TaggedTouchEventHandlerBehaviour& c, const std::string&) { c.OnTouch(); });
    // Press and release are registered as two separate handlers, so a template that lets an object
    // be dragged has to name both. Neither receives a position: the string argument is dropped and
    // the methods are called without parameters.
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerDown",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerDown(); });
    methods.Register<DragObjectBehaviour>("DragObjectBehaviour", "PointerUp",
                                          [](DragObjectBehaviour& c, const std::string&) { c.PointerUp(); });
    // The only card class among these entries. The handler gets no argument telling which card was
    // clicked; the component passed in as c is what identifies it.
    methods.Register<WeaponCardBehaviour>("WeaponCardBehaviour", "HandleClick",
                                          [](WeaponCardBehaviour& c, const std::string&) { c.HandleClick(); });
    methods.Register<RosterBehaviour>("RosterBehaviour", "HandleBackButtonClick",
                                      [](RosterBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    // Registered as HandleMassHealing, without the Button or ButtonClick ending found on other
    // handlers, so the name has to be written exactly as it stands here.
    methods.Register<RosterBehaviour>("RosterBehaviour", "HandleMassHealing",
                                      [](RosterBehaviour& c, const std::string&) { c.HandleMassHealing(); });
    // The roster and the tower menu both register HandleBackButtonClick, each on its own class and
    // not through UiBaseBehaviour. A window that needs a back button therefore has to add its own
    // entry.
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleBackButtonClick",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleUpgradeButtonClick",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleUpgradeButtonClick(); });
    // Ends in Button, while the two menu handlers before it end in ButtonClick.
    methods.Register<MenuBehaviour>("MenuBehaviour", "HandleAutofillButton",
                                    [](MenuBehaviour& c, const std::string&) { c.HandleAutofillButton(); });
}

}  // namespace brindlemark
