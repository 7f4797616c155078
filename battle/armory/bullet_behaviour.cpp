/*
 * Takes one pooled shot from launch to removal. Inject comes first: without its services, Update
 * and the trigger handler return at once. Initialize copies the weapon, lets
 * applyCollisionSettings shift the aim point, and only then works out the launch impulse; from
 * there the physics engine moves the shot. OnTriggerEnter2D decides by collision type what a
 * contact means and posts damage as events, while Update turns the shot along its path and runs
 * the countdowns that a contact starts. The flags _hit, _towerDamaged and _exploded describe one
 * flight, so Initialize clears them.
 */
#include "battle/armory/bullet_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/armory/particles_hide_script.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/tower/i_defence_zone.hpp"
#include "battle/tower/i_tower_floors.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace brindlemark {
namespace {

// Degrees in one radian: std::atan2 answers in radians, and Update converts the angle for
// SetRotation.
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

// Null when the touched object is no character, such as the ground or a tower floor, so callers
// must check the result.
CharacterBehaviour* characterOf(const brindle::Collider2D& collider) {
    return collider.GetGameObject().GetComponent<CharacterBehaviour>();
}

}  // namespace

void BulletBehaviour::Inject(brindle::Container& container) {
    // The services fetched with TryResolve may be null and are checked at each use; the event and
    // time services are passed as references and must exist.
    Inject(container.Resolve<EventService>(), container.Resolve<ITimeService>(), container.TryResolve<SoundManager>(),
           container.TryResolve<ITowerFloors>(), container.TryResolve<EffectsManager>());
}

void BulletBehaviour::Inject(EventService& eventService, const ITimeService& timeService, SoundManager* soundManager,
                             ITowerFloors* towerController, EffectsManager* effectsManager) {
    _effectsManager = effectsManager;
    _eventService = &eventService;
    _timeService = &timeService;
    _soundManager = soundManager;
    _towerController = towerController;
    // Only creates the holder; the death handler itself is registered by the first Initialize.
    _subscriptons.emplace(eventService);
}

void BulletBehaviour::OnDestroy() {
    // Ends the subscription so that the bus does not call a destroyed projectile; the holder is
    // empty if Inject never ran.
    if (_subscriptons) _subscriptons->Dispose();
}

// Vertical gravity as this body feels it, negative when it pulls down: -981 with a gravity scale
// of 2 gives -1962. Without a body the scale counts as 1, so _rigidbody2D must be set before the
// launch is computed.
float BulletBehaviour::gravity() const {
    const brindle::Physics2D* physics = brindle::Physics2D::Of(GetScene());
    const float g = physics ? physics->Gravity().y : -981.0f;
    const brindle::Rigidbody2D* body = _rigidbody2D.Get();
    return g * (body ? body->GravityScale() : 1.0f);
}

void BulletBehaviour::Initialize(const WeaponModel* weapon, brindle::Ref<brindle::GameObject> target) {
    // Initialize runs again for each reuse, and the flag keeps the handler from being registered a
    // second time.
    if (_subscriptons && !_subscribed) {
        _subscriptons->Subscribe(this, &BulletBehaviour::handleEnemyDeath);
        _subscribed = true;
    }
    // A private copy, because applyCollisionSettings may overwrite Amplitude; a null weapon
    // becomes a default model.
    _weapon = weapon ? *weapon : WeaponModel{};
    _target = target;
    _directTrajectoryOnly = _weapon.OnlyDirectTrajectory;
    _destinationPoint = GetTransform().Position();
    _targetTag.clear();
    if (const brindle::GameObject* targetObject = _target.Get()) {
        // The tag is kept apart from _target because an arrow still compares it after the target
        // has died and _target was cleared.
        _targetTag = targetObject->Tag();
        _destinationPoint = targetObject->GetTransform().Position();
    }
    if (!_rigidbody2D) _rigidbody2D = GetGameObject().GetComponent<brindle::Rigidbody2D>();

    // Must run before the launch is computed: it shifts the aim point, may move the projectile
    // itself and may change the Amplitude that shapes the arc.
    applyCollisionSettings();

    // Both countdowns are loaded here but stand still until a contact calls activateCountdowns.
    _stopTimer = StopTime;
    _destroyTimer = DestroyTime;
    _stopTimerActive = false;
    _destroyTimerActive = false;
    _hit = false;
    _towerDamaged = false;
    _exploded = false;
    // The last flight may have switched these off: explode hides the sprite, and touching the
    // ground disables the box.
    if (auto* sprite = GetGameObject().GetComponent<brindle::SpriteRenderer>()) sprite->SetEnabled(true);
    if (auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>()) box->SetEnabled(true);
    // A projectile used again carries no trace of its last flight.
    if (GetTransform().ChildCount() > 0)
        for (brindle::SpriteTrail* trail :
             GetTransform().GetChild(0).GetGameObject().GetComponentsInChildren<brindle::SpriteTrail>(true))
            trail->Clear();

    _initialPoint = GetTransform().Position();
    _direction = CalculateThrowForce(_initialPoint, _destinationPoint, _weapon, gravity());
    if (brindle::Rigidbody2D* body = _rigidbody2D.Get()) {
        // The last flight may have left the body kinematic, and leftover velocity would add to the
        // new impulse.
        body->SetBodyType(brindle::RigidbodyType2D::Dynamic);
        body->SetVelocity({});
        // Multiplying by the mass makes the launch velocity equal _direction for any mass: mass 2
        // and direction (300, 400) give an impulse of (600, 800), hence a velocity of (300, 400).
        body->AddImpulse(brindle::Vector2(_direction.x, _direction.y) * body->Mass());
    }
}

