/*
 * Checks the quest list: how many cards it builds, what fits into its frame, what a card shows and
 * how the list follows a quest being seen or closed. The tests load quests into the real quest
 * manager through the fixture, open the screen and read its cards. Pressing a card puts the info
 * window on top of the list, and the list is rebuilt once that window is gone. The scene has to
 * tick after a screen change before the cards are read.
 */
#include "ui/quests/quests_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/ui/quests/quest_fixture.hpp"
#include "ui/quests/quest_card_behaviour.hpp"
#include "ui/quests/quest_info_behaviour.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

class QuestsBehaviourTest : public testing::QuestFixture {
protected:
    QuestsBehaviour& openQuests() {
        QuestsBehaviour& screen = open<QuestsBehaviour>(QuestsBehaviour::KEY, {});
        stage->Scene.Tick(0.02f);  // the cards' first frame
        return screen;
    }
    // Empty cards pad a short list, so the number of cards is not the number of quests; a card
    // with a quest has its NormalPanel switched on.
    static int filled(const QuestsBehaviour& screen) {
        int n = 0;
        for (const auto& card : screen.Cards()) n += card.Get()->NormalPanel.Get()->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(QuestsBehaviourTest, TheListFillsUpToFourCardsAndScrollsBeyond) {
    struct Case {
        int quests;
        size_t cards;
        bool scrollbar;
    };
    // Quests are given as kind, level and progress; a case loads the first two or all five.
    const std::vector<QuestPersistentModel> all = {{"win-battle", 1, 0},
                                                   {"heal-defender", 1, 0},
                                                   {"levelup-defender", 1, 0},
                                                   {"levelup-weapon", 1, 0},
                                                   {"levelup-spell", 1, 0}};
    // Two quests still give four cards, two of them empty, and no scrollbar. Five quests give a
    // fifth card and the scrollbar.
    for (const Case c : {Case{2, 4, false}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.quests);
        load(std::vector<QuestPersistentModel>(all.begin(), all.begin() + c.quests));
        QuestsBehaviour& screen = openQuests();
        EXPECT_EQ(screen.Cards().size(), c.cards);
        EXPECT_EQ(filled(screen), c.quests);
        EXPECT_EQ(screen.Scrollbar.Get()->ActiveSelf(), c.scrollbar);
        screen.HandleBackButtonClick();
        // Gives the closed screen a frame before the next case opens a new one.
        stage->Scene.Tick(0.02f);
    }
}

TEST_F(QuestsBehaviourTest, TheFramesFourRowsShowFourWholeCardsAndNothingOfAFifth) {
    load({{"win-battle", 1, 0},
          {"heal-defender", 1, 0},
          {"levelup-defender", 1, 0},
          {"levelup-weapon", 1, 0},
          {"levelup-spell", 1, 0}});
    QuestsBehaviour& screen = openQuests();
    brindle::Transform* root = &screen.GetTransform();
    while (root->Parent()) root = root->Parent();
    // The layout is run from the topmost transform down, so that the world rectangles read below
    // are up to date.
    brindle::LayoutRebuilder::LayoutSubtree(*root);
    const auto rectOf = [&screen](const std::string& path) {
        brindle::Transform* t = screen.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        // EXPECT_NE does not stop the test, so a wrong path gives an empty rectangle here instead
        // of a null access.
        return t ? t->GetGameObject().GetComponent<brindle::RectTransform>()->WorldRect() : brindle::Rect{};
    };
    // What the list shows is the scroll view's mask; the frame's borders lie above and below it.
    const brindle::Rect view = rectOf("Panel/Scroll");
    const brindle::Rect frame = rectOf("Panel/Frame");
    // Y grows upwards: Max().y is the top edge and y the bottom edge.
    EXPECT_LT(view.Max().y, frame.Max().y);
    EXPECT_GT(view.y, frame.y);
    ASSERT_EQ(screen.Cards().size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        const brindle::Rect card =
            screen.Cards()[i].Get()->GetGameObject().GetComponent<brindle::RectTransform>()->WorldRect();
        EXPECT_GE(card.y, view.y) << "card " << i;
        EXPECT_LE(card.Max().y, view.Max().y) << "card " << i;
    }
    const brindle::Rect fifth =
        screen.Cards()[4].Get()->GetGameObject().GetComponent<brindle::RectTransform>()->WorldRect();
    EXPECT_LE(fifth.Max().y, view.y) << "the fifth card waits below the frame until the list is scrolled";
}

TEST_F(QuestsBehaviourTest, CardsShowProgressDoneAndNewMarksAndTheFirstRewardsIcon) {
    // The first quest stands at 4 of 10, so its bar is filled to 0.4; the second is finished at 1
    // of 1.
    load({{"win-battle", 2, 4}, {"levelup-defender", 1, 1}});
    QuestsBehaviour& screen = openQuests();
    const QuestCardBehaviour& running = *screen.Cards()[0].Get();
    const QuestCardBehaviour& done = *screen.Cards()[1].Get();
    EXPECT_EQ(textOf(running.TitleText), localization.Localize("quest-win-battle-2"));
    EXPECT_TRUE(running.Lamb.Get()->ActiveSelf()) << "not seen before";
    EXPECT_FALSE(running.Check.Get()->ActiveSelf());
    EXPECT_TRUE(running.Progressbar.Get()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(running.Progressbar.Get()->FillAmount, 0.4f);
    // {"AU": 300, "SC": 2}: the gold icon, the first of the three.
    const auto& icons = running.Rewards.Get()->GetTransform().Children();
    EXPECT_TRUE(icons[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(icons[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(done.Check.Get()->ActiveSelf());
    EXPECT_TRUE(done.GoldFon.Get()->ActiveSelf());
    EXPECT_FALSE(done.Progressbar.Get()->GetGameObject().ActiveSelf()) << "an amount of 1 has no bar";
    EXPECT_EQ(done.TitleText.Get()->Tint, done.CompletedTextColor);

    // Shown again after the info closes, the list is rebuilt and the quests are no longer new.
    screen.Cards()[0].Get()->HandlePressButton();
    // The list is the first level and the info window the second.
    ASSERT_EQ(screens.Level(), 2);
    screens.PopBackstack();
    stage->Scene.Tick(0.02f);
    EXPECT_FALSE(screen.Cards()[0].Get()->Lamb.Get()->ActiveSelf());
}

// The reward is taken twice in a row before the scene ticks, as with a quick double press. The
// backend must get one close and the player one payment.
TEST_F(QuestsBehaviourTest, TakingARewardPaysItOnceAndTheListLosesTheQuest) {
    load({{"levelup-defender", 1, 1}, {"win-battle", 1, 0}});
    models.PlayerModel.Properties.Gold = 10;
    QuestsBehaviour& screen = openQuests();
    screen.Cards()[0].Get()->HandlePressButton();
    stage->Scene.Tick(0.02f);
    // The info window was opened by the card and not by the test, so it is fetched from the top of
    // the stack.
    auto& info = *screens.Top()->GetGameObject().GetComponent<QuestInfoBehaviour>();
    EXPECT_TRUE(info.TakeButtonPanel.Get()->ActiveSelf());
    info.HandleTakeReward();
    info.HandleTakeReward();
    EXPECT_EQ(closed, std::vector<std::string>{"levelup-defender-1"});
    // 10 gold at the start plus the 100 that the fixture's backend pays; a second payment would
    // make it 210.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 110);
    EXPECT_EQ(screens.Level(), 1);
    // The list is rebuilt in this frame, with only win-battle left on it.
    stage->Scene.Tick(0.02f);
    EXPECT_EQ(filled(screen), 1);
}

}  // namespace
}  // namespace brindlemark
