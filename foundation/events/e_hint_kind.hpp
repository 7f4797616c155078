#pragma once

namespace brindlemark {

/// Idle hints of the battle.
enum class EHintKind { SelectFloor = 0, SelectSector = 1, SelectSpellTarget = 2, DismissAll = 3 };

}  // namespace brindlemark