void BulletBehaviour::applyCollisionSettings() {
    brindle::Random& random = brindle::Random::Shared();
    const brindle::Vector3 own = GetTransform().Position();
    // Stays false for Explosion and Floor shots, which pick their victims in explode and in the
    // Floor case of the trigger handler.
    _willHit = false;
    switch (_weapon.CollisionType) {
        case ECollisionType::Arrow: {
            _willHit = true;
            setSortingOrder(1);
            // The spread grows as accuracy falls: accuracy 0.8 gives a = 10, so an aim at x = 500
            // becomes a value from 490 to 510.
            const float a = (1.0f - _weapon.Accuracy) * 50.0f;
            _destinationPoint.x = random.Range(_destinationPoint.x - a, _destinationPoint.x + a);
            break;
        }
        case ECollisionType::Bullet:
            // The hit is rolled at launch, and the contact only reads the result: with accuracy
            // 0.8 a roll of up to 80 hits.
            _willHit = random.Range(0.0f, 100.0f) <= _weapon.Accuracy * 100.0f;
            break;
        case ECollisionType::Explosion:
            if (_target) {
                // A near target moves both ends of the flight: from (100, 200) at a target with x
                // = 300, the shot starts at (30, 270) and aims at x = 280. A farther target gets a
                // random spread of 50 to either side instead.
                if (std::abs(_destinationPoint.x - own.x) < 250.0f) {
                    _destinationPoint.x -= 20.0f;
                    GetTransform().SetPosition(own + brindle::Vector3(-70.0f, 70.0f, 0.0f));
                } else {
                    _destinationPoint.x = random.Range(_destinationPoint.x - 50.0f, _destinationPoint.x + 50.0f);
                }
            } else {
                // Same x as the launch, so the shot has no sideways speed and drops straight down.
                _destinationPoint = {own.x, GROUND_AIM_Y, 0.0f};
            }
            break;
        case ECollisionType::BallistaArrow:
            // Replaces the weapon's own value in this shot's copy; CalculateThrowForce uses it
            // only for arcs of 170 units or more across.
            _weapon.Amplitude = std::abs(_destinationPoint.x - own.x) > 250.0f ? 160.0f : 180.0f;
            if (_weapon.Accuracy * 100.0f >= static_cast<float>(random.Range(0, 100))) {
                _willHit = true;
                setSortingOrder(-1);
            }
            break;
        case ECollisionType::Floor: {
            float height = 0.0f;
            if (const brindle::GameObject* target = _target.Get())
                if (const auto* box = target->GetComponent<brindle::BoxCollider2D>()) height = box->Bounds().height;
            // Aims between 30 above the floor's position and 10 below its collider's height: a
            // height of 100 gives 30 to 90. The max keeps the range from turning over when the box
            // is low or absent, and the offset is then exactly 30.
            _destinationPoint.y += random.Range(30.0f, std::max(30.0f, height - 10.0f));
            break;
        }
    }
    // Every type but Floor aims a little above the target's feet; a shell without a target aims at the ground.
    const bool groundShot = _weapon.CollisionType == ECollisionType::Explosion && !_target;
    if (_weapon.CollisionType != ECollisionType::Floor && !groundShot)
        _destinationPoint.y += random.Range(10.0f, 25.0f);
}

