/*
 * Runs Animator components inside a real Scene and checks what reaches sprite renderers,
 * transforms, interface images and event receivers. The fixture writes controllers to a temporary
 * directory and chains index, text resources, loader and sprite library into an AnimatorSystem,
 * which advances the animators on scene.Tick. Most tests take an object from walker(), change a
 * parameter or flag, step time with tick() and read the components. A trigger costs one frame to
 * enter its state, so the frame counts are often one more than the clip time suggests. The last
 * two tests build their own scene to cover animators that outlive their system.
 */
#include "engine/anim/animator.hpp"

#include "engine/anim/anim_types.hpp"
#include "engine/anim/animation_event_table.hpp"
#include "engine/anim/animator_controller_loader.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/anim/i_animation_event_receiver.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Seconds per tick. The expected values count on it: one frame is 0.05 of the 0.4 s Walk loop and
// 0.02 of a 1 s clip.
constexpr float FRAME = 0.02f;

// Walk: 4 frames at 10 per second (0.4 s, looping) with an event half-way; Fade: alpha 1 -> 0 and an offset rise
// over 1 s, once, then back to Walk; Grow scales x.
const char* const WALKER = R"({
  "parameters": [{"name": "State", "type": "int"}, {"name": "Blink", "type": "trigger"}],
  "layers": [{"name": "Base", "default": "Walk",
    "states": [
      {"name": "Walk", "frames": ["Sprites/Test/W0", "Sprites/Test/W1", "Sprites/Test/W2", "Sprites/Test/W3"],
       "frameRate": 10, "events": [{"time": 0.5, "function": "Step", "int": 7}]},
      {"name": "Fade", "length": 1, "loop": false,
       "alpha": {"keys": [[0, 1], [1, 0]], "interpolation": "linear"},
       "offsetY": {"keys": [[0, 0], [1, 10]], "interpolation": "linear"},
       "events": [{"time": 1, "function": "Gone"}]},
      {"name": "Grow", "length": 1, "scaleX": {"keys": [[0, 1], [1, 3]], "interpolation": "linear"}}
    ],
    "transitions": [
      {"to": "Fade", "conditions": [["Blink"]]},
      {"from": "Fade", "to": "Walk", "exitTime": 1},
      {"to": "Grow", "conditions": [["State", "==", 5]]}
    ]}]
})";

// The receiver on walker() objects. It records Step events and can destroy its own object on Gone,
// from inside the event call.
class Steps final : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const AnimationEventDef& e) override {
        // Static, so one table built on first use serves all instances, and Invoke is told which
        // one to call. On accepts handlers with the event as argument, like step, and without,
        // like gone.
        static const AnimationEventTable<Steps> table =
            AnimationEventTable<Steps>().On("Step", &Steps::step).On("Gone", &Steps::gone);
        return table.Invoke(*this, e);
    }
    int steps = 0;
    int lastArgument = 0;
    // Off by default, so Fade can reach its end in other tests without losing the object.
    bool destroyOnGone = false;

private:
    void step(const AnimationEventDef& e) {
        ++steps;
        lastArgument = e.intParameter;
    }
    void gone() {
        if (destroyOnGone) GetGameObject().Destroy();
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Each object is built from earlier ones, so the order is fixed: files first, then the index
    // over them, the readers, and the system last. Broken.json parses as JSON, but its transition
    // names a state it does not define.
    AnimatorTest() {
        Log::SetConsoleEnabled(false);
        dir.Write("Animations/Test/Walker.json", WALKER);
        dir.Write(
            "Animations/Test/Broken.json",
            R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "Nowhere", "exitTime": 1}]}]})");
        index = std::make_unique<AssetIndex>(dir.Path());
        resources = std::make_unique<TextResources>(*index);
        loader = std::make_unique<AnimatorControllerLoader>(*resources);
        sprites = std::make_unique<SpriteLibrary>(*index);
        system = std::make_unique<AnimatorSystem>(scene, loader.get(), sprites.get());
    }
    // Takes the system out of the scene while both still exist; the members are destroyed after
    // this body.
    ~AnimatorTest() override {
        scene.RemoveSystem(*system);
        Log::SetConsoleEnabled(true);
    }

    // The renderer is added before SetController because the first frame is expected on it without
    // a tick. The scene owns the object, so the reference holds until the object is destroyed.
    GameObject& walker(std::string_view controller = "Animations/Test/Walker") {
        GameObject& go = scene.CreateGameObject("Walker");
        go.AddComponent<SpriteRenderer>();
        go.AddComponent<Steps>();
        go.AddComponent<Animator>().SetController(controller);
        return go;
    }

    // Uses the renderer without a check, so the object must have one.
    static std::string spriteOf(GameObject& go) { return go.GetComponent<SpriteRenderer>()->SpriteKey(); }

    void tick(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(FRAME);
    }

    // Declared in order of dependence. C++ destroys members from the last to the first, so the
    // system goes before the scene, and both go before the loader and sprites that the system was
    // given.
    testing::TempDir dir;
    std::unique_ptr<AssetIndex> index;
    std::unique_ptr<TextResources> resources;
    std::unique_ptr<AnimatorControllerLoader> loader;
    std::unique_ptr<SpriteLibrary> sprites;
    Scene scene;
    std::unique_ptr<AnimatorSystem> system;
};

