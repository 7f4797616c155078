/*
 * Drives a tutorial speech cloud frame by frame and checks where it is placed, how it scales in,
 * how its text is typed out and what it answers about being busy. The fixture builds a small scene
 * of canvas, cloud, core, text and hint, wires the behaviour to those objects and injects texts
 * from a localization table written in the test. A test calls Show with a text key, an anchor
 * string and a flag, then ticks the scene while the state passes from Scaling to WrittingText.
 * Timing is counted in frames, not on a real clock.
 */
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"

#include "engine/assets/text_resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/localization_service.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

using State = TutorialPopupTextBehaviour::ETutorialPopupTextState;

// 120 characters, Russian, with a coloured word in the middle.
const std::string LONG_TEXT =
    "Командир, враг идёт на наш замок! <color=#b3293aff>Защитники</color> на башне встретят "
    "его стрелами. Держите строй и стойте до самого конца, все.";

// The long entry must stay equal to LONG_TEXT character for character, since the tests load it by
// key and compare what is shown with the constant.
constexpr const char* TEXTS =
    R"({"long": "Командир, враг идёт на наш замок! <color=#b3293aff>Защитники</color> на башне встретят его стрелами. Держите строй и стойте до самого конца, все.",
  "short": "Вперёд!"})";

class TutorialPopupTextBehaviourTest : public ::testing::Test {
protected:
    // The members are built in the order of their declarations, stage, then resources, then texts,
    // because the later ones take the earlier ones; reordering them would hand on an unbuilt
    // object.
    TutorialPopupTextBehaviourTest()
        : stage(std::vector<testing::Stage::File>{{"Localization/ru.json", TEXTS}}),
          resources(stage.Assets()),
          texts(resources) {
        texts.LoadLocalization("ru");
        brindle::GameObject& canvas = stage.Scene.CreateGameObject("Canvas");
        canvas.AddComponent<brindle::RectTransform>().SizeDelta = {1920, 1080};
        brindle::GameObject& cloudObject = stage.Scene.CreateGameObject("Cloud", &canvas);
        cloudRect = &cloudObject.AddComponent<brindle::RectTransform>();
        cloudRect->SizeDelta = {1000, 200};
        brindle::GameObject& core = stage.Scene.CreateGameObject("Core", &cloudObject);
        core.AddComponent<brindle::RectTransform>();
        brindle::GameObject& textObject = stage.Scene.CreateGameObject("Text", &core);
        textObject.AddComponent<brindle::RectTransform>().SizeDelta = {800, 100};
        hint = &stage.Scene.CreateGameObject("Hint", &core);

        cloud = &cloudObject.AddComponent<TutorialPopupTextBehaviour>();
        cloud->PopupText = brindle::Ref<brindle::Text>(&textObject.AddComponent<brindle::Text>());
        cloud->TapToSceen = brindle::Ref<brindle::GameObject>(hint);
        cloud->ScalingCore = brindle::Ref<brindle::GameObject>(&core);
        cloud->PopupTextCloud = brindle::Ref<brindle::RectTransform>(cloudRect);
        cloud->ScaleCurve = brindle::AnimationCurve::Linear(0, 0.2f, 1, 1);
        cloud->Inject(texts);
        stage.Scene.Tick(FRAME);
    }

    static constexpr float FRAME = 1.0f / 60.0f;

    // The state is tested before ticking, so the result is 0 when it already holds. A state that
    // is never reached ends the loop at limit frames instead of hanging the run.
    int framesUntil(State state, int limit = 1000) {
        int frames = 0;
        while (cloud->State() != state && frames < limit) {
            stage.Scene.Tick(FRAME);
            ++frames;
        }
        return frames;
    }
    float scale() const { return cloud->ScalingCore->GetTransform().LocalScale().x; }
    std::string shown() const { return cloud->PopupText->GetText(); }

    testing::Stage stage;
    brindle::TextResources resources;
    LocalizationService texts;
    brindle::RectTransform* cloudRect = nullptr;
    brindle::GameObject* hint = nullptr;
    TutorialPopupTextBehaviour* cloud = nullptr;
};