// A direct shot scales the unit vector to DIRECT_SPEED: an offset of (300, 400) has length 500 and
// gives (420, 560). An arc first fixes its flight time and then solves for the velocity that
// reaches the aim at that time.
brindle::Vector3 BulletBehaviour::CalculateThrowForce(brindle::Vector3 launch, brindle::Vector3 aim,
                                                      const WeaponModel& weapon, float gravity) {
    const float dx = aim.x - launch.x;
    const float dy = aim.y - launch.y;
    if (weapon.OnlyDirectTrajectory) {
        const float length = std::sqrt(dx * dx + dy * dy);
        // Launch and aim at the same point have no direction; this avoids dividing by zero.
        if (!(length > 0.0f)) return {};
        return {dx / length * DIRECT_SPEED, dy / length * DIRECT_SPEED, 0.0f};
    }
    const float g = gravity;
    // Without gravity there is no arc to compute: fly straight.
    if (!(std::abs(g) > 0.0f)) {
        const float length = std::sqrt(dx * dx + dy * dy);
        return length > 0.0f ? brindle::Vector3(dx / length * DIRECT_SPEED, dy / length * DIRECT_SPEED, 0.0f)
                             : brindle::Vector3();
    }
    // Short shots take the time of a free fall over dy, longer ones a time that grows with dx and
    // Amplitude. With g = -981, dx = 490.5, dy = 0 and Amplitude 150, t is 1 and the velocity
    // (490.5, 490.5); Amplitude 300 doubles t and gives the steeper (245.25, 981).
    const float t = std::abs(dx) < 170.0f ? std::sqrt(2.0f * std::abs(dy / g))
                                          : (weapon.Amplitude / 150.0f) * std::sqrt(2.0f * std::abs(dx / g));
    // t is 0 for a near aim at the launch height, and the division below needs a positive time.
    if (!(t > 0.0f)) return {};
    return {dx / t, (dy - g * t * t / 2.0f) / t, 0.0f};
}