TEST_F(AnimatorTest, AdvancesByGameTimeShowsFramesAndFiresEvents) {
    GameObject& go = walker();
    Animator& animator = *go.GetComponent<Animator>();
    ASSERT_TRUE(animator.HasController());
    EXPECT_EQ(spriteOf(go), "Sprites/Test/W0");  // the first frame shows at once

    tick(6);  // 0.12 s: 0.3 of the loop, the second frame
    EXPECT_NEAR(animator.NormalisedTime(), 0.3f, 1e-4f);
    EXPECT_EQ(spriteOf(go), "Sprites/Test/W1");
    // 11 frames in all are 0.22 s, or 0.55 of the loop.
    tick(5);  // past the half-way event
    EXPECT_EQ(go.GetComponent<Steps>()->steps, 1);
    EXPECT_EQ(go.GetComponent<Steps>()->lastArgument, 7);
    // From 0.55 to 2.55 the time passes the event at 1.5 and 2.5. The fraction 0.55 times 4 frames
    // is 2.2, so W2 shows.
    tick(40);  // 0.8 s of game time: two more loops
    EXPECT_NEAR(animator.NormalisedTime(), 2.55f, 1e-3f);
    EXPECT_EQ(go.GetComponent<Steps>()->steps, 3);
    EXPECT_EQ(spriteOf(go), "Sprites/Test/W2");
}

TEST_F(AnimatorTest, TimeScaleZeroAndDisablingFreezeIt) {
    GameObject& go = walker();
    Animator& animator = *go.GetComponent<Animator>();
    tick(3);
    // Compared exactly below: a frozen animator must add nothing at all, not just very little.
    const float before = animator.NormalisedTime();
    scene.GetTime().SetTimeScale(0.0f);
    tick(50);
    EXPECT_EQ(animator.NormalisedTime(), before);
    scene.GetTime().SetTimeScale(1.0f);
    animator.SetEnabled(false);
    tick(10);
    EXPECT_EQ(animator.NormalisedTime(), before);
    animator.SetEnabled(true);
    // One frame adds 0.05, so the ten frames spent disabled are not caught up.
    tick(1);
    EXPECT_NEAR(animator.NormalisedTime(), before + 0.05f, 1e-4f);

    animator.SetSpeed(2.0f);
    const float at = animator.NormalisedTime();
    tick(1);
    EXPECT_NEAR(animator.NormalisedTime(), at + 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, WritesAlphaOffsetAndScaleAndLeavesTheRestAlone) {
    GameObject& go = walker();
    go.GetTransform().SetPosition(Vector2(100.0f, 50.0f));
    Animator& animator = *go.GetComponent<Animator>();
    SpriteRenderer& renderer = *go.GetComponent<SpriteRenderer>();
    renderer.SetColor({1.0f, 0.5f, 0.5f, 0.8f});  // Walk does not animate alpha: the script's value stays
    tick(2);
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.8f);

    animator.SetTrigger("Blink");
    tick(1);  // into Fade
    ASSERT_TRUE(animator.IsCurrentState("Fade"));
    // 25 frames are 0.5 s. The alpha of 0.5 replaces the script's 0.8 instead of multiplying it
    // (that would give 0.4), green keeps its value, and the offset adds 5 to y 50.
    tick(25);  // half-way
    EXPECT_NEAR(renderer.GetColor().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(renderer.GetColor().g, 0.5f);
    EXPECT_NEAR(go.GetTransform().Position().y, 55.0f, 1e-3f);
    // The offset works as a difference on top of the position, not as a fixed place, so this move
    // in x survives when Fade ends and y returns to 50.
    go.GetTransform().Translate({10.0f, 0.0f, 0.0f});  // code may move the object meanwhile
    tick(26);                                          // the end: back to Walk, the offset is taken off again
    EXPECT_TRUE(animator.IsCurrentState("Walk"));
    EXPECT_NEAR(go.GetTransform().Position().y, 50.0f, 1e-3f);
    EXPECT_NEAR(go.GetTransform().Position().x, 110.0f, 1e-3f);

    animator.SetInteger("State", 5);
    // One frame enters Grow and 25 more make 0.5 s, so x is 1 + 2 * 0.5 = 2. There is no curve for
    // y, which keeps its value.
    tick(26);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 2.0f, 0.05f);
    EXPECT_EQ(go.GetTransform().LocalScale().y, 1.0f);
}

