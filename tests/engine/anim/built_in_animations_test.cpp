/*
 * Checks the animation assets in the source tree instead of test data. One test loads the
 * controllers and looks up each sprite they show; the other plays a demo prefab with physics and
 * animation together and judges it by its results. That demo goes from template to scene objects,
 * then through 150 ticks, while counters on the sectors and values sampled per tick collect what
 * is compared at the end.
 */
#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller_loader.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brindle {
namespace {

// Built on the first call and kept until the program ends, so both tests share one index and may
// hold references to it.
const AssetIndex& assets() {
    static const AssetIndex index(std::string(BRINDLEMARK_SOURCE_DIR) + "/assets");
    return index;
}

TEST(BuiltInAnimationsTest, EveryControllerReadsAndShowsOnlySpritesThatExist) {
    const TextResources resources(assets());
    AnimatorControllerLoader loader(resources);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(loader.ValidateAll(), std::vector<std::string>{});
    const SpriteLibrary sprites(assets());
    for (const std::string& key : assets().KeysUnder("animations/")) {
        if (!assets().Contains(key, {".json"})) continue;  // notes for authors
        const auto controller = loader.Load(key);
        ASSERT_NE(controller, nullptr) << key;
        for (const std::string& sprite : controller->SpriteNames())
            EXPECT_TRUE(sprites.Contains(sprite)) << key << " shows the missing sprite " << sprite;
    }
}

// Counts objects on layer 8 that enter and leave the trigger it sits on; other layers are ignored.
class Occupancy final : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.GetGameObject().Layer() == 8) ++enters;
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.GetGameObject().Layer() == 8) ++exits;
    }
    int enters = 0;
    int exits = 0;
};

// The simulation demo: walkers cross the sectors, arrows fly in arcs, walk cycles and sector marks animate.
TEST(BuiltInAnimationsTest, SimulationDemoWalksShootsAndAnimates) {
    Log::SetConsoleEnabled(false);
    TypeRegistry registry;
    registerRenderTypes(registry);
    registerPhysicsTypes(registry);
    registerAnimTypes(registry);
    const TextResources resources(assets());
    // The lambda keeps a reference to resources, which therefore has to outlive the loader.
    TemplateLoader templates(registry, [&resources](std::string_view key) { return resources.ReadText(key); });
    std::string error;
    const auto prototype = templates.Load("Prefabs/Demo/SimulationDemo", &error);
    ASSERT_NE(prototype, nullptr) << error;

    SpriteLibrary sprites(assets());
    Scene scene;
    // Both systems are given the scene here and are removed at the end in reverse order, while the
    // scene still exists.
    Physics2D physics(scene);
    AnimatorSystem animation(scene, resources, &sprites);
    physics.IgnoreLayerCollision(8, 8, true);
    GameObject* root = templates.Instantiate(*prototype, scene);
    ASSERT_NE(root, nullptr);
    // The counters are added before the first tick, so no crossing is missed.
    std::vector<Occupancy*> sectors;
    for (Transform* child : root->GetTransform().Children())
        if (child->GetGameObject().Name().starts_with("Sector"))
            sectors.push_back(&child->GetGameObject().AddComponent<Occupancy>());
    ASSERT_EQ(sectors.size(), 3u);

    Transform* goblin = root->GetTransform().Find("Goblin1");
    Transform* arrow = root->GetTransform().Find("Arrow1");
    ASSERT_TRUE(goblin && arrow);
    Animator& walk = *goblin->Find("Body")->GetGameObject().GetComponent<Animator>();
    ASSERT_TRUE(walk.HasController());
    std::set<std::string> frames;
    float highest = arrow->Position().y;
    // 150 frames of 0.02 s are 3 s. The set keeps each sprite key once, so the later comparison
    // needs both walk frames to appear and no other.
    for (int frame = 0; frame < 150; ++frame) {
        scene.Tick(0.02f);
        frames.insert(goblin->Find("Body")->GetGameObject().GetComponent<SpriteRenderer>()->SpriteKey());
        highest = std::max(highest, arrow->Position().y);
    }
    int enters = 0, exits = 0;
    for (Occupancy* s : sectors) {
        enters += s->enters;
        exits += s->exits;
    }
    EXPECT_GE(enters, 6);
    EXPECT_GE(exits, 3);
    // The bound is -430 + 159.5 = -270.5. The full 3 s would give -265, so 0.1 s of walking is
    // left as slack.
    EXPECT_GT(goblin->Position().x, -430.0f + 55.0f * 2.9f);  // 3 s at 55 units per second
    EXPECT_EQ(frames, (std::set<std::string>{"Sprites/Demo/Goblin", "Sprites/Demo/GoblinStep"}));
    EXPECT_GT(highest, 150.0f);  // it rose in an arc before falling
    // Together with the peak kept over the whole run, this final height shows that the arrow went
    // up and came down again.
    EXPECT_LT(arrow->Position().y, -150.0f);
    scene.RemoveSystem(animation);
    scene.RemoveSystem(physics);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace brindle
