/*
 * Exercises the battle spell panel from button press to cast: immediate spells, spells that wait
 * for a tapped target, cooldowns, charges, and casts queued during the tactical pause. The fixture
 * fills the player model with three spells, builds a panel with three buttons, injects recording
 * callbacks and starts a battle, which loads the buttons from the slots. Tests then press buttons,
 * tap sectors or floors and send pause events. What comes out is read from the recorded casts,
 * sounds, target marks and search events, and from the charges left in the player model.
 */
#include "ui/battle/spells_panel_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "tests/support/floor_selection_stage.hpp"
#include "ui/battle/battle_zone_spell_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brindlemark {
namespace {

// Slot 0: coolness (on a sector, 12 s use cooldown), slot 1: heal-castle (no target), slot 2: heal-heroes (on a
// floor).
class SpellsPanelBehaviourTest : public ::testing::Test {
protected:
    enum Slot { COOLNESS = 0, HEAL_CASTLE = 1, HEAL_HEROES = 2 };

    SpellsPanelBehaviourTest() : bow(s.floor(EZoneType::Bow, {"d-1"}, "bow-1")) {
        PlayerModel& player = s.stage.models.PlayerModel;
        for (const char* kind : {"coolness", "heal-castle", "heal-heroes"}) {
            SpellPersistentModel record;
            record.Kind = kind;
            // Two charges allow one cast with a charge to spare and a second that uses the spell
            // up.
            record.Count = 2;
            record.UpgradeLevel = 1;
            player.Spells.push_back(record);
        }
        player.AssignedSpells.Set(0, "coolness");
        player.AssignedSpells.Set(1, "heal-castle");
        player.AssignedSpells.Set(2, "heal-heroes");

        brindle::GameObject& go = s.stage.scene.CreateGameObject("SpellsPanel");
        panel = &go.AddComponent<SpellsPanelBehaviour>();
        // Buttons are added in slot order, because the index passed to ButtonTouched is also the
        // slot of the assigned spell.
        for (int i = 0; i < 3; ++i) panel->Spells.emplace_back(&button(go, i));
        SpellsPanelBehaviour::Services services;
        services.Events = &s.stage.events;
        services.Models = &s.stage.models;
        // Stands in for the real effect and notes the spell with its target; the target is null
        // for a spell that needs none.
        services.Cast = [this](const SpellModel& model, brindle::GameObject* target) {
            casts.emplace_back(model.Kind, target);
        };
        services.PlaySound = [this](const std::string& key) { sounds.push_back(key); };
        // Reads the flag when called, so a test can withdraw the permission after the fixture is
        // built.
        services.CanUseSpells = [this] { return spellsAllowed; };
        panel->Inject(std::move(services));
        s.stage.events.Subscribe<TacticalPauseSpellTargetEvent>([this](const TacticalPauseSpellTargetEvent& e) {
            // Writes a mark as one string: kind, plus for set or minus for removed, then the
            // sector's name, as in "coolness+Sector3".
            marks.push_back(e.Kind + (e.Active ? "+" : "-") + (e.Sector ? e.Sector->Name() : "none"));
            return true;
        });
        s.stage.events.Subscribe<SpellSearchTargetEvent>([this](const SpellSearchTargetEvent& e) {
            searches.emplace_back(e.EnableTarget, e.Tower);
            return true;
        });
        // Comes after Inject and after the slots are set, since the start of the battle fills the
        // buttons from them.
        s.startBattle();
    }

    BattleZoneSpellBehaviour& button(brindle::GameObject& panelObject, int index) {
        brindle::Scene& scene = s.stage.scene;
        brindle::GameObject& go = scene.CreateGameObject("Spell" + std::to_string(index + 1), &panelObject);
        auto& spell = go.AddComponent<BattleZoneSpellBehaviour>();
        spell.Icon = &scene.CreateGameObject("Icon", &go).AddComponent<brindle::Image>();
        spell.CooldownImage = &scene.CreateGameObject("Cooldown", &go).AddComponent<brindle::Image>();
        spell.BackImage = &scene.CreateGameObject("Glow", &go).AddComponent<brindle::Image>();
        spell.CountText = &scene.CreateGameObject("Count", &go).AddComponent<brindle::Text>();
        // One glow per spell category; heal-heroes is expected to pick "Glow/Heal" from this list.
        spell.BackSprites = {"Glow/Damage", "Glow/Buff", "Glow/Debuff", "Glow/Heal"};
        spell.Inject(s.stage.time, s.stage.models.PlayerModel, nullptr);
        return spell;
    }