TEST_F(AnimatorTest, AnEventHandlerMayDestroyItsObject) {
    GameObject& go = walker();
    go.GetComponent<Steps>()->destroyOnGone = true;
    // A Ref turns false once the object is gone, where a plain reference would dangle.
    Ref<GameObject> ref = go.GetRef();
    go.GetComponent<Animator>()->SetTrigger("Blink");
    // Fade is entered on the first frame and lasts about 50 more, so 60 frames reach Gone at time
    // 1. The event falls on the same moment as the exit to Walk and must still be delivered.
    tick(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(AnimatorTest, MissingOrFaultyControllersAreReportedAndTheObjectGoesOnWithoutAnimation) {
    LogCapture log;
    GameObject& missing = walker("Animations/Test/Ghost");
    GameObject& broken = walker("Animations/Test/Broken");
    tick(10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator controller 'Animations/Test/Ghost' not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/Test/Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown state 'Nowhere'"));
    // Both failures end alike: the animator has no controller, setters do nothing, Play returns
    // false and the state name is empty.
    for (GameObject* go : {&missing, &broken}) {
        Animator& a = *go->GetComponent<Animator>();
        EXPECT_FALSE(a.HasController());
        EXPECT_EQ(a.CurrentStateName(), "");
        a.SetInteger("State", 1);  // harmless
        EXPECT_FALSE(a.Play("Walk"));
    }
    // Swapping to a good controller at run time brings the animation.
    missing.GetComponent<Animator>()->SetController("Animations/Test/Walker");
    // No tick lies between: the default state is current as soon as SetController returns.
    EXPECT_TRUE(missing.GetComponent<Animator>()->IsCurrentState("Walk"));
}

TEST_F(AnimatorTest, TemplatesNameTheControllerAndCopiesPlayOnTheirOwn) {
    // The template names its components by type, so the types are registered before Parse looks
    // them up.
    TypeRegistry registry;
    registerAnimTypes(registry);
    registerRenderTypes(registry);
    TemplateLoader templates(registry, [](std::string_view) { return std::nullopt; });
    const auto prototype = templates.Parse("Prefabs/Test/Walker", R"({"name": "Walker", "components": [
        {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Animations/Test/Walker", "speed": 0.5}]})");
    ASSERT_NE(prototype, nullptr);
    GameObject* a = templates.Instantiate(*prototype, scene);
    // Gives the first copy a head start. Its 8 frames are 0.16 s, at half speed 0.08 s, or 0.2 of
    // the loop; the second copy gets 4 frames and so 0.1. Time kept in common would make the two
    // equal.
    tick(4);
    GameObject* b = templates.Instantiate(*prototype, scene);
    tick(4);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Animator>()->ControllerName(), "Animations/Test/Walker");
    EXPECT_NEAR(a->GetComponent<Animator>()->NormalisedTime(), 0.2f, 1e-4f);  // half speed
    EXPECT_NEAR(b->GetComponent<Animator>()->NormalisedTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorPlaysAndTakesTransitionsWhileGameTimeIsStopped) {
    TypeRegistry registry;
    registerAnimTypes(registry);
    registerRenderTypes(registry);
    TemplateLoader templates(registry, [](std::string_view) { return std::nullopt; });
    const auto prototype = templates.Parse("Prefabs/Test/PauseBanner", R"({"name": "Banner", "components": [
        {"type": "SpriteRenderer"},
        {"type": "Animator", "controller": "Animations/Test/Walker", "updateMode": "UnscaledTime"}]})");
    ASSERT_NE(prototype, nullptr);
    GameObject* banner = templates.Instantiate(*prototype, scene);
    ASSERT_NE(banner, nullptr);
    Animator& unscaled = *banner->GetComponent<Animator>();
    EXPECT_EQ(unscaled.UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    // An ordinary animator in the same scene is the control: it must stay at 0 while the banner
    // moves.
    Animator& scaled = *walker().GetComponent<Animator>();

    scene.GetTime().SetTimeScale(0.0f);
    tick(11);  // 0.22 s of real time: the third frame of the walk loop
    EXPECT_NEAR(unscaled.NormalisedTime(), 0.55f, 1e-4f);
    EXPECT_EQ(banner->GetComponent<SpriteRenderer>()->SpriteKey(), "Sprites/Test/W2");
    EXPECT_EQ(scaled.NormalisedTime(), 0.0f);

    unscaled.SetTrigger("Blink");
    tick(1);
    EXPECT_TRUE(unscaled.IsCurrentState("Fade"));
    // Fade needs 50 frames, and 52 leave room for rounding. Its exit time must be met on the
    // unscaled clock too, since game time adds nothing here.
    tick(52);  // Fade ends and goes back to Walk
    EXPECT_TRUE(unscaled.IsCurrentState("Walk"));
    EXPECT_TRUE(scaled.IsCurrentState("Walk"));
    EXPECT_EQ(scaled.NormalisedTime(), 0.0f);
}

TEST_F(AnimatorTest, OnAnInterfaceElementItDrivesTheImageSpriteAndTheAlpha) {
    // Builds an element with an Image and no SpriteRenderer, so frames have to land on the Image.
    // The optional CanvasGroup is added before the animator gets its controller.
    auto element = [&](const char* name, bool withGroup) -> GameObject& {
        GameObject& go = scene.CreateGameObject(name);
        go.AddComponent<Image>();
        if (withGroup) go.AddComponent<CanvasGroup>();
        go.AddComponent<Animator>().SetController("Animations/Test/Walker");
        return go;
    };
    GameObject& icon = element("Icon", false);
    GameObject& card = element("Card", true);
    EXPECT_EQ(icon.GetComponent<Image>()->SpriteKey, "Sprites/Test/W0");
    tick(6);
    EXPECT_EQ(icon.GetComponent<Image>()->SpriteKey, "Sprites/Test/W1");

    // One frame enters Fade and 25 more are 0.5 s, so alpha is 0.5. Without a group it goes to the
    // image's tint.
    for (GameObject* go : {&icon, &card}) go->GetComponent<Animator>()->SetTrigger("Blink");
    tick(26);  // half-way through Fade
    EXPECT_NEAR(icon.GetComponent<Image>()->Tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(card.GetComponent<CanvasGroup>()->Alpha, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(card.GetComponent<Image>()->Tint.a, 1.0f);  // the group fades the whole element instead
}

TEST_F(AnimatorTest, AnObjectMadeActiveAgainStartsFromTheDefaultState) {
    // With byParent the parent is switched instead of the object itself, so becoming active
    // through the hierarchy must count as well.
    struct Case {
        const char* name;
        bool restart;
        bool byParent;
    };
    for (const Case c : {Case{"restarts", true, false}, Case{"restarts under a parent", true, true},
                         Case{"keeps its state", false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateGameObject("Hint");
        GameObject& go = walker();
        go.GetTransform().SetParent(&parent.GetTransform());
        Animator& animator = *go.GetComponent<Animator>();
        animator.SetRestartOnActivate(c.restart);
        // 3 matches no transition, so it shows whether parameters were reset without moving the
        // state itself.
        animator.SetInteger("State", 3);
        animator.SetTrigger("Blink");
        tick(11);  // into Fade and 0.2 of it
        ASSERT_TRUE(animator.IsCurrentState("Fade"));
        GameObject& switched = c.byParent ? parent : go;
        switched.SetActive(false);
        // Frames spent inactive add no time: the case that keeps its state must still read 0.2
        // afterwards.
        tick(5);
        switched.SetActive(true);
        // Checked with no tick in between, so the restart, down to the first sprite, has to happen
        // within SetActive(true).
        if (c.restart) {
            EXPECT_TRUE(animator.IsCurrentState("Walk"));
            EXPECT_EQ(animator.NormalisedTime(), 0.0f);
            EXPECT_EQ(animator.GetInteger("State"), 0);
            EXPECT_EQ(spriteOf(go), "Sprites/Test/W0");
        } else {
            EXPECT_TRUE(animator.IsCurrentState("Fade"));
            EXPECT_NEAR(animator.NormalisedTime(), 0.2f, 1e-4f);
            EXPECT_EQ(animator.GetInteger("State"), 3);
        }
        parent.Destroy();
        tick(1);
    }
}

TEST_F(AnimatorTest, AnEventWithoutAHandlerIsReportedOncePerScene) {
    LogCapture log;
    // Like walker() but without Steps, so no component handles the event. The scene is a parameter
    // so that the second scene below can be filled the same way.
    auto unhandled = [](Scene& in) -> Animator& {
        GameObject& go = in.CreateGameObject("Mute");
        go.AddComponent<SpriteRenderer>();
        Animator& animator = go.AddComponent<Animator>();
        animator.SetController("Animations/Test/Walker");
        return animator;
    };
    unhandled(scene);
    unhandled(scene);
    tick(30);  // both copies pass the event more than once
    EXPECT_EQ(log.Count("Animation event 'Step'"), 1);

    // The log capture spans both scenes. A new scene with its own system reports the event again,
    // which takes the count from 1 to 2.
    Scene other;
    AnimatorSystem otherSystem(other, loader.get(), sprites.get());
    unhandled(other);
    for (int i = 0; i < 30; ++i) other.Tick(FRAME);
    EXPECT_EQ(log.Count("Animation event 'Step'"), 2);
    // otherSystem is destroyed before other at the end of the test, so it is taken out of the
    // scene first.
    other.RemoveSystem(otherSystem);
}

TEST(AnimatorSystemLifetimeTest, TheSystemMayGoBeforeItsScene) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("Loose");
    {
        // The system gets no loader or sprite library: the controller is handed over ready-made,
        // not looked up by name.
        AnimatorSystem system(scene, nullptr, nullptr);
        go.AddComponent<Animator>().SetController(AnimatorController::FromJson(
            nlohmann::ordered_json::parse(R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})"), "inline"));
        scene.Tick(FRAME);
        // State A gives no length and counts as 1 s long, so one frame of 0.02 s is also 0.02 in
        // normalised time.
        EXPECT_NEAR(go.GetComponent<Animator>()->NormalisedTime(), FRAME, 1e-6f);
        scene.RemoveSystem(system);
    }
    // With the system gone nothing advances the animator, so the time stays at one frame, and
    // SetEnabled must work without a system.
    scene.Tick(FRAME);
    go.GetComponent<Animator>()->SetEnabled(false);
    EXPECT_NEAR(go.GetComponent<Animator>()->NormalisedTime(), FRAME, 1e-6f);
}

// A hint's blink: switched off while its system runs, its object destroyed after the system went.
TEST(AnimatorSystemLifetimeTest, ASwitchedOffAnimatorOutlivesItsSystem) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("Blink");
    {
        AnimatorSystem system(scene, nullptr, nullptr);
        Animator& animator = go.AddComponent<Animator>();
        animator.SetController(AnimatorController::FromJson(
            nlohmann::ordered_json::parse(R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})"), "inline"));
        scene.Tick(FRAME);
        // Disabled first, then the system is removed; in the test above the animator was still
        // enabled at that moment.
        animator.SetEnabled(false);
        scene.RemoveSystem(system);
    }
    // Its destruction must not reach for the system that is gone (the sanitizers see it if it does).
    go.Destroy();
    // Runs a frame so that the destruction is carried out before the lookup.
    scene.Tick(FRAME);
    EXPECT_EQ(scene.Find("Blink"), nullptr);
}

}  // namespace
}  // namespace brindle
