#pragma once

namespace brindlemark {

/// What the bombardment's airship is doing.
enum class EAirshipState { None = 0, Movement = 1, Shooting = 2, GoBack = 3 };

}  // namespace brindlemark
