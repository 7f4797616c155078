/*
 * Keeps two states apart: a target position and size, and the live camera that Tick moves towards
 * them. Zone changes, SetDesiredPosition and SetCurrentOrthographicSize write the target, while
 * SetCurrentPosition and SetDesiredOrthographicSize act on the camera at once. A tick with running
 * time glides, recomputes the limits from the new size, pulls the target back inside them when
 * limits apply, and then sends at most one message. The screen size must be set before
 * construction, since the zoom range is computed from it there and not again.
 */
#include "foundation/camera/camera_service.hpp"

#include "engine/app/app_config.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/i_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/camera_moved_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {
namespace {

constexpr float DESIGNED_WIDTH = 1920.0f;
constexpr float DESIGNED_HEIGHT = 1080.0f;
constexpr float DESIGNED_MAX_SIZE = 270.0f;

}  // namespace

CameraService::CameraService(brindle::Camera& camera, brindle::RectTransform& cameraVisibleRect,
                             EventService& eventService, ITimeService& timeService, CameraZonesBehaviour& cameraZones)
    : _camera(camera),
      _cameraVisibleRect(cameraVisibleRect),
      _eventService(eventService),
      _timeService(timeService),
      _cameraZonesBehaviour(cameraZones) {
    configure();
    _enablePtz = true;
    // A 2:1 screen gives (2 - 1.778) * -540 = -120; at 16:9 or narrower the product is not
    // negative and min leaves 0.
    SpawnMarkerShift = std::min(0.0f, (proportions() - DESIGNED_PROPORTIONS) * -DESIGNED_HALF_HEIGHT);
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    // Subscribed last, because the handler starts a zone change that needs the zoom range from
    // configure().
    _subscriptions->Subscribe(this, &CameraService::handleBattleStateChange);
}

// Defined here, where SubscriptionHolder is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CameraService::~CameraService() = default;

std::unique_ptr<CameraService> CameraService::Create(brindle::Container& container) {
    brindle::Camera& camera = container.Resolve<brindle::Camera>();
    // Has to come before the constructor, which divides by the screen height.
    if (const brindle::IRenderer* renderer = container.TryResolve<brindle::IRenderer>())
        camera.SetScreenSize(renderer->Width(), renderer->Height());
    auto service = std::make_unique<CameraService>(camera, container.Resolve<brindle::RectTransform>(),
                                                   container.Resolve<EventService>(), container.Resolve<ITimeService>(),
                                                   container.Resolve<CameraZonesBehaviour>());
#ifdef BRINDLEMARK_DEV
    if (const brindle::AppConfig* config = container.TryResolve<brindle::AppConfig>()) {
        const auto flag = config->Extra.find(START_ZONE_FLAG);
        if (flag != config->Extra.end()) {
            if (flag->second == "battle") {
                service->SetStartZone(ECameraZoneType::Battle);
            } else if (flag->second != "town") {
                // The service keeps its default start zone, so a mistyped flag does not stop the
                // start.
                LogUtil::Warning("Unknown camera zone '{0}' on the command line: expected battle or town",
                                 flag->second);
            }
        }
    }
#endif
    return service;
}

float CameraService::proportions() const {
    // Both sides are cast first, as whole-number division would turn 1920 / 1080 into 1.
    return static_cast<float>(_camera.PixelWidth()) / static_cast<float>(_camera.PixelHeight());
}

void CameraService::configure() {
    const float screenProportions = proportions();
    if (screenProportions < DESIGNED_PROPORTIONS) {
        const float visibleHeight = DESIGNED_WIDTH / screenProportions;
        LogUtil::Debug("Screen proportions are lower then 16/9, visible height increased from {0} to {1}",
                       DESIGNED_HEIGHT, visibleHeight);
        // At exactly 16:9 this formula gives 1080 / 4 = 270, the fixed value of the other branch,
        // so the range has no jump there. A 4:3 screen gets 1440 / 4 = 360, hence a range of 180
        // to 360.
        _maxOrthographicSize = visibleHeight / 4.0f;
    } else {
        _maxOrthographicSize = DESIGNED_MAX_SIZE;
    }
    _minOrthographicSize = _maxOrthographicSize / 2.0f;
    const float start = _minOrthographicSize + (_maxOrthographicSize - _minOrthographicSize) / 2.0f;
    _camera.SetOrthographicSize(start);
    SetCurrentOrthographicSize(start);
    // Takes over the camera's depth as well; later requests write only x and y, so the glide never
    // shifts z.
    _desiredPosition = CurrentPosition();
}

