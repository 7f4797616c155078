#include "server/game_data.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark::server {
namespace {

std::vector<int> ids(const std::vector<Mission>& missions) {
    std::vector<int> out;
    for (const Mission& mission : missions) out.push_back(mission.Id);
    return out;
}

// The game's missions: ids 1 to 14 at levels 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 10, 10, 12, 15.
TEST(GameDataTest, TheMissionsOnOfferAreTheHardestSixTheCastleReaches) {
    const GameData data(BRINDLEMARK_SOURCE_DIR "/assets", 0);
    struct Case {
        int castle;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4}},         // up to level 3
        {2, {2, 3, 4, 5, 6, 7}},   // up to level 5: the easiest drops out
        {4, {5, 6, 7, 8, 9, 10}},  // up to level 9
        {7, {9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castle);
        EXPECT_EQ(ids(data.MissionsOnOffer(c.castle)), c.offered);
    }
    EXPECT_TRUE(GameData::Reaches(1, *data.FindMission(4)));
    EXPECT_FALSE(GameData::Reaches(1, *data.FindMission(5)));
}

}  // namespace
}  // namespace brindlemark::server
