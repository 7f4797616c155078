/*
 * Opens a screen and a pooled object from the game's real assets and checks that neither leaves an
 * error or warning in the log. The screen goes through the stack, which stops game time while it
 * is open, and the object goes through the pool, which must hand the same one out again.
 */
#include "engine/core/log.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_factory.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// The plain test screen and test object of the game's assets open through the screen stack and the pools.
TEST(TestTemplatesTest, TheTestScreenAndTheTestObjectOfTheGameOpen) {
    // Made before the stage so that messages from loading the assets are captured too.
    brindle::LogCapture log;
    auto stage = testing::Stage::WithGameAssets();
    TimeService time(stage->Scene.GetTime());
    UiFactory screens(stage->Services());
    UiService stack(stage->Events, time, screens, &stage->Camera);

    brindle::GameObject* screen = stack.AddToBackstack("Test\\TestScreen", 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetComponent<BackstackHandlerBehaviour>(), nullptr);
    // Looks for a child of the prefab, which shows that its hierarchy was built and not just the
    // root.
    EXPECT_NE(screen->GetTransform().Find("Panel"), nullptr);
    EXPECT_EQ(stack.Level(), 1);
    EXPECT_FALSE(time.Active());
    stack.PopBackstack();
    EXPECT_TRUE(time.Active());

    ObjectFactory objects(stage->Services());
    PoolFactory pool(objects, stage->Events);
    const FactoryDescription description = FactoryDescriptionBuilder::Object(EFactoryType::FX)
                                               .Template("Test/TestObject")
                                               .Kind("TestObject")
                                               .AtPosition({10, 20, 0})
                                               .Build();
    brindle::GameObject* object = pool.Create(description);
    ASSERT_NE(object, nullptr);
    // Hiding is what gives the object back to the pool, so the second Create with the same
    // description returns the same pointer instead of a new object.
    object->GetComponent<PoolObject>()->Hide();
    EXPECT_EQ(pool.Create(description), object);
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Warning, ""));
}

}  // namespace
}  // namespace brindlemark
