/*
 * Tells the type registry which two components the composition root adds and which of their
 * members can be set by name. Each Register call names the type and chains one Field call per
 * member, pairing a text name with a member pointer. The text is separate from the C++ name, so
 * renaming a member does not change the name it is registered under.
 */
#include "game/game_types.hpp"

#include "battle/effects/damage_numbers_canvas.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "game/game_manager.hpp"
#include "game/main_installer.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "ui/missions/ui_missions_manager.hpp"
#include "ui/town/reminders_behaviour.hpp"

namespace brindlemark {

void registerGameTypes(brindle::TypeRegistry& registry) {
    // GameManager declares none of these members itself; they are inherited from GameSwitches.
    registry.Register<GameManager>("GameManager")
        .Field("DebugMode", &GameManager::DebugMode)
        .Field("FreshPlayer", &GameManager::FreshPlayer)
        .Field("RequestsLogs", &GameManager::RequestsLogs)
        .Field("ShowTutorial", &GameManager::ShowTutorial)
        .Field("BattleHints", &GameManager::BattleHints)
        .Field("Autobattle", &GameManager::Autobattle)
        .Field("TestMission", &GameManager::TestMission);
    // These are the nine references that InstallBindings binds, and it logs an error for each one
    // left unset.
    registry.Register<MainInstaller>("MainInstaller")
        .Field("MainCamera", &MainInstaller::MainCamera)
        .Field("DefaultCanvas", &MainInstaller::DefaultCanvas)
        .Field("DamageNumbersCanvas", &MainInstaller::DamageNumbersCanvas)
        .Field("CameraVisibleRect", &MainInstaller::CameraVisibleRect)
        .Field("CameraZones", &MainInstaller::CameraZones)
        .Field("MissionsManager", &MainInstaller::MissionsManager)
        .Field("AnalyticsAdapter", &MainInstaller::AnalyticsAdapter)
        .Field("LoadingSplash", &MainInstaller::LoadingSplash)
        .Field("Reminders", &MainInstaller::Reminders);
}

}  // namespace brindlemark
