/*
 * Checks the panel of a sector, which shows a sign for each type of floor shooting at it and fills
 * an image with the mortar's cooldown. The fixture hangs the panel and its four inactive signs
 * under the first sector; the tests then send state changes and cooldown ticks and look at the
 * signs and the list of watched floors.
 */
#include "battle/ui/sector_indication_panel_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/weapon_cooldown_tick_event.hpp"
#include "tests/support/floor_selection_stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

class SectorIndicationPanelBehaviourTest : public ::testing::Test {
protected:
    SectorIndicationPanelBehaviourTest() {
        brindle::Scene& scene = s.stage.scene;
        brindle::GameObject& go = scene.CreateGameObject("IndicationPanel", &s.sectors[0]->GetGameObject());
        // Goes through the addresses of the four members so that each Ref is filled in place; the
        // panel gets its copies afterwards and would otherwise hold empty ones.
        for (auto* ref : {&bows, &rifles, &mortars, &ballistas}) {
            brindle::GameObject& indicator = scene.CreateGameObject("Indicator", &go);
            indicator.SetActive(false);  // as the scene has them
            *ref = indicator.GetRef();
        }
        panel = &go.AddComponent<SectorIndicationPanelBehaviour>();
        panel->BowsIndicator = bows;
        panel->RifleIndicator = rifles;
        panel->MortarsIndicator = mortars;
        panel->BallistaIndicator = ballistas;
        // The cooldown image sits on the mortar sign's own object, so no further object is needed.
        panel->MortarsCooldown = &mortars.Get()->AddComponent<brindle::Image>();
        panel->Inject(s.stage.events);
        // Links the sector back to its panel, as an order given by tapping the sector goes through
        // the sector first.
        s.sectors[0]->IndicationPanel = panel;
    }

    testing::FloorSelectionStage s;
    SectorIndicationPanelBehaviour* panel = nullptr;
    brindle::Ref<brindle::GameObject> bows, rifles, mortars, ballistas;
};

TEST_F(SectorIndicationPanelBehaviourTest, ShowsTheTypesOfTheFloorsShootingAtItsSector) {
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    brindle::GameObject& floor = *bow.DefenceZone();
    s.startBattle();
    EXPECT_FALSE(bows.Get()->ActiveSelf());
    // The order on the empty sector leaves the floor without a target at once: nothing is watched.
    s.tap(bow);
    s.tap(*s.sectors[0]);
    EXPECT_TRUE(panel->WatchedFloors().empty());

    brindle::GameObject& sector = s.sectors[0]->GetGameObject();
    // Sent by hand because an order on an empty sector does not last; the sector in the message
    // decides which panel is meant.
    s.stage.events.SendMessage(DefenceZoneStateChangedEvent(&floor, EDefenceZoneState::Attack, &sector));
    EXPECT_TRUE(bows.Get()->ActiveSelf());
    EXPECT_FALSE(rifles.Get()->ActiveSelf());
    // The floor turning to another sector takes its type's sign down here.
    s.stage.events.SendMessage(
        DefenceZoneStateChangedEvent(&floor, EDefenceZoneState::Attack, &s.sectors[1]->GetGameObject()));
    EXPECT_FALSE(bows.Get()->ActiveSelf());
    EXPECT_TRUE(panel->WatchedFloors().empty());

    // The floor comes back to this sector, so the battle's end is tested with a sign that is
    // really showing.
    s.stage.events.SendMessage(DefenceZoneStateChangedEvent(&floor, EDefenceZoneState::Attack, &sector));
    EXPECT_TRUE(bows.Get()->ActiveSelf());
    s.endBattle();
    EXPECT_FALSE(bows.Get()->ActiveSelf());
    EXPECT_TRUE(panel->WatchedFloors().empty());
}

TEST_F(SectorIndicationPanelBehaviourTest, TheHeavyFloorsCooldownFillsItsImage) {
    s.stage.events.SendMessage(WeaponCooldownTickEvent(EZoneType::Mortar, 0.25f));
    EXPECT_FLOAT_EQ(panel->MortarsCooldown.Get()->FillAmount, 0.25f);
    // A bow floor's tick is ignored: the image keeps 0.25 and does not go to 0.75.
    s.stage.events.SendMessage(WeaponCooldownTickEvent(EZoneType::Bow, 0.75f));
    EXPECT_FLOAT_EQ(panel->MortarsCooldown.Get()->FillAmount, 0.25f);
}

}  // namespace
}  // namespace brindlemark
