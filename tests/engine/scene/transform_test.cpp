/*
 * Checks how a Transform combines its local values with those of its parents, and how the tree
 * behaves when objects are moved, reordered or looked up by path. The fixture gives each test a
 * parent with one child. Refused moves are checked through the log as well as through the
 * unchanged tree.
 */
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brindle {
namespace {

// Allows a small difference, because rotation in floats does not give exact results.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = scene.CreateGameObject("Child", &parent);
};

TEST_F(TransformTest, WorldPlacementComposesScaleRotationAndOffset) {
    Transform& p = parent.GetTransform();
    p.SetLocalPosition({10, 20, 1});
    p.SetLocalRotation(90);
    p.SetLocalScale({2, 2, 1});
    Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 0, 0.5f});
    // The local (1, 0, 0.5) is scaled to (2, 0, 0.5), turned by 90 degrees to (0, 2, 0.5) and then
    // moved by (10, 20, 1), which gives (10, 22, 1.5). Another order of these steps would give
    // another place.
    expectNear(c.Position(), {10, 22, 1.5f});
    EXPECT_FLOAT_EQ(c.Rotation(), 90.0f);
    expectNear(c.LossyScale(), {2, 2, 1});

    // Setting a world position has to work back through the parent's offset, rotation and scale to
    // find the local one.
    c.SetPosition({0, 0, 0});
    expectNear(c.Position(), {0, 0, 0});
    expectNear(p.InverseTransformPoint(p.TransformPoint({3, -4, 2})), {3, -4, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject& other = scene.CreateGameObject("Other");
    other.GetTransform().SetLocalPosition({100, 0, 0});
    other.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({5, 5, 0});

    // To stay at (5, 5, 0) under a parent at x 100 with scale 2, the local position becomes ((5 -
    // 100) / 2, 5 / 2, 0) = (-47.5, 2.5, 0) and the scale 1 / 2.
    child.GetTransform().SetParent(&other.GetTransform(), true);
    expectNear(child.GetTransform().Position(), {5, 5, 0});
    expectNear(child.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);

    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalScale({1, 1, 1});
    // With false the local values are carried over as they are, so the position worked out by the
    // first move survives both later ones.
    child.GetTransform().SetParent(&other.GetTransform(), false);
    expectNear(child.GetTransform().LocalPosition(), {-47.5f, 2.5f, 0});
}

TEST_F(TransformTest, RefusesCyclesAndKeepsTheTree) {
    LogCapture log;
    // Either move would close a loop in the chain of parents, so both are refused and each is
    // logged.
    parent.GetTransform().SetParent(&child.GetTransform());
    parent.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(log.Count("cannot become a child"), 2);
}

TEST_F(TransformTest, ChildrenKeepOrderAndFindByPath) {
    GameObject& second = scene.CreateGameObject("Second", &parent);
    GameObject& weapon = scene.CreateGameObject("Weapon", &child);
    Transform& p = parent.GetTransform();
    // New children go to the end: Child has index 0 and Second 1.
    EXPECT_EQ(second.GetTransform().SiblingIndex(), 1);
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&p.GetChild(0), &second.GetTransform());
    child.GetTransform().SetSiblingIndex(-3);  // clamped
    EXPECT_EQ(&p.GetChild(0), &child.GetTransform());

    struct Case {
        const char* path;
        GameObject* expected;
    };
    weapon.SetActive(false);  // inactive objects are found by path
    // An empty path means the transform itself, and an empty part, as in Child//Weapon, is
    // skipped. Weapon alone finds nothing, as a path starts at the direct children and does not
    // search deeper.
    const Case cases[] = {{"Child/Weapon", &weapon}, {"Child", &child},   {"", &parent},
                          {"Child/Nope", nullptr},   {"Weapon", nullptr}, {"Child//Weapon", &weapon}};
    for (const Case& c : cases) {
        Transform* found = p.Find(c.path);
        EXPECT_EQ(found ? &found->GetGameObject() : nullptr, c.expected) << c.path;
    }
    weapon.Destroy();
    // The destroyed object is no longer found, even before a Tick has removed it.
    EXPECT_EQ(p.Find("Child/Weapon"), nullptr);
}

}  // namespace
}  // namespace brindle
