/*
 * Checks how battle sectors and floor selectors answer taps and events. A tap on a floor selects
 * it and lights the sectors its weapon reaches; a tap on a sector then sends the attack order and
 * closes the selection. Other events add spell marks, target markers and the tactical highlight,
 * and the tutorial can hold taps back. FloorSelectionStage supplies six sectors, the floors and
 * the taps, while the fixture records what goes over the event bus. Each test adds its floor first
 * and starts the battle afterwards.
 */
#include "battle/zones/battle_zone_sector_behaviour.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/defence_zone_attack_sector_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "tests/support/floor_selection_stage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

using Ind = ESectorIndication;

class BattleZoneSectorBehaviourTest : public ::testing::Test {
protected:
    BattleZoneSectorBehaviourTest() {
        s.stage.events.Subscribe<DefenceZoneAttackSectorEvent>([this](const DefenceZoneAttackSectorEvent& e) {
            // An order whose sector reference is empty is recorded as -1, so it would fail a
            // comparison instead of crashing the listener.
            orders.push_back(e.Sector.Get() ? e.Sector.Get()->Index : -1);
            return true;
        });
        s.stage.events.Subscribe<InBattleSelectEvent>([this](const InBattleSelectEvent& e) {
            selections.push_back(e.SelectKind);
            return true;
        });
        s.stage.events.Subscribe<TutorialButtonEvent>([this](const TutorialButtonEvent& e) {
            tutorialTaps.push_back(e.Subject);
            return true;
        });
    }

    // Gives the sprite that shows a sector's light, to compare what is drawn with the logical
    // state from indications(). The sector must be 0 to 5 and have a highlight object with a
    // sprite renderer, as nothing is tested for null.
    brindle::SpriteRenderer& indicationOf(int sector) {
        return *s.sectors[static_cast<size_t>(sector)]
                    ->HighlightedSector.Get()
                    ->GetComponent<brindle::SpriteRenderer>();
    }

    testing::FloorSelectionStage s;
    // Orders hold sector indices counted from 0, while the tutorial names count from 1: the sector
    // with index 2 reports as Sector3.
    std::vector<int> orders;
    std::vector<ESelectKind> selections;
    std::vector<std::string> tutorialTaps;
};

// bow-1 reaches sectors 0 to 3 (its Range lists the farthest first: 0, 0, 1, 1, 1, 1).
TEST_F(BattleZoneSectorBehaviourTest, AFloorTapLightsTheSectorsItReachesAndASectorTapGivesTheOrder) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    s.startBattle();
    // The tap runs the whole selection at once: the floor becomes active, and sectors 0 to 3 light
    // up because the weapon reaches them.
    s.tap(bow);
    EXPECT_TRUE(bow.Active());
    EXPECT_EQ(s.indications(),
              (std::vector<Ind>{Ind::AvailableForAttack, Ind::AvailableForAttack, Ind::AvailableForAttack,
                                Ind::AvailableForAttack, Ind::None, Ind::None}));
    // State and drawing are separate, so one lit and one dark sector are also checked on their
    // sprites.
    EXPECT_TRUE(indicationOf(2).Enabled());
    EXPECT_FALSE(indicationOf(4).Enabled());

    s.tap(*s.sectors[2]);
    EXPECT_EQ(orders, std::vector<int>{2});
    // The order itself ends the selection; no second tap on the floor is needed.
    EXPECT_FALSE(bow.Active());
    EXPECT_EQ(tutorialTaps, std::vector<std::string>{"Sector3"});
    // Selecting, the order's deselection, then the sector.
    EXPECT_EQ(selections, (std::vector<ESelectKind>{ESelectKind::SelectFloor, ESelectKind::DeselectFloor,
                                                    ESelectKind::SelectSector}));
    // Nobody stands in sector 2, so the floor is left without a target; the order itself went out.
    EXPECT_EQ(bow.Floor()->State(), EDefenceZoneState::NoTarget);

    // A third tap on a sector, with no floor selected, orders nothing.
    s.tap(*s.sectors[1]);
    // The count stays at 1 from the first order, as the sector tap found no active floor to give
    // an order for.
    EXPECT_EQ(orders.size(), 1u);
}

TEST_F(BattleZoneSectorBehaviourTest, AnOrderOnASectorOutOfReachStillClosesTheSelection) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    s.startBattle();
    s.tap(bow);
    // The bow reaches sectors 0 to 3, so sector 5 is dark. The order is still sent, which means
    // the sector tap does not check the reach itself.
    s.tap(*s.sectors[5]);
    EXPECT_EQ(orders, std::vector<int>{5});
    EXPECT_FALSE(bow.Active());
    EXPECT_EQ(s.indications(), std::vector<Ind>(6, Ind::None));
}

