/*
 * Exercises a pool placed in front of another factory: a request is answered with a hidden object
 * of the same kind if there is one, and otherwise with an object the inner factory builds. A
 * request travels from description to pool to inner factory to scene, and an object comes back to
 * its pool through Hide(). The fixture supplies the two prefab texts and the event service on
 * which battle changes are sent, and the tests read the outcome from object addresses, handles,
 * pool counts and log lines.
 */
#include "foundation/factories/pool_factory.hpp"

#include "engine/core/log.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/pool_object.hpp"
#include "tests/foundation/factories/probes.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using testing::ProjectileProbe;

constexpr const char* PUFF = R"({ "name": "Puff" })";
constexpr const char* BOLT = R"({ "name": "Bolt", "components": [ { "type": "ProjectileProbe" } ] })";

// Member order matters: objects is built from the stage's services and pool from both of them.
// Destruction runs in reverse, so the pool goes first, while the event service it listens to still
// exists.
class PoolFactoryTest : public ::testing::Test {
protected:
    // Each kind shares the Puff template, so only the kind string decides which pool answers a
    // request.
    static FactoryDescription puff(std::string kind = "puff", brindle::Vector3 at = {}) {
        return FactoryDescriptionBuilder::Object(EFactoryType::FX)
            .Template("Puff")
            .Kind(std::move(kind))
            .AtPosition(at)
            .Build();
    }

    // Sends the given state unchanged, so it also serves for Started, which must leave the pools
    // alone.
    void endBattle(EBattleState state) { stage.Events.SendMessage(BattleStateChangeEvent(state, {})); }

    testing::Stage stage{{{"Prefabs/fx/Puff.json", PUFF}, {"Prefabs/Bullets/Bolt.json", BOLT}},
                         testing::registerProbeTypes};
    ObjectFactory objects{stage.Services()};
    PoolFactory pool{objects, stage.Events};
};

TEST_F(PoolFactoryTest, HidingFreesAnObjectForTheNextRequestWhichComesBackActiveAndPlaced) {
    brindle::GameObject* first = pool.Create(puff());
    brindle::GameObject* second = pool.Create(puff());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);

    auto* pooled = first->GetComponent<PoolObject>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->Owner(), &pool);
    EXPECT_EQ(pooled->Kind(), "puff");

    // Hide() moves the object under the scene object carrying this tag, so the container has to
    // exist and be tagged before the call.
    brindle::GameObject& container = stage.Scene.CreateGameObject("Pool");
    container.SetTag(PoolObject::POOL_CONTAINER_TAG);
    pooled->Hide();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &container.GetTransform());

    // The position differs from the default used for the first request, so a reused object left at
    // its old place would be noticed.
    brindle::GameObject* reused = pool.Create(puff("puff", {9, 8, 0}));
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->ActiveSelf());
    EXPECT_EQ(reused->GetTransform().LocalPosition(), brindle::Vector3(9, 8, 0));
    // Reuse adds no entry: two objects were made, one was hidden and handed out again, and the
    // count is still 2.
    EXPECT_EQ(pool.FindPool("puff")->Count(), 2u);
}

TEST_F(PoolFactoryTest, AReusedObjectIsANewGenerationForHandles) {
    brindle::GameObject* object = pool.Create(puff());
    ASSERT_NE(object, nullptr);
    const brindle::Ref<brindle::GameObject> previousUser = object;
    const brindle::Ref<PoolObject> component = object->GetComponent<PoolObject>();
    component->Hide();
    EXPECT_TRUE(previousUser);  // still the same user's object while it rests in the pool

    brindle::GameObject* again = pool.Create(puff());
    ASSERT_EQ(again, object);
    // The address is the same, yet the old handle now reads as empty. It was still valid after
    // Hide(), so it is the reuse that starts a new generation, not the hiding.
    EXPECT_FALSE(previousUser);
    EXPECT_EQ(previousUser.Get(), nullptr);
    EXPECT_FALSE(previousUser == brindle::Ref<brindle::GameObject>(again));
    // The object's own parts keep their handles.
    EXPECT_TRUE(component);
    EXPECT_FALSE(again->IsDestroyed());
}

TEST_F(PoolFactoryTest, AFullPoolAnswersNoneAndOtherKindsAreUnaffected) {
    std::vector<brindle::GameObject*> made;
    // Nothing is hidden in between, so each request has to build a new object until the pool is
    // full.
    for (int i = 0; i < Pool::MAX_COUNT; ++i) made.push_back(pool.Create(puff()));
    EXPECT_EQ(std::set<brindle::GameObject*>(made.begin(), made.end()).size(), static_cast<size_t>(Pool::MAX_COUNT));
    // The set alone would let a single null pass as one more distinct element, so nulls are
    // counted separately.
    EXPECT_EQ(std::count(made.begin(), made.end(), nullptr), 0);

    // Taken before the refused request to show that a full pool builds nothing in the scene,
    // rather than building an object and giving it up.
    const size_t objects = stage.Scene.ObjectCount();
    EXPECT_EQ(pool.Create(puff()), nullptr);
    EXPECT_EQ(stage.Scene.ObjectCount(), objects);
    EXPECT_NE(pool.Create(puff("other")), nullptr);

    // The pool is still at its limit here; a hidden entry is enough to answer the request, and it
    // may sit anywhere in the pool.
    made[17]->GetComponent<PoolObject>()->Hide();
    EXPECT_EQ(pool.Create(puff()), made[17]);
}

