/*
 * Runs one battle character, enemy or defender, by turning orders and events into states of its
 * state machine. Inject must come first, then SetModel, which settles the kind, builds the state
 * machine and weapon and subscribes to events; until then orders change no state. FixedUpdate
 * advances the weapon and the states, and a state that ends comes back through onStateFinished,
 * which chooses what follows and tells the other systems by event. Stun and flinch cut into this
 * cycle and remember an interrupted walk so that it can go on. State requests pass through
 * setState, which refuses them after death.
 */
#include "battle/ai/character_behaviour.hpp"

#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/ai/i_target_searcher.hpp"
#include "battle/ai/tower_patrol_animation.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "battle/battle_manager.hpp"
#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/simple_path_finding.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/character_damage_animation_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace brindlemark {
namespace {

using SM = CharacterStateMachine;

std::string describe(brindle::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Waits out the flinch cooldown; a free function so that nothing of a lambda's closure is kept.
brindle::Routine flinchCooldown(brindle::Ref<CharacterBehaviour> owner, float seconds, bool* flag) {
    // The flag lies inside the component, so it is written only if the component still exists
    // after the wait.
    co_await brindle::WaitSeconds(seconds);
    if (owner) *flag = true;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// held by unique_ptr, and destroying those needs the complete types.
CharacterBehaviour::CharacterBehaviour() = default;

CharacterBehaviour::~CharacterBehaviour() = default;

void CharacterBehaviour::Inject(brindle::Container& container) {
    // Only the battle manager is looked up with TryResolve: without one the character is not
    // registered and its weapon gets no skills.
    Inject(container.Resolve<EventService>(), container.Resolve<ITimeService>(), container.Resolve<GameGrid>(),
           container.Resolve<GameModelService>(), container.TryResolve<BattleManager>(),
           container.Resolve<BalanceService>());
}

void CharacterBehaviour::Inject(EventService& eventService, const ITimeService& timeService, const IPath& gameGrid,
                                const GameModelService& gameModelService, BattleManager* battleManager,
                                const BalanceService& balanceService) {
    _eventService = &eventService;
    _timeService = &timeService;
    _gameGrid = &gameGrid;
    _gameModelService = &gameModelService;
    _battleManager = battleManager;
    _balanceService = &balanceService;
}

// Accepts either kind of model, as a shared_ptr or as a value. A shared_ptr is kept, so changes to
// health or speed are seen by its other holders; a value is copied into a model of the character's
// own. Missing services or an unknown model log an error and leave the character without a state
// machine.
void CharacterBehaviour::SetModel(const std::any& model) {
    if (!_eventService || !_timeService) {
        LogUtil::Error("Character {0} got its model before its services", GetGameObject().Name());
        return;
    }
    if (const auto* shared = std::any_cast<std::shared_ptr<EnemyModel>>(&model)) {
        _enemy = *shared;
    } else if (const EnemyModel* enemy = ModelAs<EnemyModel>(model)) {
        _enemy = std::make_shared<EnemyModel>(*enemy);
    } else if (const auto* sharedDefender = std::any_cast<std::shared_ptr<DefenderModel>>(&model)) {
        _defender = *sharedDefender;
    } else if (const DefenderModel* defender = ModelAs<DefenderModel>(model)) {
        _defender = std::make_shared<DefenderModel>(*defender);
    }
    if (!_enemy && !_defender) {
        LogUtil::Error("Character {0} was given neither an enemy nor a defender model", GetGameObject().Name());
        return;
    }
    // _model points into the object held by _enemy or _defender, so it stays valid as long as that
    // pointer is kept.
    _model = _enemy ? static_cast<CharacterModel*>(_enemy.get()) : static_cast<CharacterModel*>(_defender.get());

    CharacterView* view = GetGameObject().GetComponent<CharacterView>();
    if (!view) view = &GetGameObject().AddComponent<CharacterView>(*_timeService);
    _view = view;
    // The state machine must exist before setUpEnemy or setUpDefender runs, because makeWeapon
    // stores the weapon in its context and does nothing without it.
    _stateMachine = std::make_unique<CharacterStateMachine>(CharacterContext(view, _timeService));
    _stateFinishedListener = _stateMachine->AddStateFinishedListener(
        [this](auto&, const StateFinishedEventArgs& args) { onStateFinished(args); });
    _subscriptions.emplace(*_eventService);
    _subscriptions->Subscribe(this, &CharacterBehaviour::handleWeaponAssigned);
    _subscriptions->Subscribe(this, &CharacterBehaviour::handleCharacterDead);
    _subscriptions->Subscribe(this, &CharacterBehaviour::handleDamageAnimationEvent);

    if (_enemy) {
        setUpEnemy();
    } else {
        setUpDefender();
    }
}

void CharacterBehaviour::setUpEnemy() {
    _enemy->ConstantSpeed = _enemy->Speed;
    if (_battleManager) _battleManager->RegisterCharacter(*this);
    _pathBuilder = _gameGrid;
    // The tower level and the model's own maximum go into the balance service, and the result
    // becomes both current and maximum health, so an enemy starts at full health. Without a model
    // service the level counts as 0; without a balance service the maximum stays as it was.
    const int castleLevel = _gameModelService ? _gameModelService->PlayerModel.Properties.Level : 0;
    const int health = _balanceService
                           ? _balanceService->GetEnemyMaxHealthByTowerLevel(castleLevel, _enemy->Health.MaxValue)
                           : _enemy->Health.MaxValue;
    _enemy->Health.Value = health;
    _enemy->Health.MaxValue = health;
    makeWeapon(_enemy->Weapon);
}

// Finds the first floor whose AssignedDefenders holds this defender's id, or null if there is
// none. The pointer leads into the player model's floor list, so use it at once and do not store
// it.
const TowerZoneModel* CharacterBehaviour::ownFloor() const {
    if (!_gameModelService || !_defender) return nullptr;
    for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        const auto& ids = floor.AssignedDefenders;
        if (std::find(ids.begin(), ids.end(), _defender->Id) != ids.end()) return &floor;
    }
    return nullptr;
}

std::optional<WeaponModel> CharacterBehaviour::defenderWeapon(const std::string& kind) const {
    // Works on a local copy: the forced type and the skills never reach the player's record, and
    // since each call starts from that record, skills do not add up over repeated assignments.
    std::optional<WeaponModel> weapon = _gameModelService ? _gameModelService->GetWeapon(kind) : std::nullopt;
    if (!weapon) return weapon;
    // A defender always shoots, also with a weapon whose record says otherwise: a melee blow would land on the
    // player's own tower.
    weapon->Type = EWeaponType::Range;
    if (_battleManager) _battleManager->ApplySkillsOnWeapon(*_defender, *weapon);
    return weapon;
}

void CharacterBehaviour::setUpDefender() {
    // A defender does not walk on the shared grid that enemies use; it owns a simple path builder,
    // and _pathBuilder points to it.
    _ownPathBuilder = std::make_unique<SimplePathFinding>();
    _pathBuilder = _ownPathBuilder.get();
    if (_battleManager) _battleManager->RegisterCharacter(*this);
    const TowerZoneModel* floor = ownFloor();
    // Without a floor there is no weapon and no floor animator, but the defender is registered and
    // can still take orders.
    if (!floor) {
        LogUtil::Warning("Defender {0} stands on no floor: it has no weapon", _defender->Id);
        return;
    }
    makeWeapon(defenderWeapon(floor->AssignedWeapon()));
    const std::string* animator = nullptr;
    switch (floor->ZoneType) {
        case EZoneType::Mortar:
            animator = &MortarFloorAnimator;
            // Mortar and ballista defenders also get this call on their view; rifle and bow
            // defenders only change their animator.
            _view->WeaponZoneDefender();
            break;
        case EZoneType::Ballista:
            animator = &BallistaFloorAnimator;
            _view->WeaponZoneDefender();
            break;
        case EZoneType::Rifle:
            animator = &RifleFloorAnimator;
            break;
        case EZoneType::Bow:
            animator = &BowFloorAnimator;
            break;
    }
    if (animator && !animator->empty()) _view->ChangeAnimator(*animator);
}

// Replaces the weapon in the context that the states share, or removes it when there is none. A
// raw pointer obtained from Weapon() earlier must not be used after this call.
void CharacterBehaviour::makeWeapon(std::optional<WeaponModel> weapon) {
    if (!_stateMachine) return;
    if (!weapon) {
        _stateMachine->Context.Data.WeaponController.reset();
        return;
    }
    _stateMachine->Context.Data.WeaponController =
        std::make_shared<WeaponController>(*_timeService, std::move(*weapon), *_eventService);
}

WeaponController* CharacterBehaviour::Weapon() const {
    return _stateMachine ? _stateMachine->Context.Data.WeaponController.get() : nullptr;
}

int CharacterBehaviour::CurrentState() const {
    return _stateMachine ? _stateMachine->GetState() : SM::NEUTRAL_STATE_ID;
}

void CharacterBehaviour::FixedUpdate() {
    if (!_stateMachine || !_timeService->Active()) return;
    // The weapon advances before the states, so a state sees this step's cooldown. A stun freezes
    // the weapon while the state machine keeps running.
    if (WeaponController* weapon = Weapon(); weapon && !_stunned) weapon->Update();
    _stateMachine->Update();
}

void CharacterBehaviour::OnDestroy() {
    // The handlers were subscribed with this object's address, so they have to go before the
    // component does.
    if (_subscriptions) _subscriptions->Dispose();
    if (_stateMachine) _stateMachine->RemoveStateFinishedListener(_stateFinishedListener);
}

void CharacterBehaviour::setState(int state, std::any parameter) {
    if (!_stateMachine) return;
    const std::optional<int> pending = _stateMachine->GetExpectedState();
    // A requested DEAD counts as dead even before the machine has entered it; otherwise an order
    // in the same step could replace the death.
    if (_stateMachine->GetState() == SM::DEAD || (pending && *pending == SM::DEAD)) {
        LogUtil::Debug("Something tried to set characted state to {0} while character was dead", state);
        return;
    }
    _stateMachine->SetState(state, std::move(parameter));
}

void CharacterBehaviour::setSortingOrder(int order) {
    if (CharacterView* view = _view.Get()) view->SetSortingOrder(order);
}

void CharacterBehaviour::publishFinished(int state, int code) {
    _eventService->SendMessage(CharacterStateFinishedEvent(GetGameObject().GetRef(), state, code));
}

void CharacterBehaviour::Move(brindle::Vector3 position) {
    if (!_stateMachine) return;
    if (_stunned) {
        // A stunned character keeps only the newest destination: ordered to A and then to B, it
        // walks to B when the stun ends.
        _moveAfterStunning = position;
        _isMovedAtTimeStunned = true;
        return;
    }
    // Stored before the path is built, since an interrupted walk is resumed by calling Move with
    // this position, which plans a new path from wherever the character then stands.
    _lastMovePostion = position;
    const brindle::Vector3 from = GetTransform().Position();
    std::optional<WalkingPath> path = _pathBuilder ? _pathBuilder->BuildPath(from, position) : std::nullopt;
    if (!path) {
        LogUtil::Debug("Can't build path from {0} to {1}", describe(from), describe(position));
        return;
    }
    setState(SM::WALK, std::move(*path));
    setSortingOrder(MOVE_LAYER_ORDER);
}

void CharacterBehaviour::Attack(brindle::Ref<brindle::GameObject> target) {
    // Unlike a move, an attack ordered during a stun is dropped, not remembered.
    if (_stunned) return;
    _lastAssignedTarget = target;
    setState(SM::ATTACK, std::move(target));
}

void CharacterBehaviour::Attack(std::shared_ptr<ITargetSearcher> target) {
    if (_stunned) return;
    // A searcher is no scene object: a death never ends the attack through the last assigned target.
    _lastAssignedTarget = nullptr;
    setState(SM::ATTACK, std::move(target));
}

void CharacterBehaviour::Stop() { setState(SM::IDLE); }

void CharacterBehaviour::SpecialSkill() { setState(SM::SPECIAL_SKILL); }

bool CharacterBehaviour::IsMoving() const { return CurrentState() == SM::WALK; }

// Starts or ends a stun; repeating the present value does nothing, so a second stun cannot disturb
// the remembered walk.
void CharacterBehaviour::SetStun(bool stun) {
    if (!_stateMachine || CurrentState() == SM::DEAD || _stunned == stun) return;
    _stunned = stun;
    if (stun) {
        // A running flinch is left to play out; onStateFinished then sees the stun and goes to
        // IDLE.
        if (CurrentState() == SM::DAMAGE) return;
        if (CurrentState() == SM::WALK) {
            _moveAfterStunning = _lastMovePostion;
            _isMovedAtTimeStunned = true;
        }
        setState(SM::IDLE);
        return;
    }
    if (_isMovedAtTimeStunned) {
        // _stunned is already false here, otherwise Move would only store the position again. The
        // mark is cleared first so that the next stun starts without an old walk.
        _isMovedAtTimeStunned = false;
        Move(_moveAfterStunning);
        return;
    }
    setState(SM::IDLE);
    // With no walk to resume, an attack is reported as finished, so that whoever gives the orders
    // can give a new one in place of those dropped during the stun.
    publishFinished(SM::ATTACK, 0);
}

void CharacterBehaviour::SetTimeScale(float timeScale) {
    if (!IsAlive()) return;
    if (WeaponController* weapon = Weapon()) weapon->SetTimeScale(timeScale);
    if (CharacterView* view = _view.Get()) view->ChangeAnimationSpeed(timeScale);
}

bool CharacterBehaviour::CanChangeTargetByAttacks() const {
    const CharacterView* view = _view.Get();
    return view && view->CanChangeTargetByAttacks();
}

bool CharacterBehaviour::AttackAsChargable() const {
    const WeaponController* weapon = Weapon();
    return weapon && weapon->Weapon().Explodes;
}

void CharacterBehaviour::UpdateWeapon(const std::string& newWeapon) {
    if (!_defender) return;
    // An unknown weapon kind yields no model, and makeWeapon then takes the present weapon away.
    makeWeapon(defenderWeapon(newWeapon));
}

void CharacterBehaviour::SetBoxState(int boxState, bool withBox) {
    // The box state is both the id of the state to enter and part of the parameter handed to it.
    setState(boxState, TowerPatrolAnimation{boxState, withBox});
}

EDirection CharacterBehaviour::GetDirection() const {
    const CharacterView* view = _view.Get();
    return view ? view->Direction() : EDirection::Left;
}

void CharacterBehaviour::SetDirection(EDirection direction) {
    if (CharacterView* view = _view.Get()) view->SetDirection(direction);
}

void CharacterBehaviour::Flip() {
    if (CharacterView* view = _view.Get()) view->Flip();
}

void CharacterBehaviour::DropBox() {
    if (CharacterView* view = _view.Get()) view->DropBox();
}

// Chooses what follows a state that has ended. Attacks and special skills lead to READY, a flinch
// goes back to what it interrupted, and the rest end in IDLE. The new state is requested before
// the event is sent, so an order given in answer to the event is not overwritten by READY or IDLE.
void CharacterBehaviour::onStateFinished(const StateFinishedEventArgs& args) {
    const int state = args.StateId;
    if (state == SM::ATTACK || state == SM::SPECIAL_SKILL) {
        setState(SM::READY);
        publishFinished(state, args.Code);
        return;
    }
    if (state == SM::DAMAGE) {
        if (_stunned) {
            setState(SM::IDLE);
            return;
        }
        // An interrupted walk is planned again to its last destination. An interrupted attack is
        // not resumed but reported as finished with code 0.
        switch (_stateBeforeDamage) {
            case SM::WALK:
                Move(_lastMovePostion);
                break;
            case SM::ATTACK:
                setState(SM::READY);
                publishFinished(SM::ATTACK, 0);
                break;
            case SM::READY:
                setState(SM::READY);
                break;
            default:
                break;
        }
        return;
    }
    if (state == SM::WALK && _enemy && _enemy->Type == EEnemyType::Chargable) {
        // A chargeable enemy charges before its first blow; one without a weapon has nothing to charge.
        if (WeaponController* weapon = Weapon()) weapon->ActivateCooldown();
        if (CharacterView* view = _view.Get()) view->PlayAnimation(SM::READY);
    }
    setSortingOrder(STAY_LAYER_ORDER);
    setState(SM::IDLE);
    if (_enemy) SetDirection(EDirection::Right);
    publishFinished(state, args.Code);
}

bool CharacterBehaviour::handleWeaponAssigned(const WeaponAssignedEvent& message) {
    if (!_defender || !_gameModelService) return true;
    // The event names no defender, so each one checks for itself: it takes the weapon only if its
    // own floor has the weapon's zone type. A rifle therefore leaves a defender on a bow floor
    // unchanged.
    const std::optional<WeaponModel> weapon = _gameModelService->GetWeapon(message.WeaponKind);
    const TowerZoneModel* floor = ownFloor();
    if (weapon && floor && floor->ZoneType == weapon->ZoneType) makeWeapon(defenderWeapon(message.WeaponKind));
    return true;
}

bool CharacterBehaviour::handleCharacterDead(const CharacterDeadEvent& message) {
    brindle::GameObject* dead = message.Character.Get();
    if (!dead) return true;
    if (dead == &GetGameObject()) {
        setState(SM::DEAD);
        // Arrows and effects stuck to the body go back to their pools, last child first.
        const auto& children = GetTransform().Children();
        // Counting down keeps the indices still to come valid if Hide takes a child out of the
        // list. Three children are visited as 2, 1, 0, and an empty list skips the loop.
        for (size_t i = children.size(); i-- > 0;) {
            brindle::GameObject& child = children[i]->GetGameObject();
            if (child.IsDestroyed()) continue;
            if (PoolObject* pooled = child.GetComponent<PoolObject>(); pooled && pooled->Owner()) pooled->Hide();
        }
        return true;
    }
    // When the object under attack dies, the current state is ended with code 0 instead of running
    // on against a dead target.
    if (_lastAssignedTarget && _lastAssignedTarget.Get() == dead && _stateMachine) _stateMachine->ExitState(0);
    return true;
}

bool CharacterBehaviour::handleDamageAnimationEvent(const CharacterDamageAnimationEvent& message) {
    if (message.Character.Get() != this) return true;
    if (!_canPlayDamageAnimation || _defenderWithBox) return true;
    if (CurrentState() == SM::DEAD) return true;
    // Blocked at once, not when the flinch ends: with a drawn wait of 7 seconds, further hits
    // within those 7 seconds cause no flinch.
    _canPlayDamageAnimation = false;
    const float wait = brindle::Random::Shared().Range(MIN_FLINCH_COOLDOWN, MAX_FLINCH_COOLDOWN);
    StartRoutine(flinchCooldown(brindle::Ref<CharacterBehaviour>(this), wait, &_canPlayDamageAnimation));
    // Must be read before DAMAGE is requested, as onStateFinished uses it to decide how to go on.
    _stateBeforeDamage = CurrentState();
    setState(SM::DAMAGE);
    return true;
}

}  // namespace brindlemark