void CameraService::SetCurrentOrthographicSize(float size) {
    // The range binds the request, not the result: snapping afterwards can land somewhat outside
    // it. On a screen 768 high at 4:3, a request for 360 becomes one point per unit and a size of
    // 384.
    size = std::clamp(size, _minOrthographicSize, _maxOrthographicSize);
    const int screenHeight = _camera.PixelHeight();
    // A screen lower than the asked view would give zero points per unit; one point per unit is the nearest
    // valid scale.
    const int pointsPerUnit = std::max(1, brindle::RoundToInt(static_cast<float>(screenHeight) / 2.0f / size));
    // The orthographic size is half the view's height, hence the factor 2. On a screen 1080 high,
    // a request for 202.5 gives 2.67, rounded to 3 points per unit, a scale of 6 and a size of
    // 180.
    _desiredScale = 2 * pointsPerUnit;
    float snapped = static_cast<float>(screenHeight / _desiredScale);

    const float halfVisibleHeight = _cameraVisibleRect.Size().y / 2.0f;
    // A rectangle without height sets no cap. Otherwise the cap wins over the snap: a half height
    // of 250 on a 1080 screen means 2.16 points per unit, which point filtering would draw
    // unevenly.
    const bool capped = halfVisibleHeight > 0.0f && snapped > halfVisibleHeight;
    if (capped) snapped = halfVisibleHeight;
    // The optional is empty on the first call, so the filter is applied once even when nothing is
    // capped; later only a change of the capped state walks the scene.
    if (!_useBilinear || *_useBilinear != capped) applyFilter(capped);
    _desiredOrthographicSize = snapped;
}

void CameraService::applyFilter(bool useBilinear) {
    _useBilinear = useBilinear;
    _filterMode = useBilinear ? brindle::FilterMode::Bilinear : brindle::FilterMode::Point;
    for (brindle::SpriteRenderer* renderer : _camera.GetScene().FindComponents<brindle::SpriteRenderer>(true)) {
        // The filter is set on the texture, so sprites that share one change together.
        if (const auto& sprite = renderer->GetSprite()) sprite->GetTexture().SetFilter(_filterMode);
    }
}

float CameraService::DesiredOrthographicSize() const { return _camera.OrthographicSize(); }

// The target size stays as it was, so the next running tick starts gliding back towards it.
void CameraService::SetDesiredOrthographicSize(float size) { _camera.SetOrthographicSize(size); }

brindle::Vector3 CameraService::CurrentPosition() const { return _camera.GetTransform().Position(); }

void CameraService::SetCurrentPosition(brindle::Vector3 position) {
    // Uses the limits stored by the last tick or zone change, in battle too. std::clamp needs the
    // lower bound not above the upper one, which updateCameraLimits ensures.
    const brindle::Vector3 clamped{std::clamp(position.x, _cameraLimits.xMin, _cameraLimits.xMax),
                                   std::clamp(position.y, _cameraLimits.yMin, _cameraLimits.yMax), CurrentPosition().z};
    _camera.GetTransform().SetPosition(clamped);
    _desiredPosition = clamped;
}

void CameraService::SetDesiredPosition(brindle::Vector3 position) {
    if (_useLimits) {
        const Limits limits = getActualCameraLimits(position.x);
        // Rounding follows the clamp, so the target may pass a fractional limit by up to half a
        // unit: a limit of 100.6 gives 101.
        _desiredPosition.x = brindle::RoundHalfEven(std::clamp(position.x, limits.xMin, limits.xMax));
        _desiredPosition.y = brindle::RoundHalfEven(std::clamp(position.y, limits.yMin, limits.yMax));
    } else {
        _desiredPosition.x = position.x;
        _desiredPosition.y = position.y;
    }
}

void CameraService::updateCameraLimits() {
    const float halfHeight = _camera.OrthographicSize();
    const float halfWidth = proportions() * halfHeight;
    const brindle::Vector3 corner = _cameraVisibleRect.GetTransform().Position();
    const brindle::Vector2 size = _cameraVisibleRect.Size();
    const brindle::Rect zone = _cameraZonesBehaviour.GetRect();

    // Limits apply to the camera's centre, so half a view is taken off each side. x comes from the
    // current zone, y from the visible rectangle. With a half width of 480, a zone from 0 to 800
    // gives 480 and 320, which collapse to 400 below.
    Limits limits{zone.x + halfWidth, zone.x + zone.width - halfWidth, corner.y + halfHeight,
                  corner.y + size.y - halfHeight};
    // A view wider (or higher) than the area can only sit in its middle.
    if (limits.xMin > limits.xMax) limits.xMin = limits.xMax = (limits.xMin + limits.xMax) / 2.0f;
    if (limits.yMin > limits.yMax) limits.yMin = limits.yMax = (limits.yMin + limits.yMax) / 2.0f;
    _cameraLimits = limits;
}

