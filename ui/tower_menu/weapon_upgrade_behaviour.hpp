#pragma once

#include "foundation/models/weapon_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "ui/tower_menu/upgrade_window_behaviour.hpp"

#include <optional>
#include <string>

namespace brindlemark {

class SpriteCache;
class WeaponUpgradedEvent;
class WeaponsManager;

/// The weapon upgrade window "TowerMenu\UpgradeWeapon" (parameter TowerMenuWeaponInfoParams with the owned
/// weapon's model and record): damage, accuracy and the special effect at the current level against the next,
/// the price and the upgrade button. An accepted upgrade refreshes it in place.
class WeaponUpgradeBehaviour : public UpgradeWindowBehaviour {
public:
    brindle::Ref<brindle::Image> Image;
    brindle::Ref<brindle::Text> DamageTitle;
    brindle::Ref<brindle::Text> AccuracyTitle;
    brindle::Ref<brindle::Text> ImpactChanceTitle;
    brindle::Ref<brindle::Text> ImpactValueTitle;
    brindle::Ref<brindle::Image> DamageBg;
    brindle::Ref<brindle::Image> AccuracyBg;
    brindle::Ref<brindle::Image> ImpactChanceBg;
    brindle::Ref<brindle::Image> ImpactValueBg;
    brindle::Ref<brindle::Image> DamageImage;
    brindle::Ref<brindle::Image> AccuracyImage;
    brindle::Ref<brindle::Image> ImpactChanceImage;
    brindle::Ref<brindle::Image> ImpactValueImage;
    brindle::Ref<brindle::Text> DamageValue;
    brindle::Ref<brindle::Text> AccuracyValue;
    brindle::Ref<brindle::Text> ImpactChanceValue;
    brindle::Ref<brindle::Text> ImpactValueValue;
    /// Sprite keys of the special effects.
    std::string WeaponEffectFire;
    std::string WeaponEffectIce;
    std::string WeaponEffectPoison;
    std::string WeaponEffectStun;
    std::string WeaponEffectPenetration;

    /// Folder of the weapon pictures, by kind.
    static constexpr const char* WEAPON_SPRITES = "Sprites/Ui/Weapons/";

    /// Also resolves the sprite cache and the weapons manager, subscribes to WeaponUpgradedEvent and publishes the
    /// window's tutorial trigger.
    void Inject(brindle::Container& container) override;
    /// Sends the upgrade to the weapons manager.
    void HandleUpgradeButtonClick();

    /// True when the weapon is below its last level and the castle is high enough for the next one; the price is
    /// not part of the test.
    static bool UpgradePossible(const BalanceService& balanceService, const GameModelService& gameModelService,
                                const WeaponModel& model, const WeaponPersistentModel& persistent);

protected:
    void handleInitialize() override;

private:
    bool handleWeaponUpgraded(const WeaponUpgradedEvent& message);
    void fill();
    void fillSpecial(const WeaponModel& current, const WeaponModel& next);

    SpriteCache* _spriteCache = nullptr;
    WeaponsManager* _weaponsManager = nullptr;
    std::optional<WeaponModel> _model;
    std::optional<WeaponPersistentModel> _persistent;
};

}  // namespace brindlemark
