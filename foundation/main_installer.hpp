#pragma once

#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"

namespace brindle {
class Container;
}

namespace brindlemark {

class GameManager;

/// The game scene's installer: registers every scene reference and every service of the game with the container,
/// in one fixed order, when the scene starts. Reads DebugMode and Autobattle from the scene's GameManager; a scene
/// without one is an error in the log and installs with every switch at its default.
class MainInstaller : public brindle::Component, public brindle::IInstaller {
public:
    /// Makes the bindings. Called once, while the scene's objects are still under construction.
    void InstallBindings(brindle::Container& container) override;

private:
    /// The GameManager on the scene object named "GameManager", searched through the scene's object trees (also
    /// those still under construction), or nullptr.
    GameManager* getGameManager() const;
};

}  // namespace brindlemark
