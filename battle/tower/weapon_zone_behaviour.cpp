/*
 * Runs a floor whose mounted weapon does the shooting while its defenders take turns carrying
 * boxes to it. FixedUpdate drives the weapon: attack enters the attack state, and its finish comes
 * back through onWeaponStateFinished, which repeats the order or resets the floor. Events drive
 * the shuttle: processReloadingWeapon gives the walker one step, and handleCharacterStateFinished
 * advances _moveDirection and asks for the next. Shots do not wait for a delivered box, but when a
 * rebuilt defender list turns out empty the weapon goes idle.
 */
#include "battle/tower/weapon_zone_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/character_view.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/tower/tower_state_machine.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/di/container.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/scene_object_repository.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>

namespace brindlemark {

using SM = CharacterStateMachine;

WeaponZoneBehaviour::WeaponZoneBehaviour() = default;
// Defaulted here, where TowerStateMachine is a complete type, as deleting the state machine
// requires.
WeaponZoneBehaviour::~WeaponZoneBehaviour() = default;

void WeaponZoneBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<GameModelService>(), container.Resolve<ObjectFactory>(),
           container.TryResolve<TargetSearcherFactory>(), container.Resolve<ITimeService>(),
           container.TryResolve<EffectsManager>());
}

void WeaponZoneBehaviour::Inject(EventService& eventService, GameModelService& gameModelService, IFactory& factory,
                                 const TargetSearcherFactory* searchers, const ITimeService& timeService,
                                 EffectsManager* effectsManager) {
    // Stored before the base injection, so anything the base starts already finds them;
    // weaponRoomInit builds nothing while _timeService is null.
    _timeService = &timeService;
    _effectsManager = effectsManager;
    DefenceZoneBehaviour::Inject(eventService, gameModelService, factory, searchers);
}

WeaponController* WeaponZoneBehaviour::Controller() const {
    return _stateMachine ? _stateMachine->Context.Controller.get() : nullptr;
}

CharacterBehaviour* WeaponZoneBehaviour::Walker() const {
    // The index can lie past the end after the list was rebuilt shorter, which gives null until
    // processReloadingWeapon wraps it.
    return _currentWalkerIndex < _defendersList.size() ? _defendersList[_currentWalkerIndex].Get() : nullptr;
}

std::vector<CharacterBehaviour*> WeaponZoneBehaviour::ShuttleDefenders() const {
    std::vector<CharacterBehaviour*> defenders;
    for (const auto& defender : _defendersList) defenders.push_back(defender.Get());
    return defenders;
}

void WeaponZoneBehaviour::FixedUpdate() {
    if (!_stateMachine || !_timeService || !_timeService->Active()) return;
    // The controller goes first, so the attack state's cooldown check in the same tick sees its
    // updated state.
    if (WeaponController* controller = Controller()) controller->Update();
    _stateMachine->Update();
}

// ---- the weapon -----------------------------------------------------------------------------------------------

std::optional<WeaponModel> WeaponZoneBehaviour::floorWeapon() const {
    // With records of types A, B, B, a floor built from the third gets the weapon assigned to the
    // second.
    const TowerZoneModel* zone = TowerZone();
    if (!zone || !_gameModelService) return std::nullopt;
    // Weapons go by floor type: the first record of this type carries the weapon of every floor of it.
    for (const TowerZoneModel& record : _gameModelService->PlayerModel.TowerZones)
        if (record.ZoneType == zone->ZoneType) return _gameModelService->GetWeapon(record.AssignedWeapon());
    return std::nullopt;
}

void WeaponZoneBehaviour::changeWeaponAnimator(const std::string& kind) {
    if (!_stateMachine || !_stateMachine->Context.TowerCharacterView) return;
    _stateMachine->Context.TowerCharacterView->ChangeAnimator(WEAPON_ANIMATOR_FOLDER + kind);
}

std::shared_ptr<WeaponController> WeaponZoneBehaviour::makeController(WeaponModel weapon) const {
    return std::make_shared<WeaponController>(*_timeService, std::move(weapon), _effectsManager, *_eventService);
}

