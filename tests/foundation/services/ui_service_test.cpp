/*
 * Drives a screen stack through opens, pops, the back key, pausing and failed opens, and checks
 * what screens, camera, game time and listeners see of it. The fixture builds a stage from small
 * JSON prefabs and puts the service on that stage's events and camera. Its own subscriptions
 * record each pop message and whether the top screen was active at that moment, which shows the
 * order of telling and showing. Tests open screens by key, then pop directly or through the back
 * event.
 */
#include "foundation/services/ui_service.hpp"

#include "engine/core/log.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/events/ui_pop_backstack.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

/// A screen that records what the stack does to it.
class RecordingScreen : public BackstackHandlerBehaviour {
public:
    int initialized = 0;
    int shown = 0;
    // Starts at -1 so that a screen that was never initialized can't be taken for one at level 0.
    int levelAtInitialize = -1;

protected:
    void handleInitialize() override {
        ++initialized;
        levelAtInitialize = BackstackLevel;
    }
    void show() override { ++shown; }
};

void registerScreens(brindle::TypeRegistry& registry) {
    // The base class member is bound to the JSON name "Pause", which is how the PAUSING prefab
    // sets it.
    registry.Register<RecordingScreen>("RecordingScreen").Field("Pause", &UiBaseBehaviour::Pause);
}

constexpr const char* PLAIN = R"({ "name": "Plain", "components": [ { "type": "RecordingScreen" } ] })";
constexpr const char* PAUSING =
    R"({ "name": "Pausing", "components": [ { "type": "RecordingScreen", "Pause": true } ] })";
// Has no components, so it loads as an object but can't be accepted as a screen.
constexpr const char* NOT_A_SCREEN = R"({ "name": "Widget" })";

class UiServiceTest : public ::testing::Test {
protected:
    UiServiceTest() {
        subscriptions.Subscribe<UiPopBackstack>([this](const UiPopBackstack& m) {
            pops.push_back(m);
            const auto* top = service.Top();
            // Sampled inside the handler, because by the time PopBackstack returns the screen
            // below has already been shown.
            topActiveWhenTold.push_back(top && top->GetGameObject().ActiveSelf());
            return true;
        });
        subscriptions.Subscribe<UiMenuClosedEvent>([this](const UiMenuClosedEvent&) {
            ++menusClosed;
            return true;
        });
    }

    // Gives null both when the service opens nothing and when the opened object has no
    // RecordingScreen.
    RecordingScreen* open(std::string_view key, std::any parameter = {}) {
        brindle::GameObject* object = service.AddToBackstack(key, std::move(parameter));
        return object ? object->GetComponent<RecordingScreen>() : nullptr;
    }
    void back() { stage.Events.SendMessage(UiMobileBackEvent()); }

    // Members are built in declaration order and the ones below take references into the stage, so
    // it must stay first.
    testing::Stage stage{{{"Prefabs/UI/Plain.json", PLAIN},
                          {"Prefabs/UI/Menus/Pausing.json", PAUSING},
                          {"Prefabs/UI/Widget.json", NOT_A_SCREEN}},
                         registerScreens};
    TimeService time{stage.Scene.GetTime()};
    UiFactory factory{stage.Services()};
    UiService service{stage.Events, time, factory, &stage.Camera};
    SubscriptionHolder subscriptions{stage.Events};
    std::vector<UiPopBackstack> pops;
    std::vector<bool> topActiveWhenTold;
    int menusClosed = 0;
};

