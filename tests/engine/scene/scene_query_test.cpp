/*
 * Checks the scene's searches by name, tag and component type, and the walks up and down from one
 * object, against a small tree with an inactive branch. Searches skip inactive objects unless
 * their last argument asks for them. A separate test covers the range of layers.
 */
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

class IDamageable {
public:
    virtual ~IDamageable() = default;
};
class Health : public Component, public IDamageable {};
// Lets a search for Health or IDamageable prove that it also finds derived classes.
class BossHealth : public Health {};
class Marker : public Component {};

class SceneQueryTest : public ::testing::Test {
protected:
    SceneQueryTest() {
        root.AddComponent<Marker>();
        body.AddComponent<Health>();
        hiddenChild.AddComponent<BossHealth>();
        hidden.AddComponent<Marker>();
        // Also makes the child below it inactive in the hierarchy, although that child's own flag
        // stays on.
        hidden.SetActive(false);
        hidden.SetTag("Enemy");
        body.SetTag("Enemy");
    }
    // Must come before the references, which are initialised from it in the order of declaration.
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& body = scene.CreateGameObject("Body", &root);
    GameObject& hidden = scene.CreateGameObject("Hidden", &root);
    GameObject& hiddenChild = scene.CreateGameObject("Deep", &hidden);
};

TEST_F(SceneQueryTest, FindsByNameAndTagSkippingInactiveUnlessAsked) {
    EXPECT_EQ(scene.Find("Body"), &body);
    EXPECT_EQ(scene.Find("Deep"), nullptr);
    EXPECT_EQ(scene.Find("Deep", true), &hiddenChild);
    EXPECT_EQ(scene.FindAllWithTag("Enemy"), std::vector<GameObject*>{&body});
    // hidden was tagged first, yet body comes first, so the result does not follow the order of
    // tagging.
    EXPECT_EQ(scene.FindAllWithTag("Enemy", true), (std::vector<GameObject*>{&body, &hidden}));
    EXPECT_EQ(scene.FindWithTag("Nothing"), nullptr);
    body.Destroy();
    EXPECT_EQ(scene.Find("Body"), nullptr);
}

TEST_F(SceneQueryTest, ComponentsByClassBaseAndInterface) {
    // Only the Health on body is active; the BossHealth below the inactive object makes the
    // second.
    EXPECT_EQ(scene.FindComponents<IDamageable>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<IDamageable>(true).size(), 2u);
    EXPECT_EQ(scene.FindComponents<Health>(true).size(), 2u);
    EXPECT_EQ(scene.FindComponent<BossHealth>(), nullptr);
    EXPECT_NE(scene.FindComponent<BossHealth>(true), nullptr);

    EXPECT_EQ(root.GetComponent<Health>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), body.GetComponent<Health>());
    EXPECT_EQ(root.GetComponentsInChildren<Health>(true).size(), 2u);
    // The walk up passes the inactive Marker on hidden and ends at root, while the call with true
    // stops at the nearer one.
    EXPECT_EQ(hiddenChild.GetComponentInParent<Marker>(), root.GetComponent<Marker>()) << "inactive ones skipped";
    EXPECT_EQ(hiddenChild.GetComponentInParent<Marker>(true), hidden.GetComponent<Marker>());
    // The object's own components count too: Health on body and Marker on root.
    EXPECT_EQ(body.GetComponentsInParent<Component>().size(), 2u);
}

TEST(GameObjectTest, LayerStaysInRange) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("A");
    LogCapture log;
    go.SetLayer(31);
    // 31 is the highest layer. Both calls are refused and logged, and the value set before stays.
    go.SetLayer(32);
    go.SetLayer(-1);
    EXPECT_EQ(go.Layer(), 31);
    EXPECT_EQ(log.Count("outside 0-31"), 2);
}

}  // namespace
}  // namespace brindle
