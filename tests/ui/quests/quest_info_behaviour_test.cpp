/*
 * Checks the info window of a single quest: the texts, the reward row, the panel for taking the
 * reward and what happens when the backend refuses. Each test opens the window through the fixture
 * with a quest given as kind, level and progress; the needed amount and the rewards come from the
 * game's quest table.
 */
#include "ui/quests/quest_info_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "tests/ui/quests/quest_fixture.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

class QuestInfoBehaviourTest : public testing::QuestFixture {};

TEST_F(QuestInfoBehaviourTest, TheInfoShowsTheCountAndTheRewardsInTheirOrder) {
    QuestInfoBehaviour& info =
        open<QuestInfoBehaviour>(QuestInfoBehaviour::KEY, QuestPersistentModel{"win-battle", 2, 4});
    EXPECT_EQ(textOf(info.TitleText), localization.Localize("quest-win-battle-2"));
    EXPECT_EQ(textOf(info.ExtraDescriptionText), localization.Localize("quest-win-battle-2-desc-2") + " (4/10)");
    EXPECT_FALSE(info.TakeButtonPanel.Get()->ActiveSelf());
    EXPECT_TRUE(info.BlackRewardFon.Get()->ActiveSelf());
    // The children follow the order of the rewards in the table: gold first, then scrolls.
    const auto& rewards = info.RewardHorizontalPanel.Get()->GetTransform().Children();
    ASSERT_EQ(rewards.size(), 2u);
    const auto* gold = rewards[0]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    const auto* scrolls = rewards[1]->GetGameObject().GetComponent<ShopResourceBehaviour>();
    EXPECT_EQ(textOf(gold->ValueText), "300");
    EXPECT_EQ(scrolls->IconImage.Get()->SpriteKey, scrolls->sprites[2]);
    // Closes the first window before the next one opens.
    screens.PopBackstack();

    // Progress 1 of 1 is a finished quest, so the take button replaces the unfinished look.
    QuestInfoBehaviour& one =
        open<QuestInfoBehaviour>(QuestInfoBehaviour::KEY, QuestPersistentModel{"hire-defender", 1, 1});
    EXPECT_EQ(textOf(one.ExtraDescriptionText), localization.Localize("quest-hire-defender-1-desc-2"))
        << "an amount of 1 shows no count";
    EXPECT_TRUE(one.TakeButtonPanel.Get()->ActiveSelf());
    EXPECT_TRUE(one.GreenRewardFon.Get()->ActiveSelf());
}

TEST_F(QuestInfoBehaviourTest, ARefusedCloseStillClosesTheInfo) {
    // Replaces the fixture's answer, which would pay 100 gold, with an error and no reward.
    backend.OnCloseQuest = [](const std::string&, int, auto answer) { answer("refused", std::nullopt); };
    QuestInfoBehaviour& info =
        open<QuestInfoBehaviour>(QuestInfoBehaviour::KEY, QuestPersistentModel{"hire-defender", 1, 1});
    info.HandleTakeReward();
    EXPECT_EQ(screens.Level(), 0);
}

}  // namespace
}  // namespace brindlemark
