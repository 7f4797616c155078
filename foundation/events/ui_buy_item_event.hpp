#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/selling_item_model.hpp"

#include <utility>

namespace brindlemark {

/// Buy was pressed on a shop item's info screen.
class UIBuyItemEvent {
public:
    UIBuyItemEvent(SellingItemModel item, brindle::Ref<brindle::GameObject> card)
        : Item(std::move(item)), Card(std::move(card)) {}

    SellingItemModel Item;
    /// The shop card.
    brindle::Ref<brindle::GameObject> Card;
};

}  // namespace brindlemark
