/*
 * Follows a projectile from its throw velocity through flight and hit to its return to the pool.
 * The first test checks the velocity calculation by itself; the others build a bullet with an
 * attached effect, call Initialize with a weapon and a target, and in most flight cases let the
 * stage run for some seconds. Flight tests switch gravity off, so that distance is simply speed
 * times time. The fixture counts damage events for characters and for the tower, and recognises a
 * returned projectile by its parent, the tagged pool container.
 */
#include "battle/armory/bullet_behaviour.hpp"

#include "battle/armory/particles_hide_script.hpp"
#include "engine/render/sprite_trail.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/factories/pool_object.hpp"
#include "tests/support/battle_stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brindlemark {
namespace {

// Downward acceleration in world units per second squared. It is negative because y points up, and
// the height check below adds it with that sign.
constexpr float G = -981.0f;

class BulletBehaviourTest : public ::testing::Test {
protected:
    BulletBehaviourTest() {
        brindle::GameObject& container = stage.scene.CreateGameObject("Pool");
        container.SetTag(PoolObject::POOL_CONTAINER_TAG);
        pool = &container;
        stage.events.Subscribe<CharacterDamageInflictedEvent>([this](const CharacterDamageInflictedEvent&) {
            ++hits;
            return true;
        });
        stage.events.Subscribe<TowerTakesDamageEvent>([this](const TowerTakesDamageEvent&) {
            ++towerHits;
            return true;
        });
    }

    // A projectile at position with a particle effect (carrying a "trailMarker") as its first child.
    BulletBehaviour& projectile(brindle::Vector3 position) {
        // The effect has to be the first child, since tests fetch it with GetChild(0). Inject is
        // done here, while Initialize is left to each test because weapon and target differ.
        brindle::GameObject& go = stage.scene.CreateGameObject("Bullet");
        go.SetLayer(9);
        go.GetTransform().SetPosition(position);
        go.AddComponent<brindle::SpriteRenderer>();
        go.AddComponent<brindle::Rigidbody2D>();
        auto& box = go.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({8.0f, 4.0f});
        box.SetTrigger(true);
        brindle::GameObject& effect = stage.scene.CreateGameObject("Effect", &go);
        effect.AddComponent<ParticlesHideScript>();
        stage.scene.CreateGameObject("trailMarker", &effect);
        auto& bullet = go.AddComponent<BulletBehaviour>();
        bullet.Inject(stage.events, stage.time, nullptr, nullptr);
        return bullet;
    }

    // Compares transform addresses, so a projectile under any other parent, or under none, does
    // not count as put away.
    bool putAway(const BulletBehaviour& bullet) const {
        return bullet.GetTransform().Parent() == &pool->GetTransform();
    }

