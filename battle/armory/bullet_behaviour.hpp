#pragma once

#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_projectile.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/models/weapon_model.hpp"

#include <optional>
#include <string>

namespace brindle {
class Rigidbody2D;
}

namespace brindlemark {

class CharacterBehaviour;
class CharacterDeadEvent;
class EffectsManager;
class EventService;
class ITimeService;
class ITowerFloors;
class SoundManager;

/// A projectile: flies a direct or parabolic trajectory under the physics engine from the weapon's collision type,
/// decides on contact whether it hit, reports damage (`CharacterDamageInflictedEvent`, `TowerTakesDamageEvent`) and
/// goes back to its pool when it overshoots its aim point, when its removal countdown ends or, for a bullet, at
/// once on its target. Its first child is its particle effect, which is detached to fade out on its own.
class BulletBehaviour : public PoolObject,
                        public IProjectile,
                        public brindle::ITriggerHandler2D,
                        public brindle::IInjectable {
public:
    /// Tag of the ground that stops projectiles.
    static constexpr const char* GROUND_TAG = "PathGround";
    /// Speed of a direct shot, in world units per second.
    static constexpr float DIRECT_SPEED = 700.0f;
    /// Height of the explosion ray (where characters stand above the ground) and of a mortar's aim without a
    /// target (just below the ground's top), in world units.
    static constexpr float EXPLOSION_RAY_Y = 165.0f;
    static constexpr float GROUND_AIM_Y = 153.0f;
    /// How far past its aim point a projectile flies before it is put away, in world units.
    static constexpr float OVERSHOOT = 20.0f;

    /// Seconds a stuck projectile keeps moving before it is frozen (template field).
    float StopTime = 0.0f;
    /// Seconds a stuck projectile stays before it goes back to its pool (template field).
    float DestroyTime = 1.0f;
    /// Seconds a detached particle effect lives on (template field).
    float ParticlesTime = 1.0f;
    /// An arrow that hits sticks to the character it hit (template field).
    bool _removeBullerFromParent = false;

    void Inject(brindle::Container& container) override;
    /// The services (must outlive the projectile); soundManager, towerController and effectsManager may be null
    /// (no explosion effect without one).
    void Inject(EventService& eventService, const ITimeService& timeService, SoundManager* soundManager,
                ITowerFloors* towerController, EffectsManager* effectsManager = nullptr);

    void Initialize(const WeaponModel* weapon, brindle::Ref<brindle::GameObject> target) override;
    void OnTriggerEnter2D(brindle::Collider2D& other) override;

    /// The launch velocity from launch to aim (world units per second), by the weapon's trajectory.
    static brindle::Vector3 CalculateThrowForce(brindle::Vector3 launch, brindle::Vector3 aim,
                                                const WeaponModel& weapon, float gravity);

    const WeaponModel& Weapon() const { return _weapon; }
    brindle::Vector3 DestinationPoint() const { return _destinationPoint; }
    brindle::Vector3 Direction() const { return _direction; }
    bool WillHit() const { return _willHit; }
    bool HasHit() const { return _hit; }
    /// Still flying: launched, neither stuck nor fallen.
    bool IsFlying() const { return !_destroyTimerActive; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void applyCollisionSettings();
    void hideBullet();
    void hideParticles();
    void explode(const brindle::Collider2D* collider);
    void activateCountdowns();
    void towerDamageOnce();
    void setSortingOrder(int order);
    void damage(CharacterBehaviour& character);
    bool handleEnemyDeath(const CharacterDeadEvent& message);
    float gravity() const;

    EventService* _eventService = nullptr;
    std::optional<SubscriptionHolder> _subscriptons;
    bool _subscribed = false;
    const ITimeService* _timeService = nullptr;
    SoundManager* _soundManager = nullptr;
    ITowerFloors* _towerController = nullptr;
    EffectsManager* _effectsManager = nullptr;
    brindle::Ref<brindle::GameObject> _target;
    brindle::Vector3 _destinationPoint{};
    brindle::Vector3 _initialPoint{};
    brindle::Vector3 _direction{};
    WeaponModel _weapon{};
    brindle::Ref<brindle::Rigidbody2D> _rigidbody2D;
    bool _directTrajectoryOnly = false;
    bool _willHit = false;
    bool _stopTimerActive = false;
    float _stopTimer = 0.0f;
    bool _destroyTimerActive = false;
    float _destroyTimer = 0.0f;
    std::string _targetTag;
    bool _hit = false;
    bool _towerDamaged = false;
    bool _exploded = false;
};

}  // namespace brindlemark
