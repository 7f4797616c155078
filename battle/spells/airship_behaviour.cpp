/*
 * Flies a ship to a point, lets it drop bombs there at random intervals and takes it away again.
 * Inject and SetModel come first; Move or GoBack then sets the destination, and Update works from
 * the state: travel turns into shooting on arrival, or into removal when the ship was sent back.
 * While shooting, prepareLaunch starts the animation and the cooldown together, the end of the
 * animation drops the bomb, and the end of the cooldown starts the next launch. Speed is kept
 * apart from the state, so the ship glides to rest after arrival.
 */
#include "battle/spells/airship_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/pool_factory.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {

namespace {

// One smooth rise and fall about the ship's line per cycle.
brindle::AnimationCurve hoverCurve() {
    return brindle::AnimationCurve::FromJson(
        nlohmann::ordered_json::parse("[[0, 0], [0.25, 1], [0.5, 0], [0.75, -1], [1, 0]]"), "Airship", "hover");
}

}  // namespace

AirshipBehaviour::AirshipBehaviour() : FlyingCurve(hoverCurve()) {}
// Defined here because the header only declares PoolFactory, and unique_ptr needs the full type to
// delete it.
AirshipBehaviour::~AirshipBehaviour() = default;

void AirshipBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<ITimeService>(), container.Resolve<EventService>(), container.TryResolve<BulletFactory>(),
           container.TryResolve<SoundManager>());
}

void AirshipBehaviour::Inject(const ITimeService& timeService, EventService& eventService, BulletFactory* bulletFactory,
                              SoundManager* soundManager) {
    _timeService = &timeService;
    _eventService = &eventService;
    _soundManager = soundManager;
    _bulletsPool = bulletFactory ? std::make_unique<PoolFactory>(*bulletFactory, eventService) : nullptr;
}

void AirshipBehaviour::OnDestroy() { _bulletsPool.reset(); }

void AirshipBehaviour::SetModel(const SpellModel& spell) {
    _spellModel = spell;
    // Starts from a blank weapon, so that a ship reused from its pool keeps nothing of an earlier
    // spell.
    _weapon = WeaponModel{};
    _weapon.Kind = spell.Kind;
    _weapon.Type = EWeaponType::Range;
    _weapon.BulletKind = BOMB_KIND;
    _weapon.CollisionType = ECollisionType::Explosion;
    _weapon.ExplosionRadius = BOMB_EXPLOSION_RADIUS;
    _weapon.Explodes = true;
    _weapon.Damage = static_cast<int>(spell.Damage);
    _weapon.ExplosionEffect = "BombExplosion";
    _weapon.HitSoundKind = "Enemy_Demolution_Explosion";
    _weapon.Impact = spell.Impact;
}

// Interrupts a launch in progress: its bomb is not dropped, and a new cooldown starts on arrival.
void AirshipBehaviour::Move(brindle::Vector3 destination) {
    _state = EAirshipState::Movement;
    _destination = destination;
    _launchCooldown.reset();
    _launchCooldownLength.reset();
    if (brindle::Animator* animator = AirshipAnimator.Get()) animator->Play("AirshipIdle");
    _isLaunchingBomb = false;
}

void AirshipBehaviour::GoBack() {
    Move({0.0f, GetTransform().Position().y, 0.0f});
    // Must follow Move, which sets Movement; only this state makes arrival remove the ship instead
    // of starting to bomb.
    _state = EAirshipState::GoBack;
}