TEST_F(BattleZoneSectorBehaviourTest, TapsThatSelectNothing) {
    struct Case {
        const char* name;
        bool battle;
        bool casting;
        bool livingDefenders;
    };
    // In each row one condition spoils the tap: no battle, a spell being cast, or nobody alive on
    // the floor. The first two keep the defender alive, so his death cannot be what blocks them.
    for (const Case& c : {Case{"before the battle", false, false, true}, Case{"while casting", true, true, true},
                          Case{"on a floor without living defenders", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Every case builds its own stage in place of the fixture's, so a started battle or a dead
        // defender does not carry over into the next row.
        testing::FloorSelectionStage stage;
        DefenceZoneSelectorBehaviour& bow = stage.floor(EZoneType::Bow, {"d-1"}, "bow-1");
        if (c.battle) stage.startBattle();
        if (!c.livingDefenders)
            stage.stage.events.SendMessage(CharacterDeadEvent(bow.Floor()->GetAttachedCharacters()[0]));
        // The second argument says whether a spell is being cast during the tap; the other tests
        // leave it at its default.
        stage.tap(&bow.GetGameObject(), c.casting);
        EXPECT_FALSE(bow.Active());
        EXPECT_EQ(stage.indications(), std::vector<Ind>(6, Ind::None));
    }
}

TEST_F(BattleZoneSectorBehaviourTest, ATapElsewhereTakesTheLightDown) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    s.startBattle();
    s.tap(bow);
    s.tap(nullptr);  // nothing under the finger: the sectors keep what they show
    EXPECT_EQ(s.indications()[0], Ind::AvailableForAttack);
    brindle::GameObject& tree = s.stage.scene.CreateGameObject("Tree");
    // The tree is neither a floor nor a sector. Hitting such an object ends the selection, whereas
    // the empty tap before it changed nothing.
    s.tap(&tree);
    EXPECT_EQ(s.indications(), std::vector<Ind>(6, Ind::None));
    EXPECT_FALSE(bow.Active());
}

TEST_F(BattleZoneSectorBehaviourTest, TheTacticalHighlightComesBackWhenTheIndicationGoes) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    s.startBattle();
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    // Sector 0 is within the bow's reach, so it gets both the tactical highlight and the attack
    // light, and the two compete.
    brindle::SpriteRenderer& tactic = *s.sectors[0]->HighlightTactic.Get();
    EXPECT_TRUE(tactic.Enabled());
    s.tap(bow);
    // The attack light takes the place of the tactical highlight while the pause goes on.
    EXPECT_FALSE(tactic.Enabled());
    // Hide is called on this one sector directly. The pause is still active, so removing the
    // indication has to bring the tactical highlight back.
    s.sectors[0]->Hide();
    EXPECT_TRUE(tactic.Enabled());
    s.stage.events.SendMessage(TacticalPauseEvent(false));
    EXPECT_FALSE(tactic.Enabled());
}

TEST_F(BattleZoneSectorBehaviourTest, QueuedSpellMarksOnePerKind) {
    BattleZoneSectorBehaviour& sector = *s.sectors[1];
    brindle::GameObject& target = sector.GetGameObject();
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("coolness", &target, true));
    // The same kind is queued twice on one sector; the second message must find the existing mark,
    // so just one copy is made.
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("coolness", &target, true));
    EXPECT_EQ(s.copies.made, 1);
    brindle::GameObject* cool = sector.TacticalMark("coolness");
    ASSERT_NE(cool, nullptr);
    EXPECT_TRUE(cool->ActiveSelf());
    // This is the mark's own place while it stands alone; the positions further down are shifts
    // from it.
    EXPECT_EQ(cool->GetTransform().LocalPosition(), brindle::Vector3(10.0f, 128.0f, 0.0f));

    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("red-moon-light", &target, true));
    brindle::GameObject* moon = sector.TacticalMark("red-moon-light");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->GetTransform().LocalScale(), brindle::Vector3(2.0f, 2.0f, 1.0f));
    // Two kinds on one sector stand side by side about their own places, in the order they were queued.
    EXPECT_EQ(cool->GetTransform().LocalPosition(), brindle::Vector3(-5.0f, 128.0f, 0.0f));
    // Each mark moves 15 units to its side: coolness from 10 to -5, red-moon-light from -12, its
    // place when alone, to 3.
    EXPECT_EQ(moon->GetTransform().LocalPosition(), brindle::Vector3(3.0f, 128.0f, 0.0f));

    // A kind the sector has no sprite for gets a hidden mark; another sector's marks are not this one's.
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("roots", &target, true));
    ASSERT_NE(sector.TacticalMark("roots"), nullptr);
    EXPECT_FALSE(sector.TacticalMark("roots")->ActiveSelf());
    // The removal names sector 0 as its target, so the mark of the same kind on sector 1 has to
    // stay.
    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("coolness", &s.sectors[0]->GetGameObject(), false));
    EXPECT_NE(sector.TacticalMark("coolness"), nullptr);

    s.stage.events.SendMessage(TacticalPauseSpellTargetEvent("coolness", &target, false));
    EXPECT_EQ(sector.TacticalMark("coolness"), nullptr);
    // The pointer taken earlier is read once more, so removing a mark flags its object as
    // destroyed and the object must still be readable here.
    EXPECT_TRUE(cool->IsDestroyed());
    // The roots mark is still queued at this point. As it is hidden it takes no part in the
    // spacing, and red-moon-light returns to its lone place.
    EXPECT_EQ(moon->GetTransform().LocalPosition(), brindle::Vector3(-12.0f, 128.0f, 0.0f)) << "alone again";
}

