/*
 * Runs the idle-hint component through a staged battle and checks which hint kind it announces,
 * and when. The fixture puts one bow floor on a stage, listens on the stage's event bus and keeps
 * the announced kinds in a list, with dismissals left out. A test creates the component with
 * hint() before starting the battle, then moves stage time in steps just short of or just past two
 * seconds. Between the steps it sends selection, spell, pause or sector events, which clear the
 * text or start a new wait.
 */
#include "ui/battle/dumb_text_behaviour.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/sector_become_empty_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/localization_service.hpp"
#include "tests/support/floor_selection_stage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

class PlayingStage : public ITutorialGate {
public:
    bool CanUseTacticalPause() const override { return true; }
    bool CanAttackEnemiesOnWay() const override { return true; }
    bool CanUseOneShot() const override { return false; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
    // Returns the field as it stands at the call, so a test can end the tutorial stage in
    // mid-battle.
    bool HasPlayingStage() const override { return playing; }
    bool HasWaitSpriteClick() const override { return false; }
    bool playing = false;
};

class DumbTextBehaviourTest : public ::testing::Test {
protected:
    DumbTextBehaviourTest() : localization(s.resources), bow(s.floor(EZoneType::Bow, {"d-1"}, "bow-1")) {
        localization.LoadLocalization("en");
        s.stage.events.Subscribe<DumbHintEvent>([this](const DumbHintEvent& e) {
            // DismissAll takes hints away, so it is kept out of the list of hints brought up.
            if (e.Kind != EHintKind::DismissAll) hints.push_back(e.Kind);
            return true;
        });
    }

    // The hint with the switches; the tower's living floors are the bow floor.
    DumbTextBehaviour& hint(bool enabled = true, bool autobattle = false) {
        brindle::GameObject& go = s.stage.scene.CreateGameObject("DumbText");
        text = &go.AddComponent<brindle::Text>();
        auto& dumb = go.AddComponent<DumbTextBehaviour>();
        DumbTextBehaviour::Services services;
        services.Events = &s.stage.events;
        services.Time = &s.stage.time;
        services.Localization = &localization;
        services.Tutorial = &tutorial;
        services.Enabled = enabled;
        services.Autobattle = autobattle;
        // Asked through a callback that reads the bow selector when called; it must not outlive
        // the fixture, whose pointer it holds.
        services.FloorsWithCharacters = [this] {
            return std::vector<brindle::Ref<brindle::GameObject>>{bow.DefenceZone()};
        };
        dumb.Inject(services);
        return dumb;
    }
    void select(ESelectKind kind) { s.stage.events.SendMessage(InBattleSelectEvent(kind)); }

    // Must stay ahead of localization and bow: members are built in declaration order, and both
    // are initialised from it.
    testing::FloorSelectionStage s;
    LocalizationService localization;
    PlayingStage tutorial;
    DefenceZoneSelectorBehaviour& bow;
    brindle::Text* text = nullptr;
    std::vector<EHintKind> hints;
};

TEST_F(DumbTextBehaviourTest, TwoIdleSecondsBringTheFloorHintThenTheSectorHint) {
    hint();
    s.startBattle();
    s.stage.seconds(1.9f);
    EXPECT_TRUE(hints.empty());
    // 1.9 s and 0.2 s make 2.1 s, the first step past the two-second limit.
    s.stage.seconds(0.2f);
    EXPECT_EQ(hints, std::vector<EHintKind>{EHintKind::SelectFloor});
    EXPECT_EQ(text->Content, "Select a floor of the tower");

    // Selecting a floor empties the text and starts a new wait, which ends in the hint for the
    // next step, the sector.
    select(ESelectKind::SelectFloor);
    EXPECT_EQ(text->Content, "");
    s.stage.seconds(2.1f);
    EXPECT_EQ(hints, (std::vector<EHintKind>{EHintKind::SelectFloor, EHintKind::SelectSector}));

    s.stage.events.SendMessage(SpellSearchTargetEvent(true, ESpellTargetType::BattleSectors));
    s.stage.seconds(2.1f);
    EXPECT_EQ(hints.back(), EHintKind::SelectSpellTarget);
    // Without this the check after the pause would also pass on a text that was empty all along.
    ASSERT_NE(text->Content, "");
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    EXPECT_EQ(text->Content, "") << "the pause menu opens where the hint stands";
    s.stage.events.SendMessage(TacticalPauseEvent(false));
    s.endBattle();
    EXPECT_EQ(text->Content, "");
}

TEST_F(DumbTextBehaviourTest, NoFloorHintWhileEveryLivingFloorAttacks) {
    hint();
    s.startBattle();
    CharacterBehaviour& enemy = s.stage.enemy(EnemyModel{}, {-100.0f, 10.0f, 0.0f});
    // The trigger handler is called directly to put the enemy in sector 0, so the floor has
    // something to attack.
    s.sectors[0]->OnTriggerEnter2D(*enemy.GetGameObject().GetComponent<brindle::Collider2D>());
    bow.Floor()->Attack(s.sectors[0]->GetGameObject(), 0);
    ASSERT_EQ(bow.Floor()->State(), EDefenceZoneState::Attack);
    // Five seconds cover the two-second wait more than twice, so a hint that was merely late would
    // show up here.
    s.stage.seconds(5.0f);
    EXPECT_TRUE(hints.empty());
    // Not retried until a floor falls idle again.
    s.stage.events.SendMessage(SectorBecomeEmptyEvent(s.sectors[0]));
    // The emptied sector has taken the floor out of Attack, so the 2.1 s that follow count as a
    // fresh idle wait.
    ASSERT_EQ(bow.Floor()->State(), EDefenceZoneState::NoTarget);
    s.stage.seconds(2.1f);
    EXPECT_EQ(hints, std::vector<EHintKind>{EHintKind::SelectFloor});
}

TEST_F(DumbTextBehaviourTest, TheSwitches) {
    struct Case {
        const char* name;
        bool enabled;
        bool autobattle;
        std::vector<EHintKind> expected;
    };
    for (const Case& c : {Case{"hints off", false, false, {}},
                          Case{"autobattle: no floor hint", true, true, {EHintKind::SelectSector}}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would carry the previous case's hints over.
        hints.clear();
        DumbTextBehaviour& dumb = hint(c.enabled, c.autobattle);
        s.startBattle();
        s.stage.seconds(2.1f);
        // With autobattle on, the first 2.1 s bring nothing, and this selection leads to the
        // sector hint alone.
        select(ESelectKind::SelectFloor);
        s.stage.seconds(2.1f);
        EXPECT_EQ(hints, c.expected);
        s.endBattle();
        // Removed before the next case adds its own, or two components would listen on the same
        // event bus.
        dumb.GetGameObject().Destroy();
        s.stage.tick();
    }
}

TEST_F(DumbTextBehaviourTest, AHintDueDuringATutorialStageWaitsTwoSecondsMore) {
    hint();
    tutorial.playing = true;
    s.startBattle();
    s.stage.seconds(2.1f);
    EXPECT_TRUE(hints.empty());
    tutorial.playing = false;
    // The hint due at 2.0 s fell in the tutorial stage and moved to about 4.0 s: 2.1 + 1.8 = 3.9 s
    // is still too early, and 0.3 s more gives 4.2 s.
    s.stage.seconds(1.8f);
    EXPECT_TRUE(hints.empty());
    s.stage.seconds(0.3f);
    EXPECT_EQ(hints, std::vector<EHintKind>{EHintKind::SelectFloor});
}

}  // namespace
}  // namespace brindlemark
