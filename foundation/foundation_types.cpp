#include "foundation/foundation_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/main_installer.hpp"

namespace brindlemark {

void registerFoundationTypes(brindle::TypeRegistry& registry) {
    registry.Register<GameManager>("GameManager")
        .Field("DebugMode", &GameManager::DebugMode)
        .Field("FreshPlayer", &GameManager::FreshPlayer)
        .Field("RequestsLogs", &GameManager::RequestsLogs)
        .Field("ShowTutorial", &GameManager::ShowTutorial)
        .Field("BattleHints", &GameManager::BattleHints)
        .Field("Autobattle", &GameManager::Autobattle)
        .Field("TestMission", &GameManager::TestMission);
    registry.Register<MainInstaller>("MainInstaller");
}

}  // namespace brindlemark
