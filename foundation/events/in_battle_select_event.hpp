#pragma once

#include "foundation/events/e_select_kind.hpp"

namespace brindlemark {

/// The player selected or deselected a floor, a sector or a spell in battle.
class InBattleSelectEvent {
public:
    explicit InBattleSelectEvent(ESelectKind selectKind) : SelectKind(selectKind) {}

    ESelectKind SelectKind{};
};

}  // namespace brindlemark
