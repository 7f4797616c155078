#pragma once

#include "foundation/util/ordered_map.hpp"

#include <string>

namespace brindlemark {

struct PlayerPropertiesModel;

/// The resource check of prices.
class ShopUtil {
public:
    /// True when the player has at least the amount of each of "AU" (gold), "FD" (food) and "SC" (scrolls) that
    /// the cost names; codes absent from the cost, and any other code, place no demand.
    static bool EnoughResources(const OrderedMap<std::string, int>& cost, const PlayerPropertiesModel& properties);
};

}  // namespace brindlemark
