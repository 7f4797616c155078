/*
 * Drives hints and the button that starts them through a live UI scene. The fixture builds two
 * hint objects with animators under one parent, and the tests watch each hint's own active flag.
 * Animation time and scene frames are separate here, so a test moves the animator first and then
 * runs a frame for the hint to react.
 */
#include "ui/widgets/hint.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "tests/ui/ui_scene.hpp"
#include "ui/widgets/button_hint.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// Hints under the scene object "Hints", each playing a one-second animation once; a locked slot points at one.
class HintTest : public ::testing::Test {
protected:
    HintTest() {
        hints = &stage.Element("Hints", {960, 540}, {10, 10});
        for (int i = 0; i < 2; ++i) {
            brindle::GameObject& go = stage.Element("Hint" + std::to_string(i), {0, 0}, {300, 100}, hints);
            go.AddComponent<Hint>();
            go.AddComponent<brindle::Animator>();
        }
        stage.Live(*hints);
        for (int i = 0; i < 2; ++i) animator(i).SetController(controller());
    }
    static std::shared_ptr<const brindle::AnimatorController> controller() {
        auto made = brindle::AnimatorController::FromJson(
            nlohmann::ordered_json::parse(R"({"layers": [{"name": "Base", "default": "Show", "states": [{"name":
                "Show", "length": 1, "loop": false, "alpha": [[0, 0], [1, 1]]}]}]})"),
            "Animations/Test/Hint.json");
        EXPECT_TRUE(made);
        return made;
    }
    brindle::GameObject& hint(int i) { return hints->GetTransform().GetChild(static_cast<size_t>(i)).GetGameObject(); }
    brindle::Animator& animator(int i) { return *hint(i).GetComponent<brindle::Animator>(); }
    void advance(int i, float seconds) {
        animator(i).Advance(seconds);
        stage.Frame();
    }

    testing::UiScene stage;
    brindle::GameObject* hints = nullptr;
};

TEST_F(HintTest, AHintPlaysOnceAndHidesItself) {
    stage.Frame();
    EXPECT_FALSE(hint(1).ActiveSelf()) << "hidden at its first frame";
    hint(1).GetComponent<Hint>()->Play();
    EXPECT_TRUE(hint(1).ActiveSelf());
    advance(1, 0.5f);
    EXPECT_TRUE(hint(1).ActiveSelf());
    // 0.5 + 0.6 = 1.1 s is past the one-second length of a state that does not loop, so this frame
    // ends the hint.
    advance(1, 0.6f);
    EXPECT_FALSE(hint(1).ActiveSelf());

    hint(1).GetComponent<Hint>()->Play();
    // Had the 1.1 s of the first run carried over, the hint would already be hidden at this frame.
    advance(1, 0.5f);
    EXPECT_TRUE(hint(1).ActiveSelf()) << "shown again, it plays from the start";
    // ActiveSelf is the hint's own flag, so it is checked with the parent active again: the hint
    // must have switched itself off.
    hints->SetActive(false);
    hints->SetActive(true);
    EXPECT_FALSE(hint(1).ActiveSelf()) << "hiding its parent hides it";
}

TEST_F(HintTest, AButtonHintPlaysTheHintOfTheChildItFound) {
    stage.Frame();
    brindle::GameObject& slot = stage.Element("Slot", {200, 200}, {100, 100});
    ButtonHint& button = slot.AddComponent<ButtonHint>();
    stage.Live(slot);
    stage.Tap(200, 200);  // no hint yet: nothing
    button.FindHintOnScene("ignored", 1);
    stage.Tap(200, 200);
    EXPECT_FALSE(hint(0).ActiveSelf());
    EXPECT_TRUE(hint(1).ActiveSelf());
    // Index 5 is past the two children, so the search must drop the hint found earlier instead of
    // keeping it.
    button.FindHintOnScene("", 5);
    EXPECT_FALSE(button.HintToPlay);
}

}  // namespace
}  // namespace brindlemark
