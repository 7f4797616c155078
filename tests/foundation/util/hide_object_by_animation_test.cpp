/*
 * Checks how HideObjectByAnimation retires its object when an animation fires its event: an object
 * made by the pool is switched off and handed out again by a later Create, while one made straight
 * in the scene is destroyed. The stage serves the prefab text, the factory is built on the stage's
 * services and the pool on the factory, so they are set up in that order.
 */
#include "foundation/util/hide_object_by_animation.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_factory.hpp"
#include "foundation/factories/pool_object.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

brindle::AnimationEventDef event(const char* function) {
    brindle::AnimationEventDef e;
    e.function = function;
    return e;
}

TEST(HideObjectByAnimationTest, APooledObjectGoesBackToItsPoolAnyOtherIsDestroyed) {
    testing::Stage stage{{{"Prefabs/fx/Puff.json", R"({ "name": "Puff" })"}}};
    ObjectFactory objects{stage.Services()};
    PoolFactory pool{objects, stage.Events};

    brindle::GameObject* pooled = pool.Create(
        FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Puff").Kind("puff").AtPosition({}).Build());
    ASSERT_NE(pooled, nullptr);
    auto& hider = pooled->AddComponent<HideObjectByAnimation>();
    EXPECT_FALSE(hider.OnAnimationEvent(event("Blink"))) << "only its own event";
    EXPECT_TRUE(pooled->ActiveSelf());
    EXPECT_TRUE(hider.OnAnimationEvent(event("Hide")));
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_FALSE(pooled->IsDestroyed());
    // An equal description must give back the very same pointer; that, and not the inactive flag,
    // shows the object went back to the pool.
    EXPECT_EQ(
        pool.Create(
            FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Puff").Kind("puff").AtPosition({}).Build()),
        pooled);

    brindle::GameObject& plain = stage.Scene.CreateGameObject("Smoke");
    plain.AddComponent<HideObjectByAnimation>().Hide();
    EXPECT_TRUE(plain.IsDestroyed());
}

}  // namespace
}  // namespace brindlemark