void BulletBehaviour::setSortingOrder(int order) {
    if (auto* sprite = GetGameObject().GetComponent<brindle::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

// Sets flags only and does not reload the times, so a second contact, such as the ground after a
// target, does not lengthen the wait.
void BulletBehaviour::activateCountdowns() {
    _stopTimerActive = true;
    _destroyTimerActive = true;
}

void BulletBehaviour::Update() {
    // Nothing here advances while the time service is inactive, countdowns included.
    if (!_timeService || !_timeService->Active()) return;
    const float dt = _timeService->DeltaTime();
    brindle::Rigidbody2D* body = _rigidbody2D.Get();
    if (body) {
        const brindle::Vector2 v = body->Velocity();
        // A shot at rest keeps its last angle; atan2 of a zero velocity would turn it to 0.
        if (v.x != 0.0f || v.y != 0.0f) GetTransform().SetRotation(std::atan2(v.y, v.x) * DEGREES);
    }
    const float x = GetTransform().Position().x;
    // Distance flown past the aim, positive in either direction: flying left from 500 to 100, a
    // shot at x = 70 has d = 30 and is put away.
    const float d = _initialPoint.x > _destinationPoint.x ? _destinationPoint.x - x : x - _destinationPoint.x;
    if (d > OVERSHOOT) {
        hideBullet();
        return;
    }
    if (_stopTimerActive && _stopTimer > 0.0f) {
        _stopTimer -= dt;
        if (_stopTimer <= 0.0f && body) {
            body->SetVelocity({});
            // Zero velocity alone would not hold the shot, since gravity keeps pulling a dynamic
            // body.
            body->SetBodyType(brindle::RigidbodyType2D::Kinematic);
        }
    }
    if (_destroyTimerActive && _destroyTimer > 0.0f) {
        _destroyTimer -= dt;
        if (_destroyTimer <= 0.0f) hideBullet();
    }
}

void BulletBehaviour::hideBullet() {
    _stopTimerActive = false;
    _destroyTimerActive = false;
    // An exploding shot let its effect go when it exploded; one that never exploded lets it go now, so that the
    // effect's pool gets it back.
    hideParticles();
    if (brindle::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({});
    Hide();
}

void BulletBehaviour::hideParticles() {
    brindle::Transform& transform = GetTransform();
    // When the effect was the only child, a call after it was detached ends here, as when
    // hideBullet follows explode.
    if (transform.ChildCount() == 0) return;
    brindle::Transform& effect = transform.GetChild(0);
    ParticlesHideScript* script = effect.GetGameObject().GetComponent<ParticlesHideScript>();
    if (!script) return;
    if (_weapon.BulletKind == "MortarShot" && _weapon.CollisionType != ECollisionType::Floor)
        effect.SetPosition(effect.Position() + brindle::Vector3(0.0f, 15.0f, 0.0f));
    effect.SetParent(nullptr, true);
    // The effect keeps its "trailMarker": a pooled effect is used again, and its next shot needs the marker.
    script->Hide(ParticlesTime);
}

void BulletBehaviour::towerDamageOnce() {
    if (_towerDamaged || _weapon.TowerDamage <= 0) return;
    // Set before sending, so that a handler leading back here cannot cause a second message.
    _towerDamaged = true;
    _eventService->SendMessage(TowerTakesDamageEvent(_weapon));
}

// Changes no health itself; it posts the character and this shot's weapon for listeners to act on.
void BulletBehaviour::damage(CharacterBehaviour& character) {
    _eventService->SendMessage(CharacterDamageInflictedEvent(brindle::Ref<CharacterBehaviour>(&character), _weapon));
}

void BulletBehaviour::OnTriggerEnter2D(brindle::Collider2D& other) {
    if (!_eventService) return;
    brindle::GameObject& otherObject = other.GetGameObject();
    // The ground comes before the _hit test, so a shot that already struck something still stops
    // here.
    if (otherObject.CompareTag(GROUND_TAG)) {
        // A shot lying on the ground must cause no more contacts.
        if (auto* box = GetGameObject().GetComponent<brindle::BoxCollider2D>()) box->SetEnabled(false);
        if (brindle::Rigidbody2D* body = _rigidbody2D.Get()) {
            body->SetVelocity({});
            body->SetBodyType(brindle::RigidbodyType2D::Kinematic);
        }
        activateCountdowns();
        if (_weapon.Explodes) explode(&other);
        return;
    }
    // Explosion shots pass through everything but the ground; other shots strike once.
    if (_weapon.CollisionType == ECollisionType::Explosion || _hit) return;

    CharacterBehaviour* character = characterOf(other);
    // False once the target has died, so bullets, ballista arrows and floor shots then fly on to
    // the ground or past their aim.
    const bool isTarget = _target && _target.Get() == &otherObject;
    switch (_weapon.CollisionType) {
        case ECollisionType::Arrow:
            // Anything that shares the target's tag stops an arrow, not just the target itself.
            if (otherObject.Tag() != _targetTag) return;
            _hit = true;
            // Sent before the character test, because the struck object may have no character and
            // the tower must still take its damage.
            towerDamageOnce();
            if (!character || character->Model().Health.Value == 0) return;
            if (_removeBullerFromParent) GetTransform().SetParent(&character->GetTransform(), true);
            setSortingOrder(-1);
            activateCountdowns();
            if (_weapon.Explodes) explode(&other);
            break;
        case ECollisionType::Bullet:
            if (!isTarget) return;
            _hit = true;
            activateCountdowns();
            if (_willHit && character && character->IsAlive()) damage(*character);
            hideBullet();
            // Leaves the function here, since the shared damage line at the end would report the
            // same hit again.
            return;
        case ECollisionType::BallistaArrow:
            if (!isTarget) return;
            _hit = true;
            // No countdown starts, so the arrow flies on until it meets the ground or overshoots
            // its aim.
            setSortingOrder(_willHit ? -1 : 1);
            break;
        case ECollisionType::Floor: {
            if (!isTarget) return;
            IDefenceZone* floor = otherObject.GetComponent<IDefenceZone>();
            std::vector<IDefenceZone*> floors;
            if (floor && _weapon.SplashOnFloors && _towerController) {
                // When no splash floors come back the list stays empty: no defender is hit, but
                // the tower damage below is still sent.
                if (auto splash = _towerController->GetSplashFloors(*floor)) floors = std::move(*splash);
            } else if (floor) {
                floors.push_back(floor);
            }
            if (!floor) {
                _hit = true;
                activateCountdowns();
            }
            brindle::Random& random = brindle::Random::Shared();
            for (IDefenceZone* hitFloor : floors) {
                _hit = true;
                activateCountdowns();
                if (_weapon.CharactersCount > 0) {
                    std::vector<brindle::Ref<brindle::GameObject>> defenders = hitFloor->GetAttachedCharacters();
                    // Draws without putting back, so no list entry is drawn twice on a floor: a
                    // count of 2 among 3 defenders picks from 3, then from 2. A count above the
                    // number of defenders ends when the list is empty.
                    for (int i = 0; i < _weapon.CharactersCount && !defenders.empty(); ++i) {
                        const int index = random.Range(0, static_cast<int>(defenders.size()));
                        if (brindle::GameObject* defender = defenders[static_cast<size_t>(index)].Get())
                            if (auto* behaviour = defender->GetComponent<CharacterBehaviour>()) damage(*behaviour);
                        defenders.erase(defenders.begin() + index);
                    }
                }
            }
            if (_weapon.Explodes) explode(&other);
            towerDamageOnce();
            break;
        }
        case ECollisionType::Explosion:
            return;
    }
    // Reached by arrows and ballista arrows that rolled a hit; floor shots keep _willHit false, so
    // their defenders are not damaged again.
    if (_hit && _willHit && character && character->IsAlive()) damage(*character);
}

void BulletBehaviour::explode(const brindle::Collider2D* collider) {
    // One shot explodes once, also when it touches the ground after hitting its target.
    if (_exploded) return;
    _exploded = true;
    if (_soundManager && !_weapon.HitSoundKind.empty()) _soundManager->SoundPlayByType(_weapon.HitSoundKind);
    const brindle::Vector3 own = GetTransform().Position();
    if (_effectsManager && !_weapon.ExplosionEffect.empty()) {
        // A shell uses the collider's top edge: position 100, offset 10 and height 40 give 130.
        // Other shots burst at their own height.
        float y = own.y;
        // A shell bursts on top of what it struck.
        if (_weapon.CollisionType == ECollisionType::Explosion && collider)
            y = collider->GetTransform().Position().y + 0.5f * collider->Bounds().Size().y + collider->Offset().y;
        _effectsManager->CreateEffectAtPosition({own.x, y, 0.0f}, _weapon.ExplosionEffect);
    }
    if (_weapon.CollisionType != ECollisionType::Explosion) return;
    if (const brindle::Physics2D* physics = brindle::Physics2D::Of(GetScene())) {
        const float radius = _weapon.ExplosionRadius;
        // The blast is a horizontal line, not a circle: at x = 400 with radius 100 it covers 300
        // to 500 at the fixed ray height.
        const auto hits = physics->RaycastAll({own.x - radius, EXPLOSION_RAY_Y}, {1.0f, 0.0f}, 2.0f * radius);
        std::vector<brindle::Ref<CharacterBehaviour>> victims;
        for (const brindle::RaycastHit2D& hit : hits)
            if (CharacterBehaviour* character = hit.collider ? characterOf(*hit.collider) : nullptr)
                if (character->Model().Health.Value != 0) victims.emplace_back(character);
        // Damage after the query: a death on the bus may destroy colliders the hit list names.
        for (const auto& victim : victims)
            if (CharacterBehaviour* character = victim.Get()) damage(*character);
    }
    // The projectile itself stays until its removal countdown ends, so only its picture goes now.
    if (auto* sprite = GetGameObject().GetComponent<brindle::SpriteRenderer>()) sprite->SetEnabled(false);
    hideParticles();
}

bool BulletBehaviour::handleEnemyDeath(const CharacterDeadEvent& message) {
    // The aim point is left alone, so the shot finishes its flight as launched.
    if (_target && message.Character.Get() == _target.Get()) _target = nullptr;
    return true;
}

}  // namespace brindlemark
