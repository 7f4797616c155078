#include "foundation/camera/camera_zone_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

TEST(CameraZoneBehaviourTest, APressReachesTheTutorialOnlyWhileItWaitsForASpriteClick) {
    brindle::Scene scene;
    EventService events;
    std::vector<std::string> presses;
    events.Subscribe<TutorialButtonEvent>([&presses](const TutorialButtonEvent& e) {
        EXPECT_EQ(e.ClickType, ETutorialClickType::Background);
        presses.push_back(e.Subject);
        return true;
    });
    bool waiting = false;
    auto& zone = scene.CreateGameObject("TownSquareZone").AddComponent<CameraZoneBehaviour>();
    brindle::PointerEventData press;

    zone.OnPointerDown(press);  // not injected yet
    zone.Inject(events, [&waiting] { return waiting; });
    zone.OnPointerDown(press);
    waiting = true;
    zone.OnPointerDown(press);
    EXPECT_EQ(presses, std::vector<std::string>{"TownSquareZone"});

    zone.Inject(events, {});  // no tutorial in the game
    zone.OnPointerDown(press);
    EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
}  // namespace brindlemark