TEST_F(PoolFactoryTest, EveryBattleEndDestroysThePoolsAndAStartDoesNot) {
    brindle::GameObject* kept = pool.Create(puff());
    endBattle(EBattleState::Started);
    EXPECT_FALSE(kept->IsDestroyed());

    for (EBattleState end : {EBattleState::Won, EBattleState::Lose, EBattleState::Leave}) {
        const brindle::Ref<brindle::GameObject> a = pool.Create(puff());
        const brindle::Ref<brindle::GameObject> b = pool.Create(puff("other"));
        endBattle(end);
        EXPECT_FALSE(a) << static_cast<int>(end);
        EXPECT_FALSE(b) << static_cast<int>(end);
        // The pool itself is gone, not just emptied, and the next request for the kind starts a
        // new one.
        EXPECT_EQ(pool.FindPool("puff"), nullptr);
        brindle::GameObject* fresh = pool.Create(puff());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(brindle::Ref<brindle::GameObject>(fresh), a);
        stage.Scene.FlushDestroyed();
    }
}

TEST_F(PoolFactoryTest, ObjectsDestroyedElsewhereAreDroppedWithOneErrorLine) {
    brindle::GameObject* a = pool.Create(puff());
    brindle::GameObject* b = pool.Create(puff());
    // Both objects are destroyed directly, without Hide(), so the pool still holds entries for
    // them.
    a->Destroy();
    b->Destroy();
    brindle::LogCapture log;
    ASSERT_NE(pool.Create(puff()), nullptr);
    EXPECT_EQ(log.Count("Don't exist GameObject for PoolObject"), 1);
    // The request dropped both dead entries and added its own object: 2 - 2 + 1 = 1. The error was
    // logged once for the two together.
    EXPECT_EQ(pool.FindPool("puff")->Count(), 1u);
}

TEST_F(PoolFactoryTest, HidingUnderAnUnknownKindOnlyMovesTheObject) {
    brindle::GameObject* object = pool.Create(puff());
    brindle::GameObject& container = stage.Scene.CreateGameObject("Pool");
    container.SetTag(PoolObject::POOL_CONTAINER_TAG);
    auto* pooled = object->GetComponent<PoolObject>();
    // The owner stays valid but has no pool for this kind. Hide() therefore still moves the object
    // to the container, while the object remains active.
    pooled->Initialize(&pool, "nobody");
    pooled->Hide();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Parent(), &container.GetTransform());
}

TEST_F(PoolFactoryTest, MissingTemplatesGiveNoneAndAGoneFactoryLeavesItsObjectsDetached) {
    brindle::LogCapture log;
    EXPECT_EQ(pool.Create(FactoryDescriptionBuilder::Object(EFactoryType::FX).Template("Gone").Kind("gone").Build()),
              nullptr);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Can't find prefab"));

    brindle::GameObject* object = nullptr;
    {
        // The inner scope ends the factory while its object lives on in the scene. The factory has
        // to clear the owner pointer as it goes, or Owner() would dangle.
        PoolFactory shortLived(objects, stage.Events);
        object = shortLived.Create(puff());
        ASSERT_NE(object, nullptr);
    }
    auto* pooled = object->GetComponent<PoolObject>();
    EXPECT_EQ(pooled->Owner(), nullptr);
    pooled->Hide();  // no owner to ask: nothing happens
    EXPECT_TRUE(object->ActiveSelf());
    endBattle(EBattleState::Won);  // the gone factory no longer listens
}

TEST_F(PoolFactoryTest, ReusedProjectilesAreInitialisedAgain) {
    BulletFactory bullets(stage.Services());
    PoolFactory projectiles(bullets, stage.Events);
    brindle::GameObject& enemy = stage.Scene.CreateGameObject("Enemy");
    // Only the weapon's kind varies. The description's kind stays Bolt, so both requests go to the
    // same pool and the second can reuse the first shot.
    const auto bolt = [&](const char* weaponKind) {
        WeaponModel weapon;
        weapon.Kind = weaponKind;
        return FactoryDescriptionBuilder::Object(EFactoryType::Bullet)
            .Kind("Bolt")
            .Model(weapon)
            .Target(&enemy)
            .AtPosition({5, 5, 0})
            .Build();
    };
    brindle::GameObject* shot = projectiles.Create(bolt("ballista-1"));
    ASSERT_NE(shot, nullptr);
    auto* projectile = shot->GetComponent<ProjectileProbe>();
    EXPECT_EQ(shot->GetComponents<PoolObject>().size(), 1u);  // the template's own pool component is used
    EXPECT_EQ(projectile->Owner(), &projectiles);
    projectile->Hide();
    ASSERT_EQ(projectiles.Create(bolt("ballista-2")), shot);
    // One initialisation per Create() call, 1 + 1 = 2, so a reused shot carries the second weapon
    // and not the first.
    EXPECT_EQ(projectile->initializations, 2);
    EXPECT_EQ(projectile->weaponKind, "ballista-2");
}

}  // namespace
}  // namespace brindlemark
