/*
 * Checks three player amounts against a price and stops at the first shortfall.
 */
#include "foundation/util/shop_util.hpp"

#include "foundation/models/player_properties_model.hpp"

namespace brindlemark {

bool ShopUtil::EnoughResources(const OrderedMap<std::string, int>& cost, const PlayerPropertiesModel& properties) {
    const struct {
        const char* code;
        int have;
    } resources[] = {{"AU", properties.Gold}, {"FD", properties.Food}, {"SC", properties.Scrolls}};
    for (const auto& resource : resources) {
        const auto it = cost.find(resource.code);
        // Holding exactly the price is enough: 50 against 50 passes. An empty cost passes too.
        if (it != cost.end() && resource.have < it->second) return false;
    }
    return true;
}

}  // namespace brindlemark
