#pragma once

namespace brindlemark {

/// What changed on a floor.
enum class ETowerZoneModelChangeType { Assignment = 0, Upgrade = 1 };

}  // namespace brindlemark
