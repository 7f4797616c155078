/*
 * Provides the scene, services and templates that walkers and town objects need, so that town
 * tests run without a real map. TownStage puts its built-in files together with those of the test,
 * registers the component types, binds time, paths and the factory in the container and then
 * builds it. Tests create objects through the factory or the scene and move everything on with
 * tick(). Paths come from StraightPaths, which makes the route and end point of a walk easy to
 * predict.
 */
#pragma once

#include "battle/pathfinding/i_path.hpp"
#include "battle/pathfinding/walking_path.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/time_service.hpp"
#include "progression/progression_types.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brindlemark::testing {

/// A flat town for walkers: every path is one straight walk along y = 0 (none to places right of x = 10000).
class StraightPaths : public IPath {
public:
    std::optional<WalkingPath> BuildPath(brindle::Vector3 from, brindle::Vector3 to) const override {
        // Counts requests, including those that get no path. It is mutable because BuildPath is
        // const.
        ++Asked;
        // The comparison is strict, so a target at exactly 10000 still gets a path.
        if (to.x > 10000.0f) return std::nullopt;
        Waypoint start;
        // Waypoints are cells 52 units wide, with the fraction cut off, while the path's final
        // point keeps the exact x. A walk from 0 to 300 goes from cell 0 to cell 5 (300 / 52 =
        // 5.77) and ends at 300. The target's y and z are replaced by 0.
        start.Coordinates = {static_cast<int>(from.x / 52), 0};
        Waypoint end;
        end.Coordinates = {static_cast<int>(to.x / 52), 0};
        return WalkingPath({start, end}, {to.x, 0, 0});
    }
    mutable int Asked = 0;
};

// Loops of half a second: "Idle" and "Special" followed by 1 or 2, chosen by "Special", and a walk.
constexpr const char* WALKER_CONTROLLER = R"({
  "parameters": [{"name": "State", "type": "int"}, {"name": "Special", "type": "int"}],
  "layers": [{"name": "Base", "default": "Idle1",
    "states": [{"name": "Idle1", "length": 0.5}, {"name": "Idle2", "length": 0.5}, {"name": "Walk", "length": 0.5},
               {"name": "Special1", "length": 0.5}, {"name": "Special2", "length": 0.5}],
    "transitions": [{"to": "Idle1", "conditions": [["State", "==", 0], ["Special", "==", 0]]},
                    {"to": "Idle2", "conditions": [["State", "==", 0], ["Special", "==", 1]]},
                    {"to": "Walk", "conditions": [["State", "==", 1]]},
                    {"to": "Special1", "conditions": [["State", "==", 9], ["Special", "==", 0]]},
                    {"to": "Special2", "conditions": [["State", "==", 9], ["Special", "==", 1]]}]}]
})";

/// A scene with animators and the walkers' services; one fixed step per frame (0.02 s). Templates: the walker
/// "Prefabs/town/walker" and the objects "Prefabs/town/flag" (with its action) and "Prefabs/town/well".
class TownStage {
public:
    // A half-second clip therefore lasts 25 frames, which is the scale to use when choosing tick
    // counts.
    static constexpr float FRAME = 0.02f;

    // `stage` is the first member because the texts, animators, time and factory are all
    // constructed from it. Reordering the members would hand them a stage that does not exist yet.
    explicit TownStage(std::vector<Stage::File> extra = {})
        : stage(files(std::move(extra)),
                [](brindle::TypeRegistry& r) {
                    brindle::registerAnimTypes(r);
                    registerProgressionTypes(r);
                }),
          texts(stage.Assets()),
          animators(stage.Scene, texts, nullptr),
          time(stage.Scene.GetTime()),
          factory(stage.Services()) {
        stage.Container.BindInstance<ITimeService>(time);
        stage.Container.BindInstance<IPath>(paths);
        stage.Container.BindInstance(factory);
        // Build follows the bindings, so the container already knows the time, paths and factory
        // when a test makes its first object.
        stage.Container.Build();
    }
    // Members are destroyed in reverse order, so the animators go before the stage and its scene.
    // Removing the system first keeps the scene from holding one that no longer exists.
    ~TownStage() { stage.Scene.RemoveSystem(animators); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) stage.Scene.Tick(FRAME);
    }

    Stage stage;
    brindle::TextResources texts;
    brindle::AnimatorSystem animators;
    TimeService time;
    StraightPaths paths;
    ObjectFactory factory;

private:
    // Static because it runs in the initializer of `stage`, before any member is ready for use.
    static std::vector<Stage::File> files(std::vector<Stage::File> extra) {
        std::vector<Stage::File> all = {
            {"Animations/Walker.json", WALKER_CONTROLLER},
            {"Animations/Flag.json", R"({"layers": [{"name": "Base", "default": "Idle", "states": [
                {"name": "Idle", "length": 1}, {"name": "Action", "length": 0.5, "loop": false}]}]})"},
            {"Prefabs/town/walker.json", R"({"name": "walker", "components": [{"type": "SpriteRenderer"},
                {"type": "Animator", "controller": "Animations/Walker"},
                {"type": "TownCharacterBehaviour"}]})"},
            {"Prefabs/town/flag.json", R"({"name": "flag", "components": [
                {"type": "Animator", "controller": "Animations/Flag"}, {"type": "TownObjectsAnimation"}]})"},
        };
        // The test's files follow the built-in ones, so a test lists only what it adds.
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
};

}  // namespace brindlemark::testing
