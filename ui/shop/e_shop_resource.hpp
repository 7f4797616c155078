#pragma once

namespace brindlemark {

/// The resource a price widget shows; also the index of its icon.
enum class EShopResource { Gold = 0, Food = 1, Scrolls = 2 };

}  // namespace brindlemark
