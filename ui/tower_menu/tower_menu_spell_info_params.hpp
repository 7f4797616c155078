#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"

#include <optional>
#include <utility>

namespace brindlemark {

/// Parameter of the spell info window ("TowerMenu\SpellInfo") and of the spell upgrade window
/// ("TowerMenu\UpgradeSpell"). An owned spell comes with its record; a camp-shop offer comes with the offer, no
/// record and the level-1 balance model (the window is then in shop mode).
class TowerMenuSpellInfoParams {
public:
    TowerMenuSpellInfoParams(brindlemark::SpellModel spellModel, std::optional<SpellPersistentModel> spellPersistent,
                             bool real, std::optional<SellingItemModel> sellingItem = std::nullopt,
                             brindle::Ref<brindle::GameObject> card = {})
        : SpellModel(std::move(spellModel)),
          SpellPersistent(std::move(spellPersistent)),
          Real(real),
          SellingItem(std::move(sellingItem)),
          Card(std::move(card)) {}

    brindlemark::SpellModel SpellModel;
    /// The owned spell's record; none for an offer.
    std::optional<SpellPersistentModel> SpellPersistent;
    /// Shows the charge counter, the recharge countdown and the recharge button.
    bool Real = false;
    /// The camp-shop offer; none outside the shop.
    std::optional<SellingItemModel> SellingItem;
    /// The shop card that opened the window; empty outside the shop.
    brindle::Ref<brindle::GameObject> Card;
};

}  // namespace brindlemark
