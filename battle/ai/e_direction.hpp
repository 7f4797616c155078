#pragma once

namespace brindlemark {

/// Where a character faces. Sprites face left; a mirrored sprite faces right.
enum class EDirection { Left = 0, Right = 1 };

}  // namespace brindlemark