void WeaponZoneBehaviour::weaponRoomInit() {
    if (!_timeService || !_eventService) return;
    std::optional<WeaponModel> weapon = floorWeapon();
    if (weapon) applySkillsOnWeapon(*weapon);

    ICharacterView* view = nullptr;
    if (brindle::GameObject* mounted = TowerWeapon.Get()) {
        // The figure keeps its view across set-ups; the view only reads the object's animator and position.
        CharacterView* existing = mounted->GetComponent<CharacterView>();
        view = existing ? existing : &mounted->AddComponent<CharacterView>(*_timeService, 1.0f);
    } else {
        LogUtil::Error("Weapon floor {0} has no TowerWeapon object: its weapon cannot fire", GetGameObject().Name());
    }
    // Built even without a view or a weapon; the attack state then returns from each update
    // without aiming. The listener may capture this because the floor owns the machine.
    _stateMachine =
        std::make_unique<TowerStateMachine>(TowerWeaponContext(view, weapon ? makeController(*weapon) : nullptr));
    _stateMachine->AddStateFinishedListener(
        [this](auto&, const StateFinishedEventArgs& args) { onWeaponStateFinished(args); });
    // Has to follow the creation of the state machine, through whose context the animator is
    // reached.
    if (weapon) changeWeaponAnimator(weapon->Kind);
}

void WeaponZoneBehaviour::updateWeapon(const WeaponModel& weapon) {
    if (!_stateMachine) return;
    changeWeaponAnimator(weapon.Kind);
    // Skills are applied to a copy, so the caller's model keeps its own values. Only the
    // controller is replaced; the state machine and its current state stay.
    WeaponModel raised = weapon;
    applySkillsOnWeapon(raised);
    _stateMachine->Context.Controller = makeController(std::move(raised));
}

// The order carries _target, not the argument, so both must name the same sector. The attack state
// accepts only a Ref<BattleZoneSectorBehaviour> as its parameter.
void WeaponZoneBehaviour::attack(BattleZoneSectorBehaviour& target) {
    if (target.GetEnemies().empty()) {
        resetTarget();
        return;
    }
    // The defenders are given no order: the mounted weapon does the shooting.
    if (_stateMachine) _stateMachine->SetState(TowerStateMachine::ATTACK, _target);
    publishState();
}

void WeaponZoneBehaviour::resetTarget() {
    // Set before the switch to idle, so that a finish reported during the switch is ignored by
    // onWeaponStateFinished instead of renewing the order.
    _state = EDefenceZoneState::NoTarget;
    if (_stateMachine) _stateMachine->SetState(TowerStateMachine::IDLE);
    _target = nullptr;
    publishState();
}

void WeaponZoneBehaviour::onWeaponStateFinished(const StateFinishedEventArgs& args) {
    if (_state != EDefenceZoneState::Attack || args.StateId != TowerStateMachine::ATTACK) return;
    // The order is issued again: a drained sector then resets the floor.
    if (BattleZoneSectorBehaviour* target = _target.Get())
        attack(*target);
    else
        resetTarget();
}

// ---- the ammunition shuttle -----------------------------------------------------------------------------------

void WeaponZoneBehaviour::buildDefendersList() {
    _defendersList.clear();
    for (CharacterBehaviour* defender : livingDefenders()) _defendersList.emplace_back(defender);
    // An empty list also gives false. The walker index is left alone here and may no longer fit
    // the new list.
    _isLastDefender = _defendersList.size() == 1;
}

bool WeaponZoneBehaviour::isListed(const brindle::GameObject* go) const {
    return std::any_of(_defendersList.begin(), _defendersList.end(),
                       [go](const auto& defender) { return defender && &defender->GetGameObject() == go; });
}

int WeaponZoneBehaviour::livingListed() const {
    // Entries stay listed after a death until the next rebuild, so the living have to be counted,
    // not taken from the list's size.
    return static_cast<int>(std::count_if(_defendersList.begin(), _defendersList.end(),
                                          [](const auto& defender) { return defender && defender->IsAlive(); }));
}

