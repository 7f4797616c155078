#include "foundation/models/player_properties_model.hpp"
#include "foundation/util/healing_util.hpp"
#include "foundation/util/shop_util.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace brindlemark {
namespace {

using namespace std::chrono_literals;

TEST(HealingUtilTest, CalcHealingData) {
    struct Case {
        std::chrono::seconds ago;
        int regeneration;
        int base;
        int max;
        int health;
        int time;
    };
    const Case cases[] = {
        {600s, 3, 50, 100, 80, 400},                 // ten minutes at 3 per minute
        {0s, 3, 50, 100, 50, 1000},                  // just synchronised
        {3600s, 3, 50, 100, 100, 0},                 // capped at the maximum
        {10s, 3, 50, 100, 50, 990},                  // 50.5 shows as 50 (half to even)
        {30s, 3, 50, 100, 52, 970},                  // 51.5 shows as 52
        {600s, 0, 50, 100, 50, HealingUtil::NEVER},  // no regeneration: no progress
        {600s, -4, 50, 100, 50, HealingUtil::NEVER},
        {600s, 0, 100, 100, 100, 0},    // full already
        {-600s, 3, 50, 100, 50, 1000},  // a time stamp from the future counts as now
        {20s, 7, 10, 60, 12, 409},      // 12.333..: (60 - 12.333) * 60 / 7 = 408.57
    };
    const auto now = std::chrono::system_clock::time_point(1700000000s);
    for (const Case& c : cases) {
        const HealingData data = HealingUtil::CalcHealingData(now - c.ago, c.regeneration, c.base, c.max, now);
        EXPECT_EQ(data.Health, c.health) << c.ago.count() << " s, regeneration " << c.regeneration;
        EXPECT_EQ(data.Time, c.time) << c.ago.count() << " s, regeneration " << c.regeneration;
    }
}

TEST(ShopUtilTest, EnoughResources) {
    PlayerPropertiesModel player;
    player.Gold = 100;
    player.Food = 20;
    player.Scrolls = 5;
    struct Case {
        OrderedMap<std::string, int> cost;
        bool enough;
    };
    const Case cases[] = {
        {{}, true},
        {{{"AU", 100}, {"FD", 20}, {"SC", 5}}, true},  // exactly what the player has
        {{{"AU", 10}, {"SC", 6}}, false},
        {{{"FD", 21}}, false},
        {{{"XX", 1000}, {"FD", 1}}, true},  // unknown codes place no demand
    };
    for (const Case& c : cases) EXPECT_EQ(ShopUtil::EnoughResources(c.cost, player), c.enough);
}

}  // namespace
}  // namespace brindlemark
