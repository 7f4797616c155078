#pragma once

namespace brindlemark {

/// Where a weapon card is shown: on a tower-menu slot, in the selector roster or in the browsing roster.
enum class WeaponCardMode { TowerMenu = 0, PurpleRoster = 1, BlueRoster = 2 };

}  // namespace brindlemark