TEST_F(TutorialPopupTextBehaviourTest, AnchorsCountYFromTheTopAndASingleNumberKeepsThePlace) {
    struct Case {
        const char* anchor;
        brindle::Vector2 expected;
    };
    // The rows run in order on one cloud, and the second depends on the first: with a single
    // number the anchor stays at 0.25, 0.9. Y is counted from the top, so 0.1 becomes 1 - 0.1 =
    // 0.9. An empty string means the centre, and a third part is ignored, so 0.5 0.7 9 gives 0.5,
    // 0.3.
    const Case cases[] = {
        {"0.25 0.1", {0.25f, 0.9f}},
        {"0.3", {0.25f, 0.9f}},  // one part: the cloud stays where the previous stage put it
        {"", {0.5f, 0.5f}},
        {"0.5 0.7 9", {0.5f, 0.3f}},
        {"left 0.2", {0.0f, 0.8f}},  // a part that is no number counts as 0
    };
    for (const Case& c : cases) {
        cloudRect->SetAnchoredPosition({40, 40});
        cloud->Show("short", c.anchor, false);
        SCOPED_TRACE(c.anchor);
        EXPECT_NEAR(cloudRect->AnchorMin.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(cloudRect->AnchorMin.y, c.expected.y, 1e-6f);
        EXPECT_EQ(cloudRect->AnchorMax.x, cloudRect->AnchorMin.x);
        EXPECT_EQ(cloudRect->Pivot.y, cloudRect->AnchorMin.y);
        if (std::string(c.anchor) != "0.3") {
            EXPECT_EQ(cloudRect->AnchoredPosition().x, 0.0f);
        }
    }
}

TEST_F(TutorialPopupTextBehaviourTest, OneHundredTwentyCharactersAtSixtyFramesASecondTypeInTwoSecondsTagsWhole) {
    // The count covers letters, not bytes or tags, which is why a string with a colour tag and
    // two-byte Cyrillic letters still gives 120.
    ASSERT_EQ(TutorialPopupTextBehaviour::CharacterCount(LONG_TEXT), 120);
    cloud->Show("long", "", true);
    const std::string plain = brindle::RichText::StripTags(LONG_TEXT);
    EXPECT_EQ(brindle::RichText::StripTags(shown()), plain) << "the whole text is laid out from the start";

    framesUntil(State::WrittingText);
    int frames = 0;
    // The frame cap stops the loop if typing never ends. On the last tick the state has left
    // WrittingText, so the caret check is skipped and frames ends at 120.
    while (cloud->State() == State::WrittingText && frames < 1000) {
        stage.Scene.Tick(FRAME);
        ++frames;
        // A cut tag would show as written and change what is laid out.
        ASSERT_EQ(brindle::RichText::StripTags(shown()), plain) << "after frame " << frames << ": " << shown();
        if (cloud->State() == State::WrittingText) {
            ASSERT_EQ(cloud->Caret(), frames) << "one character per frame";
            EXPECT_FALSE(hint->ActiveSelf());
        }
    }
    EXPECT_EQ(frames, 120) << "2 s at 60 frames per second";
    EXPECT_EQ(shown(), LONG_TEXT);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(TutorialPopupTextBehaviourTest, TypedTextKeepsTagsWholeAndTheRestInvisible) {
    struct Case {
        int visible;
        const char* expected;
    };
    const std::string text = "ab<color=#ff0000>cд</color>e";
    // The hidden tail is wrapped in a transparent colour and loses its own tags, which would
    // otherwise colour it again. At 3 the cut falls inside the red word, so the red tag is closed
    // before the transparent one opens; at 2 the red tag is not reached yet and is left out; at 5
    // no tail remains.
    const Case cases[] = {
        {0, "<color=#00000000>abcдe</color>"},
        {2, "ab<color=#00000000>cдe</color>"},
        {3, "ab<color=#ff0000>c</color><color=#00000000>дe</color>"},
        {4, "ab<color=#ff0000>cд</color><color=#00000000>e</color>"},
        {5, "ab<color=#ff0000>cд</color>e"},
    };
    for (const Case& c : cases) EXPECT_EQ(TutorialPopupTextBehaviour::TypedText(text, c.visible), c.expected);
}

TEST_F(TutorialPopupTextBehaviourTest, FastWriteDuringTheScaleInCompletesTheTextAtItsFullSize) {
    cloud->Show("long", "", true);
    for (int i = 0; i < 5; ++i) stage.Scene.Tick(FRAME);
    ASSERT_EQ(cloud->State(), State::Scaling);
    ASSERT_LT(scale(), 1.0f);

    EXPECT_TRUE(cloud->HasWrittingText(true)) << "the answer is the state before completing";
    EXPECT_EQ(cloud->State(), State::None);
    EXPECT_EQ(shown(), LONG_TEXT);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(scale(), 1.0f) << "a cloud hurried in its scale-in does not stay small";
    // One more frame shows that no leftover scaling step shrinks the cloud again.
    stage.Scene.Tick(FRAME);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(cloud->HasWrittingText(true));
}

TEST_F(TutorialPopupTextBehaviourTest, TheScaleInRunsOnTheFixedStepAndTheCloudGrowsToItsTextOnce) {
    cloud->Show("short", "", false);
    // Frames of any length: the scale-in counts 0.02 s per frame, so it lasts 25 frames.
    for (int i = 0; i < 24; ++i) stage.Scene.Tick(0.2f);
    EXPECT_EQ(cloud->State(), State::Scaling);
    // These two frames bring the total to 26, past the 25 x 0.02 s = 0.5 s of the scale-in.
    // Counted by the real frame length of 0.2 s, it would have ended after three frames.
    stage.Scene.Tick(0.2f);
    stage.Scene.Tick(0.2f);
    EXPECT_EQ(cloud->State(), State::WrittingText);

    const float textHeight = cloud->PopupText->PreferredHeight();
    EXPECT_NEAR(cloudRect->Size().y, textHeight + TutorialPopupTextBehaviour::POPUP_CLOUD_BORDER_OFFSET, 1e-3f);
    // Axis 1 is the vertical one. A height set by hand survives the next frame only if the fitting
    // to the text is not repeated.
    cloudRect->SetSizeWithCurrentAnchors(1, 300);
    stage.Scene.Tick(FRAME);
    EXPECT_EQ(cloudRect->Size().y, 300.0f) << "resized once per Show";
}

TEST_F(TutorialPopupTextBehaviourTest, AHiddenCloudIsNotTalkingAnyMore) {
    cloud->Show("long", "", false);
    ASSERT_TRUE(cloud->IsWritting());
    cloud->Hide();
    EXPECT_FALSE(cloud->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cloud->HasWrittingText(false));
}

}  // namespace
}  // namespace brindlemark
