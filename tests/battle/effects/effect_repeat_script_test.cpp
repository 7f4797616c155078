/*
 * The tests run an effect that lives for a given time plus a tenth of a second, and check how it
 * ends, is renewed, is kept or is paused, and how it cycles its sprites. The effect belongs to no
 * pool, so its end is the destruction of its object, seen through a reference that turns false.
 */
#include "battle/effects/effect_repeat_script.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

constexpr float FRAME = 0.02f;

class EffectRepeatScriptTest : public ::testing::Test {
protected:
    EffectRepeatScriptTest() {
        object = &scene.CreateGameObject("Aura");
        renderer = &object->AddComponent<brindle::SpriteRenderer>();
        script = &object->AddComponent<EffectRepeatScript>();
        effect = object->GetRef();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(FRAME);
        // Destroyed objects go only on a flush, so alive() is up to date as soon as this returns.
        scene.FlushDestroyed();
    }
    bool alive() const { return static_cast<bool>(effect); }

    brindle::Scene scene;
    brindle::GameObject* object = nullptr;
    brindle::SpriteRenderer* renderer = nullptr;
    EffectRepeatScript* script = nullptr;
    brindle::Ref<brindle::GameObject> effect;
};

TEST_F(EffectRepeatScriptTest, LivesItsTimeAndATenthMore) {
    // 2 s + 0.1 s: 105 frames of 0.02 s.
    script->Init(2.0f);
    EXPECT_EQ(script->State(), EOpacityState::Show);
    frames(104);
    EXPECT_TRUE(alive());
    // Two frames, not one: 104 are 2.08 s and 106 are 2.12 s, which leaves a frame of slack on
    // each side of 2.1 s for rounding.
    frames(2);
    EXPECT_FALSE(alive()) << "an effect with no pool is destroyed when its time is up";
}

TEST_F(EffectRepeatScriptTest, HideAndDestroyGivesItTwoSecondsAndATenthFromNow) {
    script->Init(10.0f);
    frames(10);
    // Only 0.2 s have passed, so nearly ten are left; they are replaced by 2.1 s.
    script->HideAndDestroy();
    EXPECT_EQ(script->State(), EOpacityState::Hide);
    frames(104);
    EXPECT_TRUE(alive());
    frames(2);
    EXPECT_FALSE(alive());
}

TEST_F(EffectRepeatScriptTest, UpdateEffectShowsItAgainForANewTime) {
    script->Init(1.0f);
    // 0.8 s of 1.1 s are used up. Without a fresh start the effect would end 15 frames later, long
    // before the 54 checked below.
    frames(40);
    object->SetActive(false);
    script->UpdateEffect(1.0f);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(script->State(), EOpacityState::Show);
    frames(54);
    EXPECT_TRUE(alive()) << "1.1 s from the update, not from Init";
    frames(2);
    EXPECT_FALSE(alive());
}

TEST_F(EffectRepeatScriptTest, KeptWhenItMayNotBeDestroyedUntilHidden) {
    script->_dontDestroy = true;
    script->Init(0.5f);
    // Twice the 0.6 s it has, so it is kept by the flag and not by time left over.
    frames(60);
    EXPECT_TRUE(alive());
    EXPECT_EQ(script->State(), EOpacityState::Hide) << "out of time while still visible";
    script->Hide();
    frames(1);
    EXPECT_FALSE(alive()) << "Hide lets an effect whose time is up end";
}

TEST_F(EffectRepeatScriptTest, StandsStillWhileGameTimeIsStopped) {
    script->Init(0.5f);
    scene.GetTime().SetTimeScale(0.0f);
    frames(200);
    EXPECT_TRUE(alive());
    // 0.5 s plus the extra tenth, untouched by 200 ticks.
    EXPECT_FLOAT_EQ(script->TimeLeft(), 0.6f);
}

TEST_F(EffectRepeatScriptTest, CyclesItsFramesAtItsRateFromTheFirstOnEveryInit) {
    std::vector<std::shared_ptr<brindle::Sprite>> sprites;
    for (const char* name : {"a", "b", "c"})
        sprites.push_back(brindle::Sprite::Create(brindle::Texture::Filled(name, 2, 2)));
    script->FPS = 12.0f;  // a frame every 1/12 s: on every fifth tick of 0.02 s
    script->SetFrames(sprites);
    script->Init(10.0f);
    EXPECT_EQ(renderer->GetSprite(), sprites[0]);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        frames(5);
        shown.push_back(script->CurrentIndex());
    }
    // With three sprites the third change wraps round to 0. The run stops on index 1, so the
    // return to 0 after the next Init can be seen.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(renderer->GetSprite(), sprites[1]);
    script->Init(10.0f);
    EXPECT_EQ(script->CurrentIndex(), 0) << "a pooled aura used again starts from its first frame";
    EXPECT_EQ(renderer->GetSprite(), sprites[0]);
}

}  // namespace
}  // namespace brindlemark
