/*
 * Checks how taps, battle events and hints move the selection between a bow floor and a rifle
 * floor. The fixture builds both floors, records the kind of each InBattleSelectEvent and starts a
 * battle, so every test begins with one living defender on each floor and nothing selected. A
 * selection is judged by the selector's Active flag, by its frame object and by the events it
 * sent, since these could come apart.
 */
#include "battle/ui/defence_zone_selector_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "tests/support/floor_selection_stage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

class DefenceZoneSelectorBehaviourTest : public ::testing::Test {
protected:
    DefenceZoneSelectorBehaviourTest()
        : bow(s.floor(EZoneType::Bow, {"d-1"}, "bow-1")), rifle(s.floor(EZoneType::Rifle, {"d-2"}, "rifle-1")) {
        s.stage.events.Subscribe<InBattleSelectEvent>([this](const InBattleSelectEvent& e) {
            selections.push_back(e.SelectKind);
            return true;
        });
        s.startBattle();
    }

    // Looks at the frame's own active flag, whatever the state of its parents.
    static bool frameShown(const DefenceZoneSelectorBehaviour& selector) {
        return selector.Frame.Get()->GetGameObject().ActiveSelf();
    }

    // Must stay above bow and rifle: members are initialised in declaration order, and both
    // references come from calls on s.
    testing::FloorSelectionStage s;
    DefenceZoneSelectorBehaviour& bow;
    DefenceZoneSelectorBehaviour& rifle;
    std::vector<ESelectKind> selections;
};

TEST_F(DefenceZoneSelectorBehaviourTest, ASecondFloorTakesTheSelectionWithoutADeselection) {
    s.tap(bow);
    EXPECT_TRUE(bow.Active());
    EXPECT_TRUE(frameShown(bow));
    s.tap(rifle);
    EXPECT_FALSE(bow.Active());
    EXPECT_FALSE(frameShown(bow));
    EXPECT_TRUE(rifle.Active());
    // Two selections and no DeselectFloor between them: a listener has to take the second
    // SelectFloor as the end of the first.
    EXPECT_EQ(selections, (std::vector<ESelectKind>{ESelectKind::SelectFloor, ESelectKind::SelectFloor}));
}

