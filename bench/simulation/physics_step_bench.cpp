// One fixed step of a full battle field: 300 walking characters (dynamic bodies with gravity scale 0 that their
// own code moves in the physics step), 6 sector triggers and 200 projectiles in flight under gravity, with the
// trigger handlers of the sectors counting who is inside. Target: at most 0.5 ms per step in a release build.
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace brindle;

constexpr int CHARACTER_LAYER = 8;
constexpr int PROJECTILE_LAYER = 9;
constexpr float SECTOR_WIDTH = 200.0f;
constexpr float FIELD_LEFT = -6.0f * SECTOR_WIDTH;

class SectorCount final : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++inside; }
    void OnTriggerExit2D(Collider2D&) override { --inside; }
    int inside = 0;
};

struct Field {
    Scene scene;
    Physics2D physics{scene};
    std::vector<Transform*> walkers;
    std::vector<float> speeds;
    std::vector<Rigidbody2D*> shots;
    Random random{7};

    Field() {
        physics.IgnoreLayerCollision(CHARACTER_LAYER, CHARACTER_LAYER, true);
        physics.IgnoreLayerCollision(PROJECTILE_LAYER, PROJECTILE_LAYER, true);
        for (int i = 0; i < 6; ++i) {
            GameObject& sector = scene.CreateGameObject("Sector");
            sector.GetTransform().SetPosition(Vector2(FIELD_LEFT + (i + 0.5f) * SECTOR_WIDTH, 100.0f));
            auto& box = sector.AddComponent<BoxCollider2D>();
            box.SetSize({SECTOR_WIDTH, 200.0f});
            box.SetTrigger(true);
            sector.AddComponent<SectorCount>();
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& go = scene.CreateGameObject("Enemy");
            go.SetLayer(CHARACTER_LAYER);
            go.GetTransform().SetPosition(Vector2(random.Range(FIELD_LEFT, 0.0f), random.Range(20.0f, 180.0f)));
            auto& body = go.AddComponent<Rigidbody2D>();
            body.SetGravityScale(0.0f);
            go.AddComponent<BoxCollider2D>().SetSize({40.0f, 60.0f});
            walkers.push_back(&go.GetTransform());
            speeds.push_back(random.Range(20.0f, 60.0f) * (random.Chance(0.5f) ? 1.0f : -1.0f));
        }
        for (int i = 0; i < 200; ++i) {
            GameObject& go = scene.CreateGameObject("Arrow");
            go.SetLayer(PROJECTILE_LAYER);
            auto& body = go.AddComponent<Rigidbody2D>();
            body.SetMass(0.1f);
            auto& box = go.AddComponent<BoxCollider2D>();
            box.SetSize({30.0f, 6.0f});
            box.SetTrigger(true);
            shots.push_back(&body);
            launch(body);
        }
    }

    // A parabolic shot from the tower towards a random point of the field, as the weapon controller fires.
    void launch(Rigidbody2D& body) {
        const Vector2 from{200.0f, random.Range(150.0f, 500.0f)};
        const Vector2 aim{random.Range(FIELD_LEFT, -100.0f), random.Range(20.0f, 180.0f)};
        body.SetPosition(from);
        body.SetVelocity({});
        const float g = physics.Gravity().y * body.GravityScale();
        const float time = (200.0f / 150.0f) * std::sqrt(2.0f * std::abs((aim.x - from.x) / g));
        const Vector2 v{(aim.x - from.x) / time, ((aim.y - from.y) - g * time * time / 2.0f) / time};
        body.AddImpulse(v * body.Mass());
    }

    void step() {
        // What the characters' physics-step calls do: walk, turning at the field's ends.
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3 p = walkers[i]->Position();
            p.x += speeds[i] * Time::FIXED_DELTA_TIME;
            if (p.x < FIELD_LEFT || p.x > 0.0f) speeds[i] = -speeds[i];
            walkers[i]->SetPosition(p);
        }
        physics.FixedStep(scene, Time::FIXED_DELTA_TIME);
        for (Rigidbody2D* shot : shots)
            if (shot->Position().y < 0.0f) launch(*shot);
    }
};

void BM_PhysicsStepBattleField(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Field field;
    for (int i = 0; i < 50; ++i) field.step();  // into the steady state: shots spread over their flights
    for (auto _ : state) field.step();
    int inside = 0;
    for (SectorCount* s : field.scene.FindComponents<SectorCount>()) inside += s->inside;
    state.counters["inside"] = inside;
}
BENCHMARK(BM_PhysicsStepBattleField)->Unit(benchmark::kMicrosecond);

}  // namespace