    testing::BattleStage stage;
    brindle::GameObject* pool = nullptr;
    int hits = 0;
    int towerHits = 0;
};

TEST_F(BulletBehaviourTest, AParabolaReachesItsAimPointInTheFlightTimeOfItsDistance) {
    struct Case {
        float dx, dy, amplitude, flightTime;
    };
    // In the first case the time is that of a free fall over 40 units, sqrt(2 * 40 / 981), about
    // 0.29 s, which means no upward speed at all. In the two far cases it is amplitude / 150 times
    // sqrt(2 * |dx| / 981): for 400 units and amplitude 200 that is 4/3 * 0.903, about 1.20 s.
    const Case cases[] = {
        {100.0f, -40.0f, 200.0f, std::sqrt(80.0f / 981.0f)},
        {400.0f, 0.0f, 200.0f, (4.0f / 3.0f) * std::sqrt(800.0f / 981.0f)},
        {-400.0f, 30.0f, 160.0f, (160.0f / 150.0f) * std::sqrt(800.0f / 981.0f)},
    };
    for (const Case& c : cases) {
        WeaponModel weapon;
        weapon.Amplitude = c.amplitude;
        const brindle::Vector3 v = BulletBehaviour::CalculateThrowForce({}, {c.dx, c.dy, 0.0f}, weapon, G);
        // Nothing accelerates the bullet sideways, so distance over horizontal speed is the flight
        // time. For the negative dx this also demands a negative v.x, or the time would come out
        // below zero.
        EXPECT_NEAR(c.dx / v.x, c.flightTime, 1e-4f) << c.dx;
        // Under gravity it is at the aim's height after that time.
        const float t = c.flightTime;
        EXPECT_NEAR(v.y * t + G * t * t / 2.0f, c.dy, 1e-2f) << c.dx;
    }
    WeaponModel direct;
    direct.OnlyDirectTrajectory = true;
    // The offset (300, 400) is 500 long, so its direction is (0.6, 0.8); at a speed of 700 that
    // gives (420, 560). Gravity is passed in, but a direct shot does not compensate for it.
    const brindle::Vector3 v = BulletBehaviour::CalculateThrowForce({}, {300.0f, 400.0f, 0.0f}, direct, G);
    EXPECT_NEAR(v.x, 420.0f, 1e-3f);
    EXPECT_NEAR(v.y, 560.0f, 1e-3f);
}

TEST_F(BulletBehaviourTest, TheBallistaArcsLowerOverLongDistances) {
    WeaponModel ballista;
    ballista.CollisionType = ECollisionType::BallistaArrow;
    ballista.Accuracy = 1.0f;
    // At 300 units the amplitude is 160 and at 200 units it is 180, so the limit lies somewhere
    // between. Both shots use the same weapon object, and the second must not inherit the first
    // one's amplitude.
    for (auto [distance, amplitude] : {std::pair{300.0f, 160.0f}, std::pair{200.0f, 180.0f}}) {
        brindle::GameObject& target = stage.scene.CreateGameObject("Target");
        target.GetTransform().SetPosition({1000.0f - distance, 156.0f, 0.0f});
        BulletBehaviour& bullet = projectile({1000.0f, 300.0f, 0.0f});
        bullet.Initialize(&ballista, target.GetRef());
        EXPECT_EQ(bullet.Weapon().Amplitude, amplitude) << distance;
        EXPECT_TRUE(bullet.WillHit());
    }
}

TEST_F(BulletBehaviourTest, AMortarShellStartsAboveAndAimsShortOfANearTarget) {
    WeaponModel mortar;
    mortar.CollisionType = ECollisionType::Explosion;
    mortar.Explodes = true;
    brindle::GameObject& target = stage.scene.CreateGameObject("Target");
    target.GetTransform().SetPosition({800.0f, 156.0f, 0.0f});
    BulletBehaviour& near = projectile({1000.0f, 300.0f, 0.0f});
    near.Initialize(&mortar, target.GetRef());
    // The shell was placed at (1000, 300) and Initialize moves it by 70 to the left and 70 up. Its
    // aim falls 20 short of the target: 800 - 20 = 780.
    EXPECT_EQ(near.GetTransform().Position().x, 930.0f);
    EXPECT_EQ(near.GetTransform().Position().y, 370.0f);
    EXPECT_EQ(near.DestinationPoint().x, 780.0f);

    BulletBehaviour& blind = projectile({1000.0f, 300.0f, 0.0f});
    // Without a target the shell aims at the ground below the x where it was placed, 1000, and not
    // below a shifted start.
    blind.Initialize(&mortar, nullptr);
    EXPECT_EQ(blind.DestinationPoint().x, 1000.0f);
    EXPECT_EQ(blind.DestinationPoint().y, BulletBehaviour::GROUND_AIM_Y);
}

TEST_F(BulletBehaviourTest, AProjectilePastItsAimPointIsPutAwayAndLetsItsEffectGo) {
    stage.physics.SetGravity({0.0f, 0.0f});
    WeaponModel rifle;
    rifle.CollisionType = ECollisionType::Bullet;
    rifle.OnlyDirectTrajectory = true;
    brindle::GameObject& target = stage.scene.CreateGameObject("Target");
    target.GetTransform().SetPosition({600.0f, 300.0f, 0.0f});
    BulletBehaviour& bullet = projectile({1000.0f, 300.0f, 0.0f});
    // Fetched before the flight, because the effect is no longer a child once the projectile has
    // been put away.
    brindle::Transform& effect = bullet.GetTransform().GetChild(0);
    bullet.Initialize(&rifle, target.GetRef());
    stage.seconds(0.5f);  // 350 units: not yet past
    EXPECT_FALSE(putAway(bullet));
    // At 700 units per second the bullet has now covered 490 units, past the 400 to its aim point.
    stage.seconds(0.2f);
    EXPECT_TRUE(putAway(bullet));
    // The effect is detached and keeps its trail marker for its next shot.
    EXPECT_EQ(effect.Parent(), nullptr);
    EXPECT_NE(effect.Find("trailMarker"), nullptr);
    EXPECT_GT(effect.GetGameObject().GetComponent<ParticlesHideScript>()->Timer(), 0.0f);
}

TEST_F(BulletBehaviourTest, AReusedProjectileStartsWithoutTheTrailOfItsLastFlight) {
    stage.physics.SetGravity({0.0f, 0.0f});
    WeaponModel rifle;
    rifle.CollisionType = ECollisionType::Bullet;
    rifle.OnlyDirectTrajectory = true;
    brindle::GameObject& target = stage.scene.CreateGameObject("Target");
    target.GetTransform().SetPosition({600.0f, 300.0f, 0.0f});
    BulletBehaviour& bullet = projectile({1000.0f, 300.0f, 0.0f});
    brindle::GameObject& effect = bullet.GetTransform().GetChild(0).GetGameObject();
    auto& trail = stage.scene.CreateGameObject("trail_RifleBullet_Fire", &effect).AddComponent<brindle::SpriteTrail>();
    bullet.Initialize(&rifle, target.GetRef());
    // After 0.2 s the bullet has flown 140 of 400 units, so it is still under way with its effect
    // attached. The assertion that follows makes sure there is a trail to clear.
    stage.seconds(0.2f);
    ASSERT_FALSE(trail.Points().empty());
    // Puts the bullet back at its start by hand, as a reuse would. Points left over from the first
    // flight would join the old path to the new one.
    bullet.GetTransform().SetPosition({1000.0f, 300.0f, 0.0f});
    bullet.Initialize(&rifle, target.GetRef());
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(BulletBehaviourTest, AnArrowHitsTheTowerOnceAndStillHitsTheNextCharacterOfItsTargetsTag) {
    stage.physics.SetGravity({0.0f, 0.0f});
    WeaponModel bow;
    bow.CollisionType = ECollisionType::Arrow;
    bow.Accuracy = 1.0f;
    bow.OnlyDirectTrajectory = true;
    bow.TowerDamage = 5;
    EnemyModel model;
    CharacterBehaviour& first = stage.enemy(model, {700.0f, 280.0f, 0.0f});
    CharacterBehaviour& second = stage.enemy(model, {695.0f, 280.0f, 0.0f});
    // Both enemies need the same tag, because the second can only be hit as a bearer of the tag of
    // the first. Initialize runs while the first still exists, so the tag can be read then.
    first.GetGameObject().SetTag("Enemy");
    second.GetGameObject().SetTag("Enemy");
    BulletBehaviour& bullet = projectile({1000.0f, 300.0f, 0.0f});
    bullet.Initialize(&bow, first.GetGameObject().GetRef());
    // The target dies before the arrow arrives and its body is gone: the arrow hits whoever bears the tag.
    first.GetGameObject().Destroy();
    // One second is 700 units of flight, far beyond the enemies some 300 away. The counts must
    // still be exactly one each, so neither the character nor the tower may be struck again on
    // later frames.
    stage.seconds(1.0f);
    EXPECT_TRUE(bullet.HasHit());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(towerHits, 1);
}

}  // namespace
}  // namespace brindlemark
