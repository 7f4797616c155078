/*
 * Makes the shop components known to the engine by name, in two separate tables. registerShopTypes
 * ties each class name to a list of field names and member pointers, and registerShopMethods ties
 * a class name and a handler name to a small function that calls the handler. Both only fill the
 * registry they are given and keep no state of their own. The class names have to agree between
 * the two tables and the templates that refer to them.
 */
#include "ui/shop/shop_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "ui/shop/resources_shop_behaviour.hpp"
#include "ui/shop/resources_shop_card_behaviour.hpp"
#include "ui/shop/shop_behaviour.hpp"
#include "ui/shop/shop_card_behaviour.hpp"
#include "ui/shop/shop_defender_behaviour.hpp"
#include "ui/shop/shop_spell_behaviour.hpp"
#include "ui/shop/shop_weapon_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"

#include <string>

namespace brindlemark {

// The compiler checks the member pointers but not the strings beside them. Renaming a member
// therefore needs only the pointer changed, while changing a string also means changing the
// templates that use it. A new template field on one of these classes needs its own Field line
// here.
void registerShopTypes(brindle::TypeRegistry& registry) {
    // Pause is declared in UiBaseBehaviour, so its pointer is taken from there, while the other
    // fields belong to the shop class itself.
    registry.Register<ResourcesShopBehaviour>("ResourcesShopBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("Catalogs", &ResourcesShopBehaviour::Catalogs)
        .Field("ImportPanel", &ResourcesShopBehaviour::ImportPanel)
        .Field("ScrollCatalog", &ResourcesShopBehaviour::ScrollCatalog)
        .Field("Title", &ResourcesShopBehaviour::Title)
        .Field("Description", &ResourcesShopBehaviour::Description)
        .Field("Import", &ResourcesShopBehaviour::Import)
        .Field("ImportTimer", &ResourcesShopBehaviour::ImportTimer)
        .Field("Gold", &ResourcesShopBehaviour::Gold)
        .Field("Food", &ResourcesShopBehaviour::Food)
        .Field("Scrolls", &ResourcesShopBehaviour::Scrolls)
        .Field("WaitingFeedbackMarker", &ResourcesShopBehaviour::WaitingFeedbackMarker)
        .Field("FlagButtonGroup", &ResourcesShopBehaviour::FlagButtonGroup);
    // Discount, LoadingPanel and LoadingImage are also field names of ShopCardBehaviour, but the
    // two classes have separate members. A change to one card's list does not reach the other.
    registry.Register<ResourcesShopCardBehaviour>("ResourcesShopCardBehaviour")
        .Field("Discount", &ResourcesShopCardBehaviour::Discount)
        .Field("TitleText", &ResourcesShopCardBehaviour::TitleText)
        .Field("CountText", &ResourcesShopCardBehaviour::CountText)
        .Field("CostText", &ResourcesShopCardBehaviour::CostText)
        .Field("Icon", &ResourcesShopCardBehaviour::Icon)
        .Field("CostScrollsImage", &ResourcesShopCardBehaviour::CostScrollsImage)
        .Field("GoldGlowImage", &ResourcesShopCardBehaviour::GoldGlowImage)
        .Field("VioletGlowImage", &ResourcesShopCardBehaviour::VioletGlowImage)
        .Field("Icons", &ResourcesShopCardBehaviour::Icons)
        .Field("NormalColor", &ResourcesShopCardBehaviour::NormalColor)
        .Field("NotEnoughColor", &ResourcesShopCardBehaviour::NotEnoughColor)
        .Field("LoadingPanel", &ResourcesShopCardBehaviour::LoadingPanel)
        .Field("LoadingImage", &ResourcesShopCardBehaviour::LoadingImage);
    // The field names are the same thirteen as for ResourcesShopBehaviour, yet apart from Pause
    // they point to this class's own members. A field meant for both shop windows has to be added
    // to both lists.
    registry.Register<ShopBehaviour>("ShopBehaviour")
        .Field("Pause", &UiBaseBehaviour::Pause)
        .Field("Catalogs", &ShopBehaviour::Catalogs)
        .Field("ImportPanel", &ShopBehaviour::ImportPanel)
        .Field("ScrollCatalog", &ShopBehaviour::ScrollCatalog)
        .Field("Title", &ShopBehaviour::Title)
        .Field("Description", &ShopBehaviour::Description)
        .Field("Import", &ShopBehaviour::Import)
        .Field("ImportTimer", &ShopBehaviour::ImportTimer)
        .Field("Gold", &ShopBehaviour::Gold)
        .Field("Food", &ShopBehaviour::Food)
        .Field("Scrolls", &ShopBehaviour::Scrolls)
        .Field("WaitingFeedbackMarker", &ShopBehaviour::WaitingFeedbackMarker)
        .Field("FlagButtonGroup", &ShopBehaviour::FlagButtonGroup);
    // These are the parts of the card frame; what is specific to a weapon, spell or defender is
    // registered with the content panels below. The key DesctiptionPanel is spelled like its
    // member, and a template has to use the same letters to reach it.
    registry.Register<ShopCardBehaviour>("ShopCardBehaviour")
        .Field("CommonQualityStroke", &ShopCardBehaviour::CommonQualityStroke)
        .Field("GoodQualityStroke", &ShopCardBehaviour::GoodQualityStroke)
        .Field("InfoButton", &ShopCardBehaviour::InfoButton)
        .Field("NewReminder", &ShopCardBehaviour::NewReminder)
        .Field("DesctiptionPanel", &ShopCardBehaviour::DesctiptionPanel)
        .Field("ContentPanel", &ShopCardBehaviour::ContentPanel)
        .Field("Discount", &ShopCardBehaviour::Discount)
        .Field("PriceDescContainer", &ShopCardBehaviour::PriceDescContainer)
        .Field("PricePanel", &ShopCardBehaviour::PricePanel)
        .Field("PriceHorizontalLayout", &ShopCardBehaviour::PriceHorizontalLayout)
        .Field("PurchasePanel", &ShopCardBehaviour::PurchasePanel)
        .Field("PricePurchaseContainer", &ShopCardBehaviour::PricePurchaseContainer)
        .Field("PurchaseProofPanel", &ShopCardBehaviour::PurchaseProofPanel)
        .Field("ProofGlow", &ShopCardBehaviour::ProofGlow)
        .Field("ProofText", &ShopCardBehaviour::ProofText)
        .Field("NotEnoughPanel", &ShopCardBehaviour::NotEnoughPanel)
        .Field("LoadingPanel", &ShopCardBehaviour::LoadingPanel)
        .Field("LoadingImage", &ShopCardBehaviour::LoadingImage)
        .Field("LockPanel", &ShopCardBehaviour::LockPanel)
        .Field("UnlockLevelText", &ShopCardBehaviour::UnlockLevelText);
    // Only the scene references are registered. The services and the model are private and come
    // through Inject and SetModel instead.
    registry.Register<ShopDefenderBehaviour>("ShopDefenderBehaviour")
        .Field("DefenderName", &ShopDefenderBehaviour::DefenderName)
        .Field("SkillPanel", &ShopDefenderBehaviour::SkillPanel)
        .Field("DefenderPanel", &ShopDefenderBehaviour::DefenderPanel);
    // The picture is the one template field; the unlock level is read from the balance when the
    // model is set.
    registry.Register<ShopSpellBehaviour>("ShopSpellBehaviour").Field("Spell", &ShopSpellBehaviour::Spell);
    // The list mixes two kinds of fields: references to scene objects, and strings that SetModel
    // copies into SpriteKey, such as ActiveRange for a reached sector or WeaponEffectFire for fire
    // damage. An effect string left empty keeps the icon already on the widget.
    registry.Register<ShopWeaponBehaviour>("ShopWeaponBehaviour")
        .Field("WeaponImage", &ShopWeaponBehaviour::WeaponImage)
        .Field("RangePanel", &ShopWeaponBehaviour::RangePanel)
        .Field("DamagePanel", &ShopWeaponBehaviour::DamagePanel)
        .Field("SpecialDamagePanel", &ShopWeaponBehaviour::SpecialDamagePanel)
        .Field("SpecialDamageIcon", &ShopWeaponBehaviour::SpecialDamageIcon)
        .Field("DamageText", &ShopWeaponBehaviour::DamageText)
        .Field("SpecialDamageText", &ShopWeaponBehaviour::SpecialDamageText)
        .Field("ActiveRange", &ShopWeaponBehaviour::ActiveRange)
        .Field("HalfRange", &ShopWeaponBehaviour::HalfRange)
        .Field("UnactiveRange", &ShopWeaponBehaviour::UnactiveRange)
        .Field("WeaponEffectFire", &ShopWeaponBehaviour::WeaponEffectFire)
        .Field("WeaponEffectIce", &ShopWeaponBehaviour::WeaponEffectIce)
        .Field("WeaponEffectPoison", &ShopWeaponBehaviour::WeaponEffectPoison)
        .Field("WeaponEffectStun", &ShopWeaponBehaviour::WeaponEffectStun)
        .Field("WeaponEffectPenetration", &ShopWeaponBehaviour::WeaponEffectPenetration);
}

// Each entry is found by class name plus method name, which is why HandleBackButtonClick can
// appear for both shop windows. The lambdas capture nothing and get the component as an argument,
// so one entry serves every instance of its class.
void registerShopMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<ResourcesShopBehaviour>(
        "ResourcesShopBehaviour", "HandleBackButtonClick",
        [](ResourcesShopBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    // The string argument is part of the handler signature and is ignored here, as in the other
    // entries, because the click handlers take no parameters.
    methods.Register<ResourcesShopCardBehaviour>(
        "ResourcesShopCardBehaviour", "HandleBuyButtonClick",
        [](ResourcesShopCardBehaviour& c, const std::string&) { c.HandleBuyButtonClick(); });
    methods.Register<ShopBehaviour>("ShopBehaviour", "HandleBackButtonClick",
                                    [](ShopBehaviour& c, const std::string&) { c.HandleBackButtonClick(); });
    // The card has two buttons, so it gets two entries under the same class name. The handler name
    // alone tells buying from opening the info.
    methods.Register<ShopCardBehaviour>("ShopCardBehaviour", "HandleBuyButtonClick",
                                        [](ShopCardBehaviour& c, const std::string&) { c.HandleBuyButtonClick(); });
    methods.Register<ShopCardBehaviour>("ShopCardBehaviour", "HandleInfoButtonClick",
                                        [](ShopCardBehaviour& c, const std::string&) { c.HandleInfoButtonClick(); });
}

}  // namespace brindlemark