TEST_F(DefenceZoneSelectorBehaviourTest, WhatDeselects) {
    brindle::GameObject& tree = s.stage.scene.CreateGameObject("Tree");
    struct Case {
        const char* name;
        std::function<void()> act;
        bool deselects;
    };
    // The actions run later, inside the loop, each with the bow floor freshly selected; they
    // capture by reference, so tree has to outlive them.
    const std::vector<Case> cases = {
        {"a tap on nothing", [&] { s.tap(nullptr); }, true},
        {"a tap on another object", [&] { s.tap(&tree); }, true},
        {"a tap on the interface", [&] { s.tapUi(); }, true},
        {"a tap while casting", [&] { s.tap(&tree, true); }, true},
        {"a spell's target search",
         [&] { s.stage.events.SendMessage(SpellSearchTargetEvent(true, ESpellTargetType::BattleSectors)); }, true},
        {"the end of a search",
         [&] { s.stage.events.SendMessage(SpellSearchTargetEvent(false, ESpellTargetType::BattleSectors)); }, false},
        {"the last defender's death",
         [&] { s.stage.events.SendMessage(CharacterDeadEvent(bow.Floor()->GetAttachedCharacters()[0])); }, true},
        {"the battle's end", [&] { s.endBattle(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each case, because earlier ones may have killed the only defender or
        // ended the battle.
        s.startBattle();
        s.tap(bow);
        ASSERT_TRUE(bow.Active());
        // The tap has just reported a SelectFloor, which must not count towards the case.
        selections.clear();
        c.act();
        EXPECT_EQ(bow.Active(), !c.deselects);
        // Exactly one DeselectFloor, or no event at all: a repeated deselection fails too.
        EXPECT_EQ(selections,
                  c.deselects ? std::vector<ESelectKind>{ESelectKind::DeselectFloor} : std::vector<ESelectKind>{});
        // The end of a search leaves the floor selected, so it is cleared by hand to give the next
        // case the same start.
        bow.SetActive(false);
    }
}

TEST_F(DefenceZoneSelectorBehaviourTest, AFloorWithoutLivingDefendersIsNotSelectedAndTheOtherGoes) {
    s.tap(rifle);
    // Only the message is sent and the model's health stays as it was; that is enough for the
    // floor to count as empty.
    s.stage.events.SendMessage(CharacterDeadEvent(bow.Floor()->GetAttachedCharacters()[0]));
    s.tap(bow);
    EXPECT_FALSE(bow.Active());
    // The refused tap still costs the rifle floor its selection, so no floor is selected
    // afterwards.
    EXPECT_FALSE(rifle.Active());
}

TEST_F(DefenceZoneSelectorBehaviourTest, TheTutorialHighlightGoesWithTheTap) {
    std::vector<std::string> taps;
    s.stage.events.Subscribe<TutorialButtonEvent>([&](const TutorialButtonEvent& e) {
        taps.push_back(e.Subject);
        return true;
    });
    bow.SetBacklight(true);
    EXPECT_TRUE(bow.TutorialBacklight.Get()->ActiveSelf());
    // This one tap both puts the highlight out and reports the subject, so the next tap finds
    // nothing to report.
    s.tap(bow);
    EXPECT_FALSE(bow.TutorialBacklight.Get()->ActiveSelf());
    EXPECT_EQ(taps, std::vector<std::string>{"BowFloorSelector"});
    s.tap(bow);  // without the highlight no tutorial tap is reported
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(DefenceZoneSelectorBehaviourTest, TheFloorHintShowsIdleFramesAndItsDismissalPutsThemBack) {
    brindle::Animator& blink = bow.Frame.Get()->GetGameObject().AddComponent<brindle::Animator>();
    // With the rifle floor selected, the bow floor is the idle one that the hint should light.
    s.tap(rifle);
    s.stage.events.SendMessage(DumbHintEvent(EHintKind::SelectFloor));
    EXPECT_TRUE(frameShown(bow));
    EXPECT_TRUE(blink.Enabled());
    // Stands for a blink stopped halfway; the dismissal has to bring the alpha back to 1, or the
    // frame would stay faint at its next use.
    bow.Frame.Get()->SetColor({1, 1, 1, 0.25f});
    s.stage.events.SendMessage(DumbHintEvent(EHintKind::DismissAll));
    EXPECT_FALSE(blink.Enabled());
    EXPECT_FLOAT_EQ(bow.Frame.Get()->GetColor().a, 1.0f);
    // The hint lit an unselected floor; the selected one keeps its frame.
    EXPECT_FALSE(frameShown(bow));
    EXPECT_TRUE(frameShown(rifle));
}

TEST_F(DefenceZoneSelectorBehaviourTest, QueuedSpellMarksOnTheFloor) {
    brindle::GameObject& target = bow.GetGameObject();
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("heal-heroes", &target, true));
    // The same spell on the same floor again: the existing mark is kept, so only one copy is made.
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("heal-heroes", &target, true));
    EXPECT_EQ(s.copies.made, 1);
    brindle::GameObject* mark = bow.TacticalMark("heal-heroes");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(mark->GetTransform().LocalPosition(), brindle::Vector3(43.0f, 20.0f, 0.0f));
    // The message goes to both selectors, and only the one whose object is the target takes a
    // mark.
    EXPECT_EQ(rifle.TacticalMark("heal-heroes"), nullptr);
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("heal-heroes", &target, false));
    EXPECT_EQ(bow.TacticalMark("heal-heroes"), nullptr);
    EXPECT_TRUE(mark->IsDestroyed());
}

}  // namespace
}  // namespace brindlemark
