#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"

#include <optional>
#include <utility>

namespace brindlemark {

/// Parameter of the weapon info window ("TowerMenu\WeaponInfo") and of the weapon upgrade window
/// ("TowerMenu\UpgradeWeapon"). An owned weapon comes with its record; a camp-shop offer comes with the offer,
/// no record and the level-1 balance model (the window is then in shop mode).
class TowerMenuWeaponInfoParams {
public:
    TowerMenuWeaponInfoParams(brindlemark::WeaponModel weaponModel,
                              std::optional<WeaponPersistentModel> weaponPersistent,
                              std::optional<SellingItemModel> sellingItem = std::nullopt,
                              brindle::Ref<brindle::GameObject> card = {})
        : WeaponModel(std::move(weaponModel)),
          WeaponPersistent(std::move(weaponPersistent)),
          SellingItem(std::move(sellingItem)),
          Card(std::move(card)) {}

    brindlemark::WeaponModel WeaponModel;
    /// The owned weapon's record; none for an offer.
    std::optional<WeaponPersistentModel> WeaponPersistent;
    /// The camp-shop offer; none outside the shop.
    std::optional<SellingItemModel> SellingItem;
    /// The shop card that opened the window; empty outside the shop.
    brindle::Ref<brindle::GameObject> Card;
};

}  // namespace brindlemark
