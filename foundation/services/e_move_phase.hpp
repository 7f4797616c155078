#pragma once

namespace brindlemark {

/// Phase of a drag or a pinch.
enum class EMovePhase { Begin = 0, Update = 1, End = 2 };

}  // namespace brindlemark
