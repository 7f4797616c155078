#pragma once

namespace brindlemark {

/// Where a looping effect stands in its fade: steady, showing or hiding.
enum class EOpacityState { None = 0, Show = 1, Hide = 2 };

}  // namespace brindlemark
