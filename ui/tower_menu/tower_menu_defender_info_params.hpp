#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/selling_item_model.hpp"

#include <optional>
#include <utility>

namespace brindlemark {

/// Parameter of the defender info window ("TowerMenu\DefenderInfo") and of the defender upgrade window
/// ("TowerMenu\UpgradeDefender"). An owned defender comes with its record; a camp-shop offer comes with the offer,
/// no record and the level-1 balance model (the window is then in shop mode).
class TowerMenuDefenderInfoParams {
public:
    TowerMenuDefenderInfoParams(brindlemark::DefenderModel defenderModel,
                                std::optional<DefenderPersistentModel> defenderPersistent,
                                std::optional<SellingItemModel> sellingItem = std::nullopt,
                                brindle::Ref<brindle::GameObject> card = {})
        : DefenderModel(std::move(defenderModel)),
          DefenderPersistent(std::move(defenderPersistent)),
          SellingItem(std::move(sellingItem)),
          Card(std::move(card)) {}

    brindlemark::DefenderModel DefenderModel;
    /// The owned defender's record; none for an offer.
    std::optional<DefenderPersistentModel> DefenderPersistent;
    /// The camp-shop offer; none outside the shop.
    std::optional<SellingItemModel> SellingItem;
    /// The shop card that opened the window; empty outside the shop.
    brindle::Ref<brindle::GameObject> Card;
};

}  // namespace brindlemark
