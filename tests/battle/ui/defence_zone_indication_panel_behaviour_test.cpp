#include "battle/ui/defence_zone_indication_panel_behaviour.hpp"

#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "tests/support/floor_selection_stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// The sign beside a floor: shown in a battle while the floor has living defenders and no target.
TEST(DefenceZoneIndicationPanelBehaviourTest, ShowsWhileTheFloorWaitsForAnOrder) {
    testing::FloorSelectionStage s;
    DefenceZoneSelectorBehaviour& bow = s.floor(EZoneType::Bow, {"d-1"}, "bow-1");
    brindle::GameObject& floor = *bow.DefenceZone();
    brindle::GameObject& go = s.stage.scene.CreateGameObject("Panel");
    brindle::GameObject& sign = s.stage.scene.CreateGameObject("Indicator", &go);
    auto& panel = go.AddComponent<DefenceZoneIndicationPanelBehaviour>();
    panel.Indicator = &sign.AddComponent<brindle::SpriteRenderer>();
    panel.Indicator.Get()->SetEnabled(false);  // as the template has it
    panel.Inject(s.stage.events, nullptr);
    panel.SetDefenceZone(&floor);

    EXPECT_FALSE(panel.IndicatorShown());
    s.startBattle();
    EXPECT_TRUE(panel.IndicatorShown());
    s.stage.events.SendMessage(
        DefenceZoneStateChangedEvent(&floor, EDefenceZoneState::Attack, &s.sectors[0]->GetGameObject()));
    EXPECT_FALSE(panel.IndicatorShown());
    s.stage.events.SendMessage(DefenceZoneStateChangedEvent(&floor, EDefenceZoneState::NoTarget, nullptr));
    EXPECT_TRUE(panel.IndicatorShown());
    // The last defender falls: the floor reports NoTarget, and the sign still goes.
    s.stage.events.SendMessage(CharacterDeadEvent(bow.Floor()->GetAttachedCharacters()[0]));
    EXPECT_FALSE(panel.IndicatorShown());
    s.startBattle();  // a new battle places the defenders again
    EXPECT_TRUE(panel.IndicatorShown());
    s.endBattle();
    EXPECT_FALSE(panel.IndicatorShown());
}

}  // namespace
}  // namespace brindlemark