void AirshipBehaviour::Update() {
    if (!_timeService || !_timeService->Active()) return;
    const float dt = _timeService->DeltaTime();
    brindle::Vector3 position = GetTransform().Position();

    if (_state == EAirshipState::Movement || _state == EAirshipState::GoBack) {
        _speed = std::clamp(_speed + dt * MOVE_ACCELERATOR, 0.0f, 1.0f);
        const brindle::Vector3 left = _destination - position;
        if (std::hypot(left.x, left.y) < ARRIVAL_DISTANCE) {
            if (_state == EAirshipState::GoBack) {
                goAway();
                // The ship may be hidden or destroyed by now, so this frame must not go on to move
                // it.
                return;
            }
            _state = EAirshipState::Shooting;
            prepareLaunch();
        }
    } else if (_state == EAirshipState::Shooting) {
        _speed = std::clamp(_speed - dt * MOVE_ACCELERATOR, 0.0f, 1.0f);
        const brindle::Animator* animator = AirshipAnimator.Get();
        if (_isLaunchingBomb && animator && animator->NormalisedTime() >= 1.0f) {
            launchBomb();
        } else if (_launchCooldown && _launchCooldown->Update()) {
            prepareLaunch();
        }
    }

    // From full speed, stopping takes 0.2 s and about 12 units, more than the 10 left at arrival,
    // so the cap below does come into play.
    if (_speed > 0.0f) {
        const brindle::Vector3 left = _destination - position;
        const float distance = std::hypot(left.x, left.y);
        // Never past the point: slowing down over it would otherwise rock the ship to and fro.
        const float step = std::min(_speed * MOVE_SPEED * dt, distance);
        if (distance > 0.0f) {
            position.x += left.x / distance * step;
            position.y += left.y / distance * step;
            GetTransform().SetPosition(position);
        }
    }

    _timer += dt * HOVER_RATE;
    // Keeps the phase between 0 and 1; at 0.1 cycles per second the 8-unit peak, a quarter cycle
    // in, comes after 2.5 s.
    _timer -= std::floor(_timer);
    if (brindle::Animator* animator = AirshipAnimator.Get()) {
        brindle::Transform& picture = animator->GetTransform();
        // A picture on the ship's own transform is left alone, as the hover would overwrite the
        // flight height.
        if (&picture != &GetTransform()) {
            brindle::Vector3 local = picture.LocalPosition();
            local.y = HOVER_HEIGHT * FlyingCurve.Evaluate(_timer);
            picture.SetLocalPosition(local);
        }
    }
}

void AirshipBehaviour::prepareLaunch() {
    _isLaunchingBomb = true;
    // From its start each time: the ship may still show the end of the last launch.
    if (brindle::Animator* animator = AirshipAnimator.Get()) animator->Play("AirshipLaunchBomb", 0, 0.0f);
    // Timed from the start of the animation, not from the drop, so the length includes the
    // animation.
    const float length = brindle::Random::Shared().Range(LAUNCH_COOLDOWN_MIN, LAUNCH_COOLDOWN_MAX);
    _launchCooldownLength = length;
    if (_launchCooldown)
        _launchCooldown->Reset(0.0f, length);
    else
        _launchCooldown.emplace(*_timeService, length);
}

void AirshipBehaviour::launchBomb() {
    // Cleared at once, since the finished animation would otherwise call for a bomb every frame
    // until the next launch.
    _isLaunchingBomb = false;
    if (!_bulletsPool) return;
    const brindle::GameObject* marker = BombMarker.Get();
    const brindle::Vector3 at = marker ? marker->GetTransform().Position() : GetTransform().Position();
    FactoryDescriptionBuilder bomb = FactoryDescriptionBuilder::Object(EFactoryType::Bullet);
    bomb.Kind(BOMB_KIND).PositionStyle(EPositionSettings::OverrideWorldPosition).AtPosition(at).Model(_weapon);
    // A full pool gives nothing: this bomb is simply not dropped.
    _bulletsPool->Create(bomb.Build());
}

void AirshipBehaviour::goAway() {
    _state = EAirshipState::None;
    // A pooled ship may fly again, and Move keeps the speed it finds.
    _speed = 0.0f;
    if (auto* pooled = GetGameObject().GetComponent<PoolObject>(); pooled && pooled->Owner()) {
        pooled->Hide();
        return;
    }
    GetGameObject().Destroy();
}

}  // namespace brindlemark