TEST_F(BattleZoneSectorBehaviourTest, TheSpellTargetMarkerFollowsSectorSpellsOnly) {
    brindle::GameObject& marker = *s.sectors[3]->SpellTarget.Get();
    // A search for tower rooms is sent first, to show that the marker looks at the target type and
    // not just at the start flag.
    s.stage.events.SendMessage(SpellSearchTargetEvent(true, ESpellTargetType::TowerRooms));
    EXPECT_FALSE(marker.ActiveSelf());
    s.stage.events.SendMessage(SpellSearchTargetEvent(true, ESpellTargetType::BattleSectors));
    EXPECT_TRUE(marker.ActiveSelf());
    s.stage.events.SendMessage(SpellSearchTargetEvent(false, ESpellTargetType::BattleSectors));
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(BattleZoneSectorBehaviourTest, TheTutorialFiltersTheTaps) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    testing::FakeTutorialTaps& tutorial = s.tutorial();
    s.startBattle();

    // While the tutorial is writing, a floor tap has no effect at all: no selection and no light.
    tutorial.writing = true;
    s.tap(bow);
    EXPECT_FALSE(bow.Active());
    EXPECT_EQ(s.indications()[0], Ind::None);
    tutorial.writing = false;

    // Floors are skipped by the name of their object, so this text has to match the name the stage
    // gives the bow floor.
    tutorial.skipFloors = {"BowFloorSelector"};
    s.tap(bow);
    EXPECT_FALSE(bow.Active());
    EXPECT_EQ(s.indications()[0], Ind::None);
    tutorial.skipFloors.clear();

    s.tap(bow);
    // The skip is set after the floor was selected. The tap on Sector2 orders nothing but leaves
    // the selection open, so the later tap on sector 0 can still give its order.
    tutorial.skipSectors = {"Sector2"};
    s.tap(*s.sectors[1]);
    EXPECT_TRUE(orders.empty());

    tutorial.skipSectors.clear();
    s.tap(*s.sectors[0]);
    EXPECT_EQ(orders, std::vector<int>{0});
}

// The tutorial's stage over the arrived enemies waits for one sector: the floor tap before it still chooses the
// floor, a tap on another sector keeps the light, and the awaited sector gives the order.
TEST_F(BattleZoneSectorBehaviourTest, WhileTheTutorialWaitsForASectorTheFloorTapBeforeItStillCounts) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    testing::FakeTutorialTaps& tutorial = s.tutorial();
    tutorial.waitSector = true;
    // Sector3 is missing from the list, which makes index 2 the one sector whose tap goes through.
    tutorial.skipSectors = {"Sector1", "Sector2", "Sector4", "Sector5", "Sector6"};
    s.startBattle();

    s.tap(bow);
    EXPECT_TRUE(bow.Active());
    EXPECT_EQ(s.indications()[2], Ind::AvailableForAttack);
    // Index 1 is Sector2, which is on the skip list. The tap must neither order nor clear the
    // light, or the tap on the awaited sector would find no floor selected.
    s.tap(*s.sectors[1]);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(s.indications()[1], Ind::AvailableForAttack) << "a sector the tutorial skips stays lit";
    s.tap(*s.sectors[2]);
    EXPECT_EQ(orders, std::vector<int>{2});
    // The skipped tap left no entry here, so a filtered sector does not report itself to the
    // tutorial either.
    EXPECT_EQ(tutorialTaps, std::vector<std::string>{"Sector3"});
}

TEST_F(BattleZoneSectorBehaviourTest, TheSelectSectorHintBlinksAndTheEndOfTheBattleHidesTheLight) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    s.startBattle();
    s.tap(bow);
    brindle::SpriteRenderer& lit = indicationOf(0);
    // The alpha is lowered by hand so that the jump to 1 can be seen; a sprite already at full
    // alpha would pass without the event doing anything.
    lit.SetColor({1, 1, 1, 0.3f});
    s.stage.events.SendMessage(DumbHintEvent(EHintKind::DismissAll));
    EXPECT_FLOAT_EQ(lit.GetColor().a, 1.0f);
    // No tap comes before this, so the end of the battle has to clear the selection's light by
    // itself, in the state and on the sprite.
    s.endBattle();
    EXPECT_EQ(s.indications(), std::vector<Ind>(6, Ind::None));
    EXPECT_FALSE(lit.Enabled());
}

}  // namespace
}  // namespace brindlemark
