// The physics and animation demo: goblins walk through three sector triggers (which blink and log who enters and
// leaves), arrows fly from the tower in arcs that reach their aim points, and the goblins' walk cycle and the
// sectors' blink are animator controllers. The scene is the template "Prefabs/Demo/SimulationDemo"; this
// program keeps it going (turns walkers at the field's ends, fires the arrows again) and takes the game's command
// line: `simulation_demo [--headless] [--frames N] [--fixed-dt S] [--screenshot FILE] [--seed N]`.
#include "engine/anim/animator.hpp"
#include "engine/app/application.hpp"
#include "engine/app/command_line.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/simulation_systems.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using namespace brindle;

constexpr int WALKER_LAYER = 8;
constexpr int ARROW_LAYER = 9;
constexpr float FIELD_LEFT = -450.0f;
constexpr float FIELD_RIGHT = 180.0f;
constexpr float GROUND_Y = -150.0f;
const Vector2 LAUNCH_POINT{380.0f, 40.0f};

// Blinks its sector and logs who comes and goes.
class SectorWatch final : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.GetGameObject().Layer() != WALKER_LAYER) return;
        ++inside;
        Log::Debug(GetGameObject().Name() + ": " + other.GetGameObject().Name() + " enters (" + std::to_string(inside) +
                   " inside)");
        if (Animator* animator = GetGameObject().GetComponent<Animator>()) animator->SetTrigger("Blink");
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.GetGameObject().Layer() != WALKER_LAYER) return;
        --inside;
        Log::Debug(GetGameObject().Name() + ": " + other.GetGameObject().Name() + " leaves (" + std::to_string(inside) +
                   " inside)");
    }

private:
    int inside = 0;
};

// Keeps the demo going: walkers turn at the ends of the field, arrows point along their flight and are fired
// again at a goblin once they reach the ground.
class DemoDirector final : public Component {
public:
    std::vector<Ref<Rigidbody2D>> walkers;
    std::vector<Ref<Rigidbody2D>> arrows;

protected:
    void Start() override {
        for (Ref<Rigidbody2D>& arrow : arrows) fire(*arrow);
    }

    void FixedUpdate() override {
        for (Ref<Rigidbody2D>& walker : walkers) {
            if (!walker) continue;
            const Vector2 v = walker->Velocity();
            const float x = walker->Position().x;
            if ((x > FIELD_RIGHT && v.x > 0.0f) || (x < FIELD_LEFT && v.x < 0.0f)) {
                walker->SetVelocity({-v.x, 0.0f});
                // Sprites face left; a mirrored one faces right.
                if (Transform* body = walker->GetTransform().Find("Body"))
                    if (auto* sprite = body->GetGameObject().GetComponent<SpriteRenderer>())
                        sprite->SetFlipX(-v.x > 0.0f);
            }
        }
        for (Ref<Rigidbody2D>& arrow : arrows) {
            if (!arrow) continue;
            const Vector2 v = arrow->Velocity();
            if (v.SqrMagnitude() > 0.0f)
                arrow->GetTransform().SetRotation(std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>);
            if (arrow->Position().y < GROUND_Y - 10.0f) fire(*arrow);
        }
    }

private:
    // A parabola from the launch point through a goblin's position, as the tower's weapons shoot.
    void fire(Rigidbody2D& arrow) {
        Random& random = Random::Shared();
        Vector2 aim{random.Range(FIELD_LEFT, FIELD_RIGHT), GROUND_Y + 18.0f};
        if (!walkers.empty()) {
            const Ref<Rigidbody2D>& target = walkers[random.ElementIndex(walkers)];
            if (target) aim.x = target->Position().x;
        }
        arrow.SetPosition(LAUNCH_POINT);
        arrow.SetVelocity({});
        const float g = Physics2D::Of(GetScene())->Gravity().y * arrow.GravityScale();
        const Vector2 d = aim - LAUNCH_POINT;
        const float time = std::abs(d.x) < 170.0f ? std::sqrt(2.0f * std::abs(d.y / g))
                                                  : (200.0f / 150.0f) * std::sqrt(2.0f * std::abs(d.x / g));
        arrow.AddImpulse(Vector2(d.x / time, (d.y - g * time * time / 2.0f) / time) * arrow.Mass());
    }
};

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine;
    const auto parsed = commandLine.Parse(argc, argv);
    if (parsed.ExitCode) {
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    Application app(parsed.Config, Application::ExecutableDir(argc > 0 ? argv[0] : "simulation_demo"));
    registerRenderTypes(app.Types());
    addSimulationSystems(app);
    app.SetSceneBuilder([](Application& a) -> std::vector<GameObject*> {
        Physics2D* physics = Physics2D::Of(a.GetScene());
        if (!physics) throw std::runtime_error("the scene has no physics");
        physics->IgnoreLayerCollision(WALKER_LAYER, WALKER_LAYER, true);
        physics->IgnoreLayerCollision(ARROW_LAYER, ARROW_LAYER, true);
        std::string error;
        const auto prototype = a.Templates().Load("Prefabs/Demo/SimulationDemo", &error);
        if (!prototype) throw std::runtime_error("the demo template did not load: " + error);
        GameObject* root = a.Templates().Instantiate(*prototype, a.GetScene());
        if (!root) throw std::runtime_error("the demo template could not be copied");
        auto& director = root->AddComponent<DemoDirector>();
        for (Transform* child : root->GetTransform().Children()) {
            GameObject& go = child->GetGameObject();
            auto* body = go.GetComponent<Rigidbody2D>();
            if (go.Name().starts_with("Sector")) go.AddComponent<SectorWatch>();
            if (body && go.Layer() == WALKER_LAYER) director.walkers.emplace_back(body);
            if (body && go.Layer() == ARROW_LAYER) director.arrows.emplace_back(body);
        }
        return {root};
    });
    return app.Run();
}