    BattleZoneSpellBehaviour& spell(int slot) { return *panel->Spells[static_cast<size_t>(slot)].Get(); }
    // The index counts from 0 but the sector names from 1, so sector(2) shows up in the marks as
    // "Sector3".
    brindle::GameObject& sector(int index) { return s.sectors[static_cast<size_t>(index)]->GetGameObject(); }
    // The charges of the player's record of the slot's spell.
    int charges(int slot) {
        // The slot must hold a spell, because the result of Get is dereferenced without a check.
        const std::string kind = *s.stage.models.PlayerModel.AssignedSpells.Get(slot);
        for (const SpellPersistentModel& record : s.stage.models.PlayerModel.Spells)
            if (record.Kind == kind) return record.Count;
        // No record can be told apart from a spent one, whose count is 0.
        return -1;
    }
    using Cast = std::pair<std::string, brindle::GameObject*>;

    // Declared before bow, which the constructor creates on this stage.
    testing::FloorSelectionStage s;
    DefenceZoneSelectorBehaviour& bow;
    SpellsPanelBehaviour* panel = nullptr;
    std::vector<Cast> casts;
    std::vector<std::string> sounds;
    std::vector<std::string> marks;
    std::vector<std::pair<bool, ESpellTargetType>> searches;
    bool spellsAllowed = true;
};

TEST_F(SpellsPanelBehaviourTest, TheBattleFillsTheButtonsFromTheSlots) {
    EXPECT_EQ(spell(COOLNESS).Icon.Get()->SpriteKey, "Sprites/Ui/Spells/coolness");
    EXPECT_EQ(spell(HEAL_HEROES).BackImage.Get()->SpriteKey, "Glow/Heal");
    EXPECT_EQ(spell(HEAL_CASTLE).CountText.Get()->Content, "2");
    // Leaving the battle undoes the filling: the button loses its model and is hidden.
    s.endBattle();
    EXPECT_FALSE(spell(COOLNESS).Model());
    EXPECT_FALSE(spell(COOLNESS).GetGameObject().ActiveSelf());
}

TEST_F(SpellsPanelBehaviourTest, ASpellWithoutTargetIsCastAtOnceUntilItsChargesAreSpent) {
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(casts, (std::vector<Cast>{{"heal-castle", nullptr}}));
    EXPECT_EQ(charges(HEAL_CASTLE), 1);
    // The click comes first and sounds on any press; the spell's own sound follows only when the
    // cast goes out.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Button_Click_1", "Spell_Heal"}));
    EXPECT_TRUE(spell(HEAL_CASTLE).OnCooldown());
    EXPECT_FALSE(panel->Casting());

    // On its use cooldown (20 s of game time) a press only clicks.
    sounds.clear();
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(casts.size(), 1u);
    EXPECT_EQ(sounds, std::vector<std::string>{"Button_Click_1"});
    // Just past the 20 s cooldown, so the next press can spend the second and last charge.
    s.stage.seconds(20.1f);
    EXPECT_FALSE(spell(HEAL_CASTLE).OnCooldown());
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(charges(HEAL_CASTLE), 0);
    EXPECT_EQ(spell(HEAL_CASTLE).CountText.Get()->GetGameObject().ActiveSelf(), false);

    // With no charge left the button stays grey and only clicks.
    s.stage.seconds(20.1f);
    // The cooldown time is over again, so the grey image now comes from the empty count alone.
    EXPECT_TRUE(spell(HEAL_CASTLE).CooldownImage.Get()->Enabled());
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(casts.size(), 2u);
}

TEST_F(SpellsPanelBehaviourTest, ASectorSpellLightsTheSectorsAndTheNextTapCastsIt) {
    panel->ButtonTouched(COOLNESS);
    EXPECT_TRUE(panel->Casting());
    // Pressing the button has only opened the selection; the lit sector shows that a target is
    // awaited.
    EXPECT_TRUE(s.sectors[3]->SpellTarget.Get()->ActiveSelf());
    s.tap(&sector(3), panel->Casting());
    EXPECT_EQ(casts, (std::vector<Cast>{{"coolness", &sector(3)}}));
    EXPECT_FALSE(panel->Casting());
    EXPECT_FALSE(s.sectors[3]->SpellTarget.Get()->ActiveSelf());
    EXPECT_EQ(charges(COOLNESS), 1);
    // The cooldown runs on game time: a pause holds it.
    s.stage.time.SetActive(false);
    // Longer than the whole 12 s cooldown, so a timer that ignored the pause would have run out
    // here.
    s.stage.seconds(13.0f);
    EXPECT_TRUE(spell(COOLNESS).OnCooldown());
    s.stage.time.SetActive(true);
    s.stage.seconds(6.0f);
    // Six of the twelve seconds have run since the pause ended, so half of the image is still
    // filled.
    EXPECT_NEAR(spell(COOLNESS).CooldownImage.Get()->FillAmount, 0.5f, 0.01f);
    // 6.0 + 6.1 = 12.1 s of running time, just past the end.
    s.stage.seconds(6.1f);
    EXPECT_FALSE(spell(COOLNESS).OnCooldown());
    EXPECT_FALSE(spell(COOLNESS).CooldownImage.Get()->Enabled());
}

TEST_F(SpellsPanelBehaviourTest, WhatCancelsATargetSelection) {
    brindle::GameObject& tree = s.stage.scene.CreateGameObject("Tree");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Each action starts from an open selection for a sector spell and must close it without a
    // cast.
    const std::vector<Case> cases = {
        {"the same button again", [&] { panel->ButtonTouched(COOLNESS); }},
        {"a tap on something else", [&] { s.tap(&tree, true); }},
        {"a tap on nothing", [&] { s.tap(nullptr, true); }},
        {"a tap on a floor, which a sector spell does not take", [&] { s.tap(&bow.GetGameObject(), true); }},
        {"the tactical pause", [&] { s.stage.events.SendMessage(TacticalPauseEvent(true)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->ButtonTouched(COOLNESS);
        ASSERT_TRUE(panel->Casting());
        // Drops the event that opened the selection, so the check below sees just the one that
        // closes it.
        searches.clear();
        c.act();
        EXPECT_FALSE(panel->Casting());
        EXPECT_EQ(panel->CurrentIndex(), -1);
        EXPECT_EQ(searches, (std::vector<std::pair<bool, ESpellTargetType>>{{false, ESpellTargetType::BattleSectors}}));
        // Ends the pause that the last case begins, so no case can leave the stage paused.
        s.stage.events.SendMessage(TacticalPauseEvent(false));
    }
    EXPECT_TRUE(casts.empty());
    // Five selections were opened and cancelled, and both charges are still there.
    EXPECT_EQ(charges(COOLNESS), 2);
}

TEST_F(SpellsPanelBehaviourTest, SwitchingToAFloorSpellSwapsTheLitTargets) {
    panel->ButtonTouched(COOLNESS);
    searches.clear();
    panel->ButtonTouched(HEAL_HEROES);
    // The old targets must go dark before the new ones light up, or both kinds would be lit at
    // once.
    EXPECT_EQ(searches, (std::vector<std::pair<bool, ESpellTargetType>>{{false, ESpellTargetType::BattleSectors},
                                                                        {true, ESpellTargetType::TowerRooms}}));
    EXPECT_EQ(panel->CurrentIndex(), HEAL_HEROES);
    EXPECT_FALSE(s.sectors[0]->SpellTarget.Get()->ActiveSelf());
    s.tap(&bow.GetGameObject(), panel->Casting());
    EXPECT_EQ(casts, (std::vector<Cast>{{"heal-heroes", &bow.GetGameObject()}}));
    // Leaving the first spell for another costs nothing.
    EXPECT_EQ(charges(COOLNESS), 2);
}

TEST_F(SpellsPanelBehaviourTest, CastsQueuedInAPauseRunInTheirOrderWhenItEnds) {
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    panel->ButtonTouched(COOLNESS);
    // In a pause the tap queues the cast and marks the sector; nothing is cast yet.
    s.tap(&sector(2), panel->Casting());
    panel->ButtonTouched(HEAL_CASTLE);
    // Re-targeted: one queued cast, its mark moved from sector 2 to sector 4, its place in the queue kept.
    panel->ButtonTouched(COOLNESS);
    s.tap(&sector(4), panel->Casting());
    // The old mark is taken down before the new one is set, so the spell never marks two sectors.
    EXPECT_EQ(marks, (std::vector<std::string>{"coolness+Sector3", "coolness-Sector3", "coolness+Sector5"}));
    EXPECT_TRUE(casts.empty());
    // A charge is spent when the queued cast runs, not when it is queued.
    EXPECT_EQ(charges(COOLNESS), 2);
    ASSERT_EQ(panel->QueuedCasts().size(), 2u);
    // The button is already grey while its cast waits in the queue.
    EXPECT_TRUE(spell(COOLNESS).CooldownImage.Get()->Enabled());

    marks.clear();
    s.stage.events.SendMessage(TacticalPauseEvent(false));
    // Coolness still goes first, though its target was chosen again after heal-castle was queued.
    EXPECT_EQ(casts, (std::vector<Cast>{{"coolness", &sector(4)}, {"heal-castle", nullptr}}));
    // Running the cast also takes its mark off the sector.
    EXPECT_EQ(marks, std::vector<std::string>{"coolness-Sector5"});
    EXPECT_EQ(charges(COOLNESS), 1);
    EXPECT_EQ(charges(HEAL_CASTLE), 1);
    EXPECT_TRUE(spell(COOLNESS).OnCooldown());
    EXPECT_TRUE(panel->QueuedCasts().empty());
}

TEST_F(SpellsPanelBehaviourTest, AQueuedSpellIsWithdrawnByItsSecondPress) {
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(panel->QueuedCasts().size(), 1u);
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_TRUE(panel->QueuedCasts().empty());
    // With the cast withdrawn the button is no longer grey, as no cooldown had begun.
    EXPECT_FALSE(spell(HEAL_CASTLE).CooldownImage.Get()->Enabled());

    // A targeted one: its second press closes the selection and drops its cast with the mark.
    panel->ButtonTouched(COOLNESS);
    s.tap(&sector(1), panel->Casting());
    // This press opens the selection again for the queued spell and keeps the cast; the next one
    // withdraws it.
    panel->ButtonTouched(COOLNESS);
    panel->ButtonTouched(COOLNESS);
    EXPECT_TRUE(panel->QueuedCasts().empty());
    EXPECT_EQ(marks.back(), "coolness-Sector2");
    s.stage.events.SendMessage(TacticalPauseEvent(false));
    // Ending the pause shows that nothing withdrawn was left behind to run.
    EXPECT_TRUE(casts.empty());
}

TEST_F(SpellsPanelBehaviourTest, TheEndOfABattleInAPauseDropsTheQueueWithoutSpending) {
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    panel->ButtonTouched(COOLNESS);
    s.tap(&sector(0), panel->Casting());
    // Leaves one cast queued and another spell waiting for a target, so the end of the battle has
    // both to clear.
    panel->ButtonTouched(HEAL_HEROES);
    ASSERT_TRUE(panel->Casting());
    // Sent while the pause is still on, so the queue cannot have been emptied by running it.
    s.stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Leave, {}));
    EXPECT_FALSE(panel->Casting());
    EXPECT_TRUE(panel->QueuedCasts().empty());
    EXPECT_EQ(marks.back(), "coolness-Sector1");
    // A cast still in the queue would go out now and spend a charge.
    s.stage.events.SendMessage(TacticalPauseEvent(false));
    EXPECT_TRUE(casts.empty());
    EXPECT_EQ(charges(COOLNESS), 2);
    // The next battle starts without the pause: casts go out at once.
    s.startBattle();
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_EQ(casts.size(), 1u);
}

TEST_F(SpellsPanelBehaviourTest, AQueueTheTutorialFillsAgainTakesItsMarksDown) {
    s.stage.events.SendMessage(TacticalPauseEvent(true));
    panel->ButtonTouched(COOLNESS);
    s.tap(&sector(1), panel->Casting());
    ASSERT_EQ(marks, std::vector<std::string>{"coolness+Sector2"});
    // This status empties the queue without ending the pause; the removed mark and the ungreyed
    // button show that the cast was withdrawn, not run.
    s.stage.events.SendMessage(TutorialStatusEvent(ETutorialStatus::SpellsPanel));
    EXPECT_EQ(marks, (std::vector<std::string>{"coolness+Sector2", "coolness-Sector2"}));
    EXPECT_TRUE(panel->QueuedCasts().empty());
    EXPECT_FALSE(spell(COOLNESS).CooldownImage.Get()->Enabled());
}

TEST_F(SpellsPanelBehaviourTest, WithoutTheTutorialsLeaveTheButtonsStayClosed) {
    spellsAllowed = false;
    // The fixture's own battle began with permission, so the battle is started again to load the
    // buttons without it.
    s.startBattle();
    EXPECT_FALSE(spell(COOLNESS).Model());
    panel->ButtonTouched(HEAL_CASTLE);
    EXPECT_TRUE(casts.empty());
}

}  // namespace
}  // namespace brindlemark
