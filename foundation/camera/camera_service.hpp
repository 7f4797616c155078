#pragma once

#include "engine/core/vector3.hpp"
#include "engine/di/i_tickable.hpp"
#include "engine/render/texture.hpp"
#include "foundation/models/enums/e_camera_zone_type.hpp"
#include "foundation/models/enums/e_tutorial_trigger.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Camera;
class Container;
class RectTransform;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class CameraZonesBehaviour;
class EventService;
class ITimeService;
class SubscriptionHolder;

/// Owns the one orthographic camera that shows the long world (battle ground, tower, town). Fixes the zoom range
/// from the screen's proportions, snaps every zoom so that one world unit covers a whole number of screen points
/// (switching sprite filtering to bilinear only when it cannot), glides the camera towards the asked position and
/// zoom, keeps it inside the current camera zone (clamped in the town, free in battle) and on the zones' rail,
/// publishes CameraMovedEvent when it moves and a tutorial trigger when it comes to rest after a zone change.
///
/// A container singleton ticked once per frame; it moves and publishes only while game time runs. Positions are in
/// world units, sizes are orthographic half heights in world units. Main thread only.
class CameraService : public brindle::ITickable {
public:
    /// Glide factor towards the target per 1/60 s of game time.
    static constexpr float MOVING_SPEED = 0.2f;
    /// How far a drag may pull the camera past the zone's edge, in world units.
    static constexpr float RECT_OFFSET_X = 80.0f;
    static constexpr float RECT_OFFSET_Y = 40.0f;
    static constexpr float DESIGNED_PROPORTIONS = 16.0f / 9.0f;
    static constexpr float DESIGNED_HALF_HEIGHT = 540.0f;
    /// The rate at which the glide factor is defined, in steps per second.
    static constexpr float GLIDE_RATE = 60.0f;
    /// Movement below which the camera counts as resting, in world units.
    static constexpr float MOVE_EVENT_DISTANCE = 0.2f;

    /// All must outlive the service. The camera's screen size must be set (the factory takes it from the renderer).
    CameraService(brindle::Camera& camera, brindle::RectTransform& cameraVisibleRect, EventService& eventService,
                  ITimeService& timeService, CameraZonesBehaviour& cameraZones);
    ~CameraService() override;
    CameraService(const CameraService&) = delete;
    CameraService& operator=(const CameraService&) = delete;

    /// Container factory: the bound Camera (the main camera), RectTransform (the camera visible rectangle),
    /// EventService, ITimeService and CameraZonesBehaviour; the camera's screen size from the IRenderer when bound;
    /// in development builds the start zone from the command line's "camera-zone" (START_ZONE_FLAG).
    static constexpr const char* START_ZONE_FLAG = "camera-zone";
    static std::unique_ptr<CameraService> Create(brindle::Container& container);

    /// A drag is in progress (set by the input controller): the limits widen by RECT_OFFSET_X / RECT_OFFSET_Y.
    bool PhaseMoving = false;
    /// x shift of the enemies' spawn point for screens wider than 16:9 (0 or negative), in world units.
    float SpawnMarkerShift = 0.0f;

    /// The zoom the camera glides to.
    float CurrentOrthographicSize() const { return _desiredOrthographicSize; }
    /// Asks for a zoom: clamped to the range, snapped to a whole number of screen points per unit, capped by the
    /// visible rectangle (sprites switch to bilinear filtering while capped).
    void SetCurrentOrthographicSize(float size);
    /// The camera's present orthographic size; setting it changes the camera at once.
    float DesiredOrthographicSize() const;
    void SetDesiredOrthographicSize(float size);

    /// The camera's present position.
    brindle::Vector3 CurrentPosition() const;
    /// Puts the camera at once at the position clamped to the zone's limits (z kept); it becomes the target too.
    void SetCurrentPosition(brindle::Vector3 position);
    /// Where the camera glides to.
    brindle::Vector3 DesiredPosition() const { return _desiredPosition; }
    /// Asks for a position: in the town clamped into the limits at its x and rounded to whole units; in battle
    /// taken as it is. The target's z never changes.
    void SetDesiredPosition(brindle::Vector3 position);

    float MinOrthographicSize() const { return _minOrthographicSize; }
    float MaxOrthographicSize() const { return _maxOrthographicSize; }
    /// Pan and zoom by touch allowed (true at creation; only in the town after a zone change).
    bool EnablePtz() const { return _enablePtz; }
    void SetEnablePtz(bool value) { _enablePtz = value; }
    /// Present sprite filtering (Point at creation); new sprites should take it.
    brindle::FilterMode FilterMode() const { return _filterMode; }

    /// Moves to the town zone.
    void GoToTown();
    /// The zone the first tick moves to (the town unless set; development builds can start in battle to look
    /// at it: --camera-zone battle).
    void SetStartZone(ECameraZoneType zone) { _startZone = zone; }
    /// Once per frame: the glide, the limits, the move event and the pending tutorial trigger.
    void Tick() override;

private:
    struct Limits {
        float xMin = 0.0f;
        float xMax = 0.0f;
        float yMin = 0.0f;
        float yMax = 0.0f;
    };

    void configure();
    void setCameraZone(ECameraZoneType zone);
    void updateCameraLimits();
    Limits getActualCameraLimits(float x);
    void applyFilter(bool useBilinear);
    float proportions() const;
    bool handleBattleStateChange(const BattleStateChangeEvent& e);

    brindle::FilterMode _filterMode = brindle::FilterMode::Point;
    Limits _cameraLimits;
    brindle::Vector3 _desiredPosition;
    int _desiredScale = 0;
    float _desiredOrthographicSize = 0.0f;
    brindle::Vector3 _lastMoveEventPosition;
    bool _firstInit = false;
    ECameraZoneType _startZone = ECameraZoneType::Town;
    std::optional<bool> _useBilinear;
    bool _useLimits = true;
    ETutorialTrigger _sendTutorialTriggerAfterStopping = ETutorialTrigger::None;
    brindle::Camera& _camera;
    brindle::RectTransform& _cameraVisibleRect;
    EventService& _eventService;
    ITimeService& _timeService;
    CameraZonesBehaviour& _cameraZonesBehaviour;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    bool _enablePtz = true;
    float _minOrthographicSize = 0.0f;
    float _maxOrthographicSize = 0.0f;
};

}  // namespace brindlemark
