#pragma once

namespace brindlemark {

/// The player's defender records (health, level) changed: after healing one or all defenders
/// and after a regeneration sync.
class DefendersPersistentsChangedEvent {};

}  // namespace brindlemark
