/*
 * Sets up a small battle world in which characters run on a real scene, physics and animators, so
 * tests can step it by hand and look at the outcome. A test makes characters or enemies, which are
 * injected with the stage's shared services, and then advances time with tick or seconds. Each
 * tick goes through the scene, whose clock the time service is built on, so behaviours and systems
 * move in the same fixed steps. The members depend on one another, so their order of declaration
 * matters.
 */
#pragma once

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/pathfinding/simple_path_finding.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/time_service.hpp"

#include <memory>
#include <string>

namespace brindlemark::testing {

/// A character's animator controller for tests: looping Idle, Walk and Ready; Attack (0.5 s), Damage (0.3 s),
/// Dead and SpecialSkill (0.5 s) played once; the box layer's Hide and Show (0.4 s each).
inline const char* const CHARACTER_CONTROLLER = R"({
  "parameters": [{"name": "State", "type": "int"}, {"name": "HideState", "type": "int"},
                 {"name": "WithBox", "type": "bool"}, {"name": "Special", "type": "int"}],
  "layers": [{"name": "Base", "default": "Idle",
    "states": [{"name": "Idle", "length": 1}, {"name": "Walk", "length": 0.5}, {"name": "Ready", "length": 1},
               {"name": "Attack", "length": 0.5, "loop": false}, {"name": "Damage", "length": 0.3, "loop": false},
               {"name": "Dead", "length": 0.5, "loop": false}, {"name": "SpecialSkill", "length": 0.5, "loop": false}],
    "transitions": [{"to": "Idle", "conditions": [["State", "==", 0]]},
                    {"to": "Walk", "conditions": [["State", "==", 1]]},
                    {"to": "Attack", "conditions": [["State", "==", 2]]},
                    {"to": "Dead", "conditions": [["State", "==", 3]]},
                    {"to": "Damage", "conditions": [["State", "==", 4]]},
                    {"to": "Ready", "conditions": [["State", "==", 8]]},
                    {"to": "SpecialSkill", "conditions": [["State", "==", 10]]}]},
   {"name": "Box", "default": "None",
    "states": [{"name": "None", "length": 1}, {"name": "Hide", "length": 0.4, "loop": false},
               {"name": "Show", "length": 0.4, "loop": false}],
    "transitions": [{"to": "Hide", "conditions": [["HideState", "==", 5]]},
                    {"to": "Show", "conditions": [["HideState", "==", 6]]},
                    {"to": "None", "conditions": [["HideState", "==", 0]]}]}]
})";

/// A scene with physics, animators and the battle's services, stepped one fixed step per frame (0.02 s).
class BattleStage {
public:
    // The test controller's lengths are whole multiples of this step: 0.5 s is 25 frames, 0.4 s is
    // 20 and 0.3 s is 15.
    static constexpr float FRAME = 0.02f;

    // Physics, the animator system and the time service take the scene, and the models take the
    // balance, so those two must be declared before the members built on them.
    BattleStage() : physics(scene), animators(scene, nullptr, nullptr), time(scene.GetTime()), models(balance) {
        // The generator is shared by the whole process, so it is seeded again for each stage;
        // otherwise draws made by an earlier test would change the outcome of this one.
        brindle::Random::Shared().Seed(17);
        controller = brindle::AnimatorController::FromJson(nlohmann::ordered_json::parse(CHARACTER_CONTROLLER),
                                                           "Animations/Test/Character");
    }
    // The body runs while the members still live. Both systems are declared after the scene and so
    // are destroyed before it, which is why they are taken out of it first.
    ~BattleStage() {
        scene.RemoveSystem(animators);
        scene.RemoveSystem(physics);
    }

    /// A character object (sprite, 20 x 40 trigger box standing on its position, kinematic body, animator) with
    /// its CharacterBehaviour injected but without a model.
    CharacterBehaviour& character(brindle::Vector3 position, const std::string& name = "Character") {
        brindle::GameObject& go = scene.CreateGameObject(name);
        go.SetLayer(8);
        go.GetTransform().SetPosition(position);
        go.AddComponent<brindle::SpriteRenderer>();
        auto& body = go.AddComponent<brindle::Rigidbody2D>();
        body.SetBodyType(brindle::RigidbodyType2D::Kinematic);
        auto& box = go.AddComponent<brindle::BoxCollider2D>();
        box.SetSize({20.0f, 40.0f});
        // With the pivot at the feet, the offset is half the height: a character at (100, 0) has a
        // box from x 90 to 110 and y 0 to 40.
        box.SetOffset({0.0f, 20.0f});
        box.SetTrigger(true);
        go.AddComponent<brindle::Animator>().SetController(controller);
        auto& character = go.AddComponent<CharacterBehaviour>();
        // The battle manager goes in as it is set at this moment, null by default, so a test that
        // needs one sets it before making characters.
        character.Inject(events, time, grid, models, battleManager, balance);
        return character;
    }

    /// An enemy of the given record, at position.
    CharacterBehaviour& enemy(EnemyModel model, brindle::Vector3 position = {}) {
        // The kind is read for the object's name before the next line moves the model away; a
        // record without a kind gives an object named "Enemy".
        CharacterBehaviour& c = character(position, model.Kind.empty() ? "Enemy" : model.Kind);
        c.SetModel(std::move(model));
        return c;
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(FRAME);
    }
    // Adding a half rounds to the nearest frame, as a bare cast would drop one whenever the float
    // quotient falls just short: 0.3 / 0.02 may come out slightly under 15 and still gives 15.
    // Times well below 0.01 s run no frame.
    void seconds(float s) { tick(static_cast<int>(s / FRAME + 0.5f)); }

    brindle::Scene scene;
    brindle::Physics2D physics;
    brindle::AnimatorSystem animators;
    TimeService time;
    EventService events;
    BalanceService balance;
    GameModelService models;
    SimplePathFinding grid;
    BattleManager* battleManager = nullptr;
    // Parsed once in the constructor and shared by the animators of all characters on the stage.
    std::shared_ptr<const brindle::AnimatorController> controller;
};

}  // namespace brindlemark::testing
