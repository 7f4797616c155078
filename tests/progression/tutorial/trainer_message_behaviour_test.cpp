/*
 * Checks how long the trainer's message screen stays open and what closes it. The fixture binds
 * the screen stack, a fake clock and the "ru" texts into the stage's container, then each test
 * opens the screen with a text key and advances frames. The stack's level tells the outcome: 1
 * while the message is open, 0 once it has closed. One test lets the timer run out, the other
 * stops the clock and presses the close button.
 */
#include "progression/tutorial/trainer_message_behaviour.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/ui/button.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/ui/trainer_message_params.hpp"
#include "progression/progression_types.hpp"
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"
#include "tests/support/fake_time_service.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// The game's "TrainerMessage" screen on a screen stack whose game clock the test drives: 0.5 s per frame.
class TrainerMessageBehaviourTest : public ::testing::Test {
protected:
    TrainerMessageBehaviourTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) {
              registerProgressionTypes(r);
              registerUiTypes(r);
          })),
          resources(stage->Assets()),
          texts(resources),
          screens(stage->Services()),
          ui(stage->Events, clock, screens) {
        texts.LoadLocalization("ru");
        stage->Container.BindInstance(ui);
        stage->Container.BindInstance<ITimeService>(clock);
        stage->Container.BindInstance(texts);
        stage->Container.Build();
        // Must match the step that frames() passes to Tick, so that one scene frame counts as 0.5
        // s of game time.
        clock.SetFrame(0.5f);
    }

    TrainerMessageBehaviour* open() {
        brindle::GameObject* screen =
            ui.AddToBackstack(TrainerMessageBehaviour::KEY, TrainerMessageParams{"need-heroes-on-tower"});
        // Null when the stack gives no object or the object lacks the behaviour, so the tests
        // assert the pointer before using it.
        return screen ? screen->GetComponent<TrainerMessageBehaviour>() : nullptr;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) stage->Scene.Tick(0.5f);
    }

    FakeTimeService clock;
    std::unique_ptr<testing::Stage> stage;
    brindle::TextResources resources;
    LocalizationService texts;
    UiFactory screens;
    UiService ui;
};

TEST_F(TrainerMessageBehaviourTest, TheTrainerSaysTheLineAndTheScreenClosesAfterSixSecondsOfGameTime) {
    TrainerMessageBehaviour* message = open();
    ASSERT_TRUE(message);
    ASSERT_TRUE(message->PopupPanel);
    EXPECT_EQ(message->PopupPanel->FullText(), texts.Localize("need-heroes-on-tower"));
    EXPECT_FALSE(message->Pause) << "the message does not stop the game";

    frames(12);
    EXPECT_EQ(ui.Level(), 1) << "6 s counted; the timer reports its end one frame late";
    frames(1);
    EXPECT_EQ(ui.Level(), 0);
}

TEST_F(TrainerMessageBehaviourTest, WhileGameTimeStandsTheMessageWaitsForTheCloseButton) {
    TrainerMessageBehaviour* message = open();
    ASSERT_TRUE(message && message->CloseButton);
    clock.SetActive(false);
    // 40 frames of 0.5 s make 20 s of scene ticks, well past the 6 s limit, so a level of 1 shows
    // that the timer follows the stopped game clock and not the frame step.
    frames(40);
    EXPECT_EQ(ui.Level(), 1);
    message->CloseButton->Press();
    EXPECT_EQ(ui.Level(), 0);
}

}  // namespace
}  // namespace brindlemark
