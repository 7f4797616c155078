#pragma once

namespace brindlemark {

/// Which roster a defender or spell card stands in: the selector (purple) or the browser (blue).
enum class RosterMode { PurpleRoster = 0, BlueRoster = 1 };

}  // namespace brindlemark