// Gives the current walker the order for _moveDirection. Deaths are only counted at first: if
// another defender dies during BringBox, the list is rebuilt once the direction is back at GetBox.
// With force it is rebuilt at once and the trip starts over at the store.
void WeaponZoneBehaviour::processReloadingWeapon(bool force) {
    if (!_battle) return;
    if (force || (_howManyDied > 0 && _moveDirection == EMoveDirection::GetBox)) {
        buildDefendersList();
        if (_defendersList.empty()) {
            if (_stateMachine) _stateMachine->SetState(TowerStateMachine::IDLE);
            stop();
            return;
        }
        _howManyDied = 0;
        _moveDirection = EMoveDirection::GetBox;
    }
    // After a death the list can be shorter than the turn: the first defender carries next, so the shuttle never
    // stops while someone is left to carry.
    if (_currentWalkerIndex >= _defendersList.size()) _currentWalkerIndex = 0;
    CharacterBehaviour* walker = Walker();
    if (!walker || _holdPosition) return;

    const auto walkTo = [walker](float x) { walker->Move({x, 0.0f, 0.0f}); };
    switch (_moveDirection) {
        case EMoveDirection::GetBox:
            // Without the marker the walker is sent to its own position. Some order must be given,
            // because the shuttle moves on only when a step finishes.
            if (const brindle::GameObject* store = StoreMarker.Get())
                walkTo(store->GetTransform().Position().x);
            else
                walkTo(walker->GetTransform().Position().x);
            break;
        case EMoveDirection::EmptyHide:
            walker->SetBoxState(SM::BOX_HIDE, false);
            break;
        case EMoveDirection::BoxShow:
            walker->SetBoxState(SM::BOX_SHOW, true);
            break;
        case EMoveDirection::BringBox:
            if (const brindle::GameObject* weapon = TowerWeapon.Get())
                walkTo(weapon->GetTransform().Position().x);
            else
                walkTo(walker->GetTransform().Position().x);
            break;
        case EMoveDirection::BoxHide:
            walker->SetBoxState(SM::BOX_HIDE, true);
            break;
        case EMoveDirection::EmptyShow:
            walker->SetBoxState(SM::BOX_SHOW, false);
            break;
        case EMoveDirection::ReturnToPlace: {
            // Homes are recorded at battle start; a defender without an entry stays where it
            // stands.
            auto home = _rememberPositions.find(&walker->GetGameObject());
            walkTo(home != _rememberPositions.end() ? home->second : walker->GetTransform().Position().x);
            break;
        }
    }
    // Holds for the whole trip; moveDirectionNext lifts it once the walker is home.
    walker->ForbidDamageAnimation(true);
}

// Only changes the state; the caller has to follow with processReloadingWeapon to give the
// matching order.
void WeaponZoneBehaviour::moveDirectionNext() {
    if (_moveDirection == EMoveDirection::ReturnToPlace) {
        if (CharacterBehaviour* walker = Walker()) {
            walker->ForbidDamageAnimation(false);
            if (walker->GetDirection() == EDirection::Right) walker->Flip();
        }
        // With three defenders, index 2 is followed by (2 + 1) % 3 = 0. The check for an empty
        // list avoids a modulo by zero.
        _currentWalkerIndex = _defendersList.empty() ? 0 : (_currentWalkerIndex + 1) % _defendersList.size();
        _moveDirection = EMoveDirection::GetBox;
        return;
    }
    // The last one left goes straight back to the store without walking home.
    if (_moveDirection == EMoveDirection::EmptyShow && _isLastDefender) {
        _moveDirection = EMoveDirection::GetBox;
        return;
    }
    // Relies on EMoveDirection listing its values consecutively in the order of the trip, with
    // ReturnToPlace, handled above, as the last.
    _moveDirection = static_cast<EMoveDirection>(static_cast<int>(_moveDirection) + 1);
}

