#pragma once

namespace brindle {

class Application;

/// Gives an application its simulation: registers the physics and animation component types for templates and
/// adds a Physics2D and an AnimatorSystem (controllers from the application's resources, frames from its sprite
/// library) to its scene when it sets up. Call once, before Application::Run. The layer matrix is the game's to
/// set (Physics2D::Of(scene)->IgnoreLayerCollision).
void addSimulationSystems(Application& app);

}  // namespace brindle
