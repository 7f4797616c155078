#pragma once

#include "battle/spells/e_airship_state.hpp"
#include "engine/anim/animation_curve.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Animator;
}

namespace brindlemark {

class BulletFactory;
class EventService;
class ITimeService;
class PoolFactory;
class SoundManager;

/// The bombardment's airship (the component of the "Airship" spell effect). It flies to a point above a sector,
/// speeding up to full speed in 0.2 s, hovers there slowing down over 0.2 s, and drops a bomb every 1.5 to 4 s,
/// each after its launch animation; sent on, it flies to the new point; sent back, it flies to x = 0 and goes back
/// to its pool. Everything stands still while game time is stopped. World units, seconds of game time.
class AirshipBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Units per second at full speed; share of full speed gained or lost per second.
    static constexpr float MOVE_SPEED = 120.0f;
    static constexpr float MOVE_ACCELERATOR = 5.0f;
    /// Seconds between two bombs, at least and at most.
    static constexpr float LAUNCH_COOLDOWN_MIN = 1.5f;
    static constexpr float LAUNCH_COOLDOWN_MAX = 4.0f;
    /// Distance at which the ship counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 10.0f;
    /// Height of the hover, in units, and hover cycles per second.
    static constexpr float HOVER_HEIGHT = 8.0f;
    static constexpr float HOVER_RATE = 0.1f;
    /// The bomb's blast: radius in units, kind of projectile.
    static constexpr float BOMB_EXPLOSION_RADIUS = 50.0f;
    static constexpr const char* BOMB_KIND = "Bomb";

    /// Set on the template: the animator of the ship's picture (a child of the ship, which the hover moves up and
    /// down) and the point where bombs appear.
    brindle::Ref<brindle::Animator> AirshipAnimator;
    brindle::Ref<brindle::GameObject> BombMarker;
    /// The hover's height over one cycle, time 0 to 1, in multiples of HOVER_HEIGHT.
    brindle::AnimationCurve FlyingCurve;

    AirshipBehaviour();
    ~AirshipBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// All must outlive the component; bulletFactory may be null (no bombs) and soundManager too (silent).
    void Inject(const ITimeService& timeService, EventService& eventService, BulletFactory* bulletFactory,
                SoundManager* soundManager);

    /// The spell whose damage and impact the bombs carry.
    void SetModel(const SpellModel& spell);
    /// Flies to destination (world units) and bombs there; the current speed is kept.
    void Move(brindle::Vector3 destination);
    /// Flies back to x = 0 at the current height and goes away there.
    void GoBack();

    EAirshipState State() const { return _state; }
    /// 0 (standing) to 1 (full speed).
    float Speed() const { return _speed; }
    brindle::Vector3 Destination() const { return _destination; }
    bool IsLaunchingBomb() const { return _isLaunchingBomb; }
    /// The bomb's weapon (after SetModel).
    const WeaponModel& BombWeapon() const { return _weapon; }
    /// Length of the running launch cooldown, in seconds (none before the first launch was prepared).
    std::optional<float> LaunchCooldownLength() const { return _launchCooldownLength; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void prepareLaunch();
    void launchBomb();
    void goAway();

    const ITimeService* _timeService = nullptr;
    EventService* _eventService = nullptr;
    std::unique_ptr<PoolFactory> _bulletsPool;
    SoundManager* _soundManager = nullptr;
    EAirshipState _state = EAirshipState::None;
    brindle::Vector3 _destination{};
    std::optional<GameTimerAdvanced> _launchCooldown;
    std::optional<float> _launchCooldownLength;
    float _timer = 0.0f;
    bool _isLaunchingBomb = false;
    SpellModel _spellModel;
    WeaponModel _weapon;
    float _speed = 0.0f;
};

}  // namespace brindlemark
