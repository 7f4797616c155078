#pragma once

#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Camera;
class Canvas;
class Container;
class RectTransform;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class CameraZonesBehaviour;
class RemindersBehaviour;
class UIMissionsManager;
class DamageNumbersCanvas;
class LoadingSplashBehaviour;

/// The game scene's installer: registers every scene reference and every service of the game with the container,
/// in one fixed order, when the scene starts. The switches of the scene's GameManager choose bindings; a scene
/// without one is an error in the log and installs with every switch at its default.
class MainInstaller : public brindle::Component, public brindle::IInstaller {
public:
    // Scene references, set in the scene; one that is not set is an error in the log and stays unbound.
    /// The main camera (CameraService).
    brindle::Ref<brindle::Camera> MainCamera;
    /// The default UI canvas (UiFactory parents screens and widgets to it).
    brindle::Ref<brindle::Canvas> DefaultCanvas;
    /// The world-space canvas that holds the floating damage numbers (DamageNumbersManager).
    brindle::Ref<brindlemark::DamageNumbersCanvas> DamageNumbersCanvas;
    /// The rectangle that marks the world area the camera may show (CameraService).
    brindle::Ref<brindle::RectTransform> CameraVisibleRect;
    /// The camera zones (CameraService).
    brindle::Ref<brindlemark::CameraZonesBehaviour> CameraZones;
    /// The missions map (also the start-up's missions preloader).
    brindle::Ref<brindlemark::UIMissionsManager> MissionsManager;
    /// The analytics adapter (everything that reports analytics events).
    brindle::Ref<brindlemark::AnalyticsAdapter> AnalyticsAdapter;
    /// The town's reminder badges (the cards ask it what the player has seen).
    brindle::Ref<brindlemark::RemindersBehaviour> Reminders;
    /// The network-wait overlay (the retrying backend client).
    brindle::Ref<brindlemark::LoadingSplashBehaviour> LoadingSplash;

    /// Development builds: the command-line flag that switches the autobattle on (as the GameManager's Autobattle).
    static constexpr const char* AUTOBATTLE_FLAG = "autobattle";

    /// Makes the bindings. Called once, while the scene's objects are still under construction.
    void InstallBindings(brindle::Container& container) override;

private:
    /// Binds a scene reference as an instance, or logs that the scene does not set it.
    template <typename T>
    void bindReference(brindle::Container& container, const brindle::Ref<T>& reference, const char* field) const;
};

}  // namespace brindlemark
