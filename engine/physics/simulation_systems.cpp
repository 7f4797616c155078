/*
 * Registers the physics and animation types at once, but hands the application a factory for each
 * system, which builds it from the Application passed in and so captures nothing.
 */
#include "engine/physics/simulation_systems.hpp"

#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/app/application.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"

#include <memory>

namespace brindle {

void addSimulationSystems(Application& app) {
    registerPhysicsTypes(app.Types());
    registerAnimTypes(app.Types());
    app.AddSystem([](Application& a) { return std::make_unique<Physics2D>(a.GetScene()); });
    app.AddSystem(
        [](Application& a) { return std::make_unique<AnimatorSystem>(a.GetScene(), a.Resources(), &a.Sprites()); });
}

}  // namespace brindle