bool WeaponZoneBehaviour::handleCharacterStateFinished(const CharacterStateFinishedEvent& message) {
    const brindle::GameObject* go = message.Character.Get();
    if (!go || !_defendersRepository) return true;
    const std::vector<brindle::GameObject*> own = _defendersRepository->GetAll();
    // Both places are checked: a dead defender can be detached yet still listed, and a defender of
    // the floor can be missing from the list.
    if (!isListed(go) && std::find(own.begin(), own.end(), go) == own.end()) return true;
    // Only the walker's own steps move the shuttle on; what the others finish is consumed without effect.
    const CharacterBehaviour* walker = Walker();
    const int state = message.StateId;
    // Walks end GetBox, BringBox and ReturnToPlace; hiding and showing end the box steps. Other
    // finished states must not advance the trip.
    const bool shuttleStep = state == SM::WALK || state == SM::BOX_HIDE || state == SM::BOX_SHOW;
    if (walker && &walker->GetGameObject() == go && shuttleStep && !_holdPosition) {
        // The direction advances first, since processReloadingWeapon reads it to choose the next
        // order.
        moveDirectionNext();
        processReloadingWeapon(false);
    }
    return false;
}

bool WeaponZoneBehaviour::handleCharacterDeath(const CharacterDeadEvent& message) {
    const brindle::GameObject* dead = message.Character.Get();
    if (!dead || !_defendersRepository) return true;
    if (!isListed(dead)) {
        // A defender of this floor outside the shuttle leaves the floor all the same; other deaths do nothing here.
        _defendersRepository->Detach(dead);
        return true;
    }
    _defendersRepository->Detach(dead);
    // Counted even when the walker is not the one who died, so that the next GetBox rebuilds the
    // list.
    ++_howManyDied;
    const CharacterBehaviour* walker = Walker();
    if (walker && &walker->GetGameObject() == dead) {
        // A dead walker would never finish its step, so the trip restarts at once with whoever the
        // turn now falls to.
        processReloadingWeapon(true);
    } else if (livingListed() == 1) {
        _isLastDefender = true;
        // The sole survivor need not finish the walk home, as nobody else is waiting for a turn;
        // it heads for the store again.
        if (_moveDirection == EMoveDirection::ReturnToPlace) processReloadingWeapon(true);
    }
    return true;
}

bool WeaponZoneBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    if (message.State == EBattleState::Started) {
        // Unlike a plain floor the defenders are not placed again: they keep their objects from battle to battle.
        _isLastDefender = false;
        // Must be set before the first processReloadingWeapon call below, which returns at once
        // outside a battle.
        _battle = true;
        buildDefendersList();
        // Homes are taken before the first walk order; recorded later, the walker's home could be
        // a point on its way.
        _rememberPositions.clear();
        for (const auto& defender : _defendersList)
            _rememberPositions[&defender->GetGameObject()] = defender->GetTransform().Position().x;
        _currentWalkerIndex = 0;
        _howManyDied = 0;
        // The last battle's walker was sent home at its end: every battle starts with a trip to the store.
        _moveDirection = EMoveDirection::GetBox;
        if (!_defendersList.empty()) processReloadingWeapon(false);
        resetTarget();
        return true;
    }
    // Any state other than Started counts as the end. Clearing the flag first keeps later finished
    // steps from ordering new ones.
    _battle = false;
    if (!_holdPosition && livingListed() > 0) {
        // When the walk home finishes, moveDirectionNext sees this direction, allows the damage
        // animation again and turns the walker if it faces right.
        _moveDirection = EMoveDirection::ReturnToPlace;
        if (CharacterBehaviour* walker = Walker(); walker && walker->IsAlive()) {
            walker->DropBox();
            auto home = _rememberPositions.find(&walker->GetGameObject());
            if (home != _rememberPositions.end()) walker->Move({home->second, 0.0f, 0.0f});
        }
    }
    // The weapon stops shooting with the battle, also at enemies still walking away.
    if (_stateMachine) _stateMachine->SetState(TowerStateMachine::IDLE);
    stop();
    return true;
}

}  // namespace brindlemark