CameraService::Limits CameraService::getActualCameraLimits(float x) {
    Limits limits = _cameraLimits;
    // Replaces the vertical range by the single rail height at x, so the target can leave the rail
    // only while a drag widens the limits.
    limits.yMin = limits.yMax = _cameraZonesBehaviour.GetHalfHeight(x);
    if (PhaseMoving) {
        limits.xMin -= RECT_OFFSET_X;
        limits.xMax += RECT_OFFSET_X;
        limits.yMin -= RECT_OFFSET_Y;
        limits.yMax += RECT_OFFSET_Y;
    }
    return limits;
}

void CameraService::GoToTown() { setCameraZone(ECameraZoneType::Town); }

void CameraService::setCameraZone(ECameraZoneType zone) {
    // The border goes first, because updateCameraLimits reads the zone's rectangle from it.
    _cameraZonesBehaviour.SetBorder(zone);
    updateCameraLimits();
    // The target keeps the camera's depth: only x and y come from the zones.
    brindle::Vector3 centre;
    if (zone == ECameraZoneType::Battle) {
        // Without this the next tick would clamp the battle centre into the limits and onto the
        // rail.
        _useLimits = false;
        centre = _cameraZonesBehaviour.GetBattleCenter(proportions());
        _sendTutorialTriggerAfterStopping = ETutorialTrigger::BeforeBattle;
    } else {
        _useLimits = true;
        centre = _cameraZonesBehaviour.GetTownCenter();
        _sendTutorialTriggerAfterStopping = ETutorialTrigger::Town;
    }
    _desiredPosition.x = centre.x;
    _desiredPosition.y = centre.y;
    _enablePtz = zone == ECameraZoneType::Town;
    SetCurrentOrthographicSize(_maxOrthographicSize);
}

bool CameraService::handleBattleStateChange(const BattleStateChangeEvent& e) {
    // Other battle states leave the camera where it is; the way back is GoToTown().
    if (e.State == EBattleState::Started) setCameraZone(ECameraZoneType::Battle);
    return true;
}

void CameraService::Tick() {
    const float dt = _timeService.DeltaTime();
    if (dt <= 0.0f) return;
    if (!_firstInit) {
        _firstInit = true;
        // Waits for the first tick with running time and overrides a zone chosen before it.
        setCameraZone(_startZone);
    }

    // The glide is 0.2 of the remaining way per 1/60 s; its closed form over dt keeps the camera's path the same
    // at any frame rate.
    const float t = 1.0f - std::pow(1.0f - MOVING_SPEED, dt * GLIDE_RATE);
    const float size = _camera.OrthographicSize();
    _camera.SetOrthographicSize(size + (_desiredOrthographicSize - size) * t);
    brindle::Transform& transform = _camera.GetTransform();
    transform.SetPosition(brindle::Vector3::LerpUnclamped(transform.Position(), _desiredPosition, t));

    updateCameraLimits();
    const brindle::Vector3 camera = transform.Position();
    // Takes the rail's height instead of the camera's own y, so a purely vertical pull does not
    // count as movement.
    const brindle::Vector3 p{camera.x, _cameraZonesBehaviour.GetHalfHeight(camera.x), camera.z};

    if (_useLimits) {
        // When a drag ends the limits shrink, and this brings the target back: one pulled to 1080
        // past an edge at 1000 returns to 1000, and the camera glides after it.
        const Limits limits = getActualCameraLimits(camera.x);
        _desiredPosition.x = brindle::RoundHalfEven(std::clamp(_desiredPosition.x, limits.xMin, limits.xMax));
        _desiredPosition.y = brindle::RoundHalfEven(std::clamp(_desiredPosition.y, limits.yMin, limits.yMax));
    }

    // Measured from the last published position, not the last frame, so slow drift adds up until
    // it is reported. At 60 ticks per second the camera counts as resting about one unit before
    // the target.
    if (brindle::Vector3::Distance(p, _lastMoveEventPosition) > MOVE_EVENT_DISTANCE) {
        _lastMoveEventPosition = p;
        _eventService.SendMessage(CameraMovedEvent(p));
    } else if (_sendTutorialTriggerAfterStopping != ETutorialTrigger::None) {
        const ETutorialTrigger trigger = _sendTutorialTriggerAfterStopping;
        // Cleared before sending, so that a listener that changes the zone during the call keeps
        // its new trigger.
        _sendTutorialTriggerAfterStopping = ETutorialTrigger::None;
        _eventService.SendMessage(TutorialTriggerEvent(trigger));
    }
}

}  // namespace brindlemark
