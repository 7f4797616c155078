#pragma once

namespace brindlemark {

/// What the player selected or deselected in battle.
enum class ESelectKind { SelectFloor = 0, DeselectFloor = 1, SelectSector = 2, SelectSpell = 3 };

}  // namespace brindlemark