TEST_F(UiServiceTest, TheScreenBelowHearsTheResultBeforeItIsShownAgain) {
    RecordingScreen* a = open("Plain", 7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->levelAtInitialize, 0);
    EXPECT_EQ(std::any_cast<int>(a->Parameter), 7);
    EXPECT_FALSE(stage.Camera.EnablePtz());

    // A backslash in the key finds the prefab stored under Menus/Pausing. Levels count from 0, so
    // the second screen has level 1 while the stack's Level() is 2.
    RecordingScreen* b = open("Menus\\Pausing", std::string("for b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BackstackLevel, 1);
    EXPECT_EQ(service.Level(), 2);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());

    // The Ref turns false once the popped screen is destroyed; the raw pointer b can't tell and
    // must not be used after the pop.
    const brindle::Ref<RecordingScreen> closed = b;
    service.PopBackstack(std::string("b's result"));
    EXPECT_FALSE(closed);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].CurrentDepth, 0);
    EXPECT_EQ(std::any_cast<std::string>(pops[0].Result), "b's result");
    // The message arrived while a was still hidden; only afterwards is a activated and shown,
    // exactly once.
    EXPECT_FALSE(topActiveWhenTold[0]);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(a->shown, 1);
    EXPECT_FALSE(stage.Camera.EnablePtz());

    service.PopBackstack(std::string("ignored"));
    EXPECT_EQ(pops.size(), 1u);  // the last screen closes without a message
    EXPECT_EQ(service.Level(), 0);
    EXPECT_TRUE(stage.Camera.EnablePtz());
}

TEST_F(UiServiceTest, TheFirstPausingScreenHoldsGameTimeUntilTheStackFallsBelowIt) {
    open("Plain");
    open("Menus/Pausing");
    EXPECT_FALSE(time.Active());
    EXPECT_EQ(stage.Scene.GetTime().TimeScale(), 0.0f);
    open("Menus/Pausing");
    open("Plain");

    // The stack is Plain, Pausing, Pausing, Plain. Two pops take off the upper Plain and the
    // second Pausing, so the first Pausing at level 1 still holds time; the third pop removes it,
    // which restarts time and sends the single closed event.
    service.PopBackstack();
    service.PopBackstack();
    EXPECT_FALSE(time.Active());
    EXPECT_EQ(menusClosed, 0);

    service.PopBackstack();
    EXPECT_TRUE(time.Active());
    EXPECT_EQ(stage.Scene.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(menusClosed, 1);

    service.PopBackstack();
    service.PopBackstack();  // an empty stack: nothing more
    EXPECT_EQ(menusClosed, 1);
    EXPECT_TRUE(time.Active());
}

TEST_F(UiServiceTest, TheBackKeyPopsUnlessTheStackIsBlocked) {
    open("Plain");
    service.BlockBackstack(true);
    back();
    EXPECT_EQ(service.Level(), 1);

    service.BlockBackstack(false);
    back();
    EXPECT_EQ(service.Level(), 0);
    // The popped screen was the last one, so nobody below it had to be told.
    EXPECT_TRUE(pops.empty());
    EXPECT_TRUE(stage.Camera.EnablePtz());

    back();  // nothing open
    EXPECT_EQ(service.Level(), 0);
}

TEST_F(UiServiceTest, AFailedOpenPushesNothingAndSwitchesTheCameraBack) {
    brindle::LogCapture log;
    EXPECT_EQ(service.AddToBackstack("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Can't find prefab Prefabs/ui/missing"));
    EXPECT_TRUE(stage.Camera.EnablePtz());

    EXPECT_EQ(service.AddToBackstack("Widget"), nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Wrong object added to backstack"));
    EXPECT_TRUE(stage.Camera.EnablePtz());
    EXPECT_EQ(service.Level(), 0);
    // The rejected object must not be left behind in the scene.
    EXPECT_EQ(stage.Scene.Find("Widget"), nullptr);

    RecordingScreen* a = open("Plain");
    EXPECT_EQ(service.AddToBackstack("Widget"), nullptr);
    // With a screen still open the camera control stays off after the failure; it comes back only
    // when the stack is empty.
    EXPECT_FALSE(stage.Camera.EnablePtz());
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(service.Level(), 1);
}

TEST_F(UiServiceTest, AScreenOpenedWhileTheOneBelowHearsThePopStaysOnTop) {
    RecordingScreen* a = open("Plain");
    open("Plain");
    RecordingScreen* opened = nullptr;
    SubscriptionHolder opener(stage.Events);
    opener.Subscribe<UiPopBackstack>([&](const UiPopBackstack&) {
        // Opens just one screen, from within the pop's own message, before the service gets to
        // show a again. The new screen must then keep a hidden.
        if (!opened) opened = open("Plain");
        return true;
    });
    service.PopBackstack();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(service.Top(), opened);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(a->shown, 0);
}

}  // namespace
}  // namespace brindlemark
