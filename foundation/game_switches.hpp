#pragma once

#include "engine/scene/component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class Scene;
}

namespace brindlemark {

/// The build's switches, set in the scene on the object named OBJECT_NAME and only read at run time. The game
/// manager carries them; every layer reads them through this base, found by the object's name.
class GameSwitches : public brindle::Component {
public:
    /// The name of the scene object that carries the switches.
    static constexpr std::string_view OBJECT_NAME = "GameManager";

    /// Binds the offline backend client instead of the retrying one.
    bool DebugMode = false;
    /// After login: clears all device preferences and resets the player's server data.
    bool FreshPlayer = false;
    /// Logs every cloud call and sends the analytics event "Login".
    bool RequestsLogs = true;
    /// The tutorial may run.
    bool ShowTutorial = false;
    /// Idle hints in battle.
    bool BattleHints = true;
    /// The computer plays the battles.
    bool Autobattle = false;
    /// Mission ids that the missions request asks for instead of the player's; empty: none.
    std::vector<std::string> TestMission;

    /// The switches on the live scene object named OBJECT_NAME, or nullptr when there is none.
    static GameSwitches* FindInScene(const brindle::Scene& scene);
    /// The same, searched through every object tree of the scene, also those still under construction (while an
    /// installer runs), or nullptr.
    static GameSwitches* FindInTrees(const brindle::Scene& scene);
};

}  // namespace brindlemark
