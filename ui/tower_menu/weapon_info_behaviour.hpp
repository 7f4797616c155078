#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "ui/tower_menu/info_window_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class LocalizationService;
class SpriteCache;
class WeaponUpgradedEvent;

/// The weapon info window "TowerMenu\WeaponInfo" (parameter TowerMenuWeaponInfoParams): damage, accuracy, the
/// sectors it reaches, its special effect with the chance and the sell value; for an owned weapon the upgrade
/// button, for a shop offer the price and the buy button.
class WeaponInfoBehaviour : public InfoWindowBehaviour {
public:
    static constexpr const char* KEY = "TowerMenu\\WeaponInfo";
    static constexpr const char* WEAPON_SPRITES = "Sprites/Ui/Weapons/";

    brindle::Ref<brindle::GameObject> UpgradeButton;
    /// Always hidden.
    brindle::Ref<brindle::GameObject> SellButton;
    brindle::Ref<brindle::Text> NameLabel;
    brindle::Ref<brindle::Text> DescriptionText;
    brindle::Ref<brindle::Text> LevelLabel;
    brindle::Ref<brindle::Text> RangeLabel;
    /// One per battle sector, in the order of the weapon's range.
    std::vector<brindle::Ref<brindle::Image>> RangeImages;
    brindle::Ref<brindle::Image> WeaponImage;
    brindle::Ref<brindle::Text> DamageLabel;
    brindle::Ref<brindle::Text> DamageValue;
    brindle::Ref<brindle::Text> AccuracyLabel;
    brindle::Ref<brindle::Text> AccuracyValue;
    brindle::Ref<brindle::Text> SpecialChanceLabel;
    brindle::Ref<brindle::Text> SpecialChanceValue;
    brindle::Ref<brindle::Text> SpecialLabel;
    brindle::Ref<brindle::Text> SpecialValue;
    brindle::Ref<brindle::Image> SpecialIcon;
    brindle::Ref<brindle::Image> SpecialChanceIcon;
    brindle::Ref<brindle::Image> StatsBg3;
    brindle::Ref<brindle::Image> StatsBg4;
    brindle::Ref<brindle::Text> SellValue;
    /// Sprite keys of the sector marks and of the effects.
    std::string ActiveRange;
    /// Not used.
    std::string HalfRange;
    std::string UnactiveRange;
    std::string WeaponEffectFire;
    std::string WeaponEffectIce;
    std::string WeaponEffectPoison;
    std::string WeaponEffectStun;
    std::string WeaponEffectPenetration;

    WeaponInfoBehaviour();
    ~WeaponInfoBehaviour() override;

    /// Also resolves the sprite cache, the localisation and the balance; subscribes the weapon's upgrades and
    /// publishes the window's tutorial trigger.
    void Inject(brindle::Container& container) override;

    void HandleBackButtonClick();
    void HandleUpgradeButtonClick();
    void HandlePressBuyButton();
    void HandleSellButtonClick();

protected:
    void handleInitialize() override;
    void handleDestroy() override;

private:
    bool handleWeaponUpgraded(const WeaponUpgradedEvent& message);
    void fill();
    void fillSpecial(const WeaponModel& model);

    SpriteCache* _spriteCache = nullptr;
    const LocalizationService* _localizationService = nullptr;
    const BalanceService* _balanceService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    std::optional<WeaponModel> _model;
    std::optional<WeaponPersistentModel> _persistent;
};

}  // namespace brindlemark
