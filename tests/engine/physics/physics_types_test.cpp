/*
 * Reads a JSON template through the type registry and checks that its fields reach the physics
 * components. registerPhysicsTypes fills the registry before Parse uses it. Parse yields a
 * prototype, and each Instantiate builds a separate object in the scene whose colliders enter the
 * physics world without further calls. A template with an unknown enum value gives a null
 * prototype and an error text.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/assets/template_loader.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(PhysicsTypesTest, TemplatesSetBodiesAndCollidersAndCopiesEnterTheWorldOnTheirOwn) {
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    // The callback finds nothing, so templates come from the text handed to Parse.
    TemplateLoader templates(registry, [](std::string_view) { return std::nullopt; });
    const auto prototype = templates.Parse("Prefabs/Test/Arrow", R"({"name": "Arrow", "layer": 9, "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.25, "gravityScale": 0, "freezeRotation": true,
         "velocity": [300, 0]},
        {"type": "BoxCollider2D", "size": [30, 6], "offset": [5, 0], "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 4}]})");
    ASSERT_NE(prototype, nullptr);

    Scene scene;
    Physics2D physics(scene);
    GameObject* a = templates.Instantiate(*prototype, scene);
    GameObject* b = templates.Instantiate(*prototype, scene);
    ASSERT_TRUE(a && b);
    // Keeps the two copies apart, so the point queries below can tell one from the other.
    b->GetTransform().SetPosition(Vector2(0.0f, 500.0f));
    const Rigidbody2D& body = *a->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body.BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body.Mass(), 0.25f);
    EXPECT_TRUE(body.FreezeRotation());
    const BoxCollider2D& box = *a->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box.Size(), Vector2(30.0f, 6.0f));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_TRUE(box.IsInWorld());
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    EXPECT_FLOAT_EQ(a->GetComponent<CircleCollider2D>()->Radius(), 4.0f);

    scene.Tick(0.02f);
    EXPECT_NEAR(a->GetTransform().Position().x, 6.0f, 1e-3f);  // kinematic at 300 units per second
    EXPECT_EQ(physics.OverlapPointAll({10.0f, 0.0f}, 1u << 9).size(), 1u);
    EXPECT_EQ(physics.OverlapPointAll({10.0f, 500.0f}, 1u << 9).size(), 1u);

    std::string error;
    EXPECT_EQ(templates.Parse("Prefabs/Test/Bad",
                              R"({"components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})", &error),
              nullptr);
    // The message has to name the bad field, so that whoever wrote the template can find it.
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}

}  // namespace
}  // namespace brindle
