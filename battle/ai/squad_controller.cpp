/*
 * Steers a group of enemies as one unit. Orders such as Move and Attack set the squad's state and
 * are passed to the members, whose finished states come back as events;
 * handleCharacterStateFinished then picks the next action from the squad's state. Results go out
 * as messages for a finished target, a stop, a new sector or a destroyed squad. Members are kept
 * as handles, so a destroyed one reads as null and is passed over. During a move,
 * _moveStateCounter and the Arrived flags must be changed together, or the squad would wait for
 * the wrong number of walkers.
 */
#include "battle/ai/squad_controller.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/i_impact_manager.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/events/squad_finished_target_event.hpp"
#include "foundation/events/squad_stopped_event.hpp"
#include "foundation/models/enemy_model.hpp"

#include <algorithm>

namespace brindlemark {

using SM = CharacterStateMachine;

// The event service is required, as it is dereferenced here and at each message. Searchers,
// Impacts and Camera may be null and are tested before use.
SquadController::SquadController(SquadServices services) : _services(std::move(services)) {
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &SquadController::handleCharacterDeath);
    _subscriptions->Subscribe(this, &SquadController::handleCharacterStateFinished);
}

SquadController::~SquadController() = default;

// Subscriptions are dropped first, so that a message raised while members are destroyed cannot
// reach a handler that erases from the list being walked.
void SquadController::Dispose() {
    if (_subscriptions) _subscriptions->Dispose();
    for (SlaveContext& slave : _slaves)
        if (CharacterBehaviour* member = slave.Character.Get()) member->GetGameObject().Destroy();
    _slaves.clear();
}

void SquadController::Add(brindle::GameObject& character) {
    auto* member = character.GetComponent<CharacterBehaviour>();
    if (!member) {
        brindle::Log::Debug("Trying to add wrong object to squad");
        return;
    }
    // The latest added member with a model decides the squad's type, whereas GetModel reads the
    // first living member, so a squad is expected to hold one kind of enemy.
    if (const EnemyModel* model = member->Enemy()) Type = model->Type;
    // Arrived starts as true because a new member is not on its way anywhere.
    _slaves.push_back({member, nullptr, true});
}

void SquadController::Move(BattleZoneSectorBehaviour& destinationSector) {
    _firstMove = true;
    // This also refuses the sector the squad already holds, since that one has an occupant too.
    if (destinationSector.Squad()) {
        brindle::Log::Debug("Can't move to sector " + destinationSector.GetGameObject().Name() +
                            ". Another squad occupies this sector");
        return;
    }
    _state = ESquadState::Move;
    // The old sector is released only if it still names this squad, so another squad's claim is
    // not wiped out.
    if (BattleZoneSectorBehaviour* old = _sector.Get(); old && old->Squad() == this) old->SetSquad(nullptr);
    _sector = &destinationSector;
    destinationSector.SetSquad(this);
    _moveStateCounter = static_cast<int>(_slaves.size());

    // Places are gathered for the whole squad before anyone is sent off, so one failed attachment
    // leaves nobody walking.
    std::vector<brindle::Vector3> places;
    for (SlaveContext& slave : _slaves) {
        CharacterBehaviour* member = slave.Character.Get();
        std::optional<brindle::Vector3> place =
            member ? destinationSector.Attach(member->GetGameObject()) : std::nullopt;
        if (!place) {
            brindle::Log::Debug("Can't attach game object " +
                                (member ? member->GetGameObject().Name() : std::string("(destroyed)")) + " to sector " +
                                destinationSector.GetGameObject().Name());
            // Nobody walks: the squad stands where it is and can take the next order.
            _moveStateCounter = 0;
            for (SlaveContext& s : _slaves) s.Arrived = true;
            Stop();
            return;
        }
        // The member cannot be null here: a destroyed one got no place and has already ended the
        // move above.
        if (BattleZoneSectorBehaviour* last = slave.LastSector.Get(); last && last != &destinationSector)
            last->Detach(member->GetGameObject());
        slave.LastSector = &destinationSector;
        places.push_back(*place);
    }
    // The shift is taken off x: a melee member given a place at x = 300 walks to 290.
    const float shift = Type == EEnemyType::Melee ? 10.0f : destinationSector.GetOffset();
    for (size_t i = 0; i < _slaves.size(); ++i) {
        // Cleared before the walk order, because an arrival is ignored while the flag is still
        // true.
        _slaves[i].Arrived = false;
        _slaves[i].Character->Move(places[i] - brindle::Vector3{shift, 0.0f, 0.0f});
    }
}

void SquadController::Attack(brindle::GameObject& target) {
    if (_state == ESquadState::Move) {
        brindle::Log::Debug("Can't switch to attack state while squad is moving");
        return;
    }
    // Chargeable members all receive the ordered target itself, with no search for single victims.
    if (Type == EEnemyType::Chargable) {
        _state = ESquadState::Attack;
        for (CharacterBehaviour* member : GetSlaves())
            if (!performAttack(*member, target.GetRef())) break;
        return;
    }
    // Without a search service the searcher is null, so the first member gets no target and the
    // attack is reported as finished at once. The searcher outlives this call and supplies later
    // victims, also to members arriving from a move.
    _targetSearcher = _services.Searchers ? _services.Searchers->Create(&target) : nullptr;
    _state = ESquadState::Attack;
    // The loop ends at the first member without a victim; going on would report the finished
    // target again for each of the rest.
    for (CharacterBehaviour* member : GetSlaves())
        if (!performAttack(*member, _targetSearcher ? _targetSearcher->FindNextTarget() : nullptr)) break;
}

// Returns false only when there was no target. True does not mean that an attack began: in a
// sector the squad may not attack from, the member is stopped without a message, and the caller's
// loop goes on to stop the others too.
bool SquadController::performAttack(CharacterBehaviour& member, brindle::Ref<brindle::GameObject> target) {
    if (!target) {
        // Remembered before the state is overwritten, as the waiting for walkers has to be called
        // off only during a move.
        const bool wasMoving = _state == ESquadState::Move;
        _state = ESquadState::Idle;
        memberGoesIdle(member);
        if (wasMoving) {
            // The move ends here: the members still walking are no longer waited for.
            _moveStateCounter = 0;
            for (SlaveContext& slave : _slaves) slave.Arrived = true;
        }
        _services.Events->SendMessage(SquadFinishedTargetEvent(this));
        return false;
    }
    if (!canAttackFromSector()) {
        _state = ESquadState::Idle;
        memberGoesIdle(member);
        return true;
    }
    member.Attack(target);
    return true;
}

// AttackSectors holds one flag per sector index. With the flags false, true, sector 1 allows an
// attack, while sector 2 lies past the end and does not. A missing model or sector also means no.
bool SquadController::canAttackFromSector() const {
    const EnemyModel* model = GetModel();
    const BattleZoneSectorBehaviour* sector = _sector.Get();
    if (!model || !sector) return false;
    const int index = sector->Index;
    return index >= 0 && index < static_cast<int>(model->AttackSectors.size()) &&
           model->AttackSectors[static_cast<size_t>(index)];
}

void SquadController::memberGoesIdle(CharacterBehaviour& member) { member.Stop(); }

void SquadController::finishTarget() {
    // Idle is set before the members stop, so that a state they finish by stopping is not answered
    // with another attack.
    _state = ESquadState::Idle;
    for (CharacterBehaviour* member : GetSlaves()) memberGoesIdle(*member);
    _services.Events->SendMessage(SquadFinishedTargetEvent(this));
}

void SquadController::Stop() {
    _state = ESquadState::Idle;
    for (CharacterBehaviour* member : GetSlaves()) memberGoesIdle(*member);
    _services.Events->SendMessage(SquadStoppedEvent(this));
}

// Counts each member once per move. With three walkers the counter goes 3, 2, 1, 0, and only the
// last arrival ends the move.
void SquadController::decreaseMoveStateCounter(SlaveContext& slave) {
    if (slave.Arrived || _moveStateCounter <= 0) return;
    slave.Arrived = true;
    if (--_moveStateCounter > 0) return;
    // With a searcher at hand the arriving members have been given victims already, so the squad
    // goes on as attacking instead of being stopped. The sector message follows after the new
    // state is set.
    if (_targetSearcher)
        _state = ESquadState::Attack;
    else
        Stop();
    BattleZoneSectorBehaviour* sector = _sector.Get();
    _services.Events->SendMessage(
        SquadChangedSectorEvent(this, sector ? sector->GetGameObject().GetRef() : brindle::Ref<brindle::GameObject>()));
}

void SquadController::WalkAwayAndDie() {
    _state = ESquadState::WalkAwayAndDie;
    // The sector is freed at once, so another squad can move in while this one is still walking
    // off.
    if (BattleZoneSectorBehaviour* sector = _sector.Get(); sector && sector->Squad() == this) sector->SetSquad(nullptr);
    _sector = nullptr;
    // Without a spawn marker the exit is the world origin, still moved by the camera's shift. The
    // members stay in the list until their walk ends and handleCharacterStateFinished destroys
    // them.
    brindle::Vector3 exit{};
    if (brindle::GameObject* marker = _services.SpawnMarker.Get()) exit = marker->GetTransform().Position();
    if (_services.Camera) exit.x += _services.Camera->SpawnMarkerShift;
    for (SlaveContext& slave : _slaves) {
        CharacterBehaviour* member = slave.Character.Get();
        if (!member) continue;
        member->Move(exit);
        if (BattleZoneSectorBehaviour* last = slave.LastSector.Get()) last->Detach(member->GetGameObject());
        slave.LastSector = nullptr;
    }
}

void SquadController::specialSkill() {
    const EnemyModel* model = GetModel();
    // An impact equal to a default-made one counts as none. Whether or not something is cast, the
    // members still perform the skill.
    if (model && model->Impact != ImpactModel{} && _services.Searchers) {
        if (auto targets = _services.Searchers->Create(*this, model->Impact); targets && _services.Impacts)
            _services.Impacts->Cast(model->Impact, *targets);
    }
    _state = ESquadState::SpecialSkill;
    for (CharacterBehaviour* member : GetSlaves()) member->SpecialSkill();
}

std::vector<brindle::Ref<brindle::GameObject>> SquadController::GetAll() const {
    std::vector<brindle::Ref<brindle::GameObject>> all;
    for (CharacterBehaviour* member : GetSlaves()) all.push_back(member->GetGameObject().GetRef());
    return all;
}

// The result is a snapshot, so callers can loop over it while _slaves changes. The pointers are
// not owned and should not be kept.
std::vector<CharacterBehaviour*> SquadController::GetSlaves() const {
    std::vector<CharacterBehaviour*> slaves;
    for (const SlaveContext& slave : _slaves)
        if (CharacterBehaviour* member = slave.Character.Get()) slaves.push_back(member);
    return slaves;
}

// Only the first living member is asked, so the result is null if that one has no enemy model,
// even if others do.
EnemyModel* SquadController::GetModel() const {
    for (const SlaveContext& slave : _slaves)
        if (CharacterBehaviour* member = slave.Character.Get()) return member->Enemy();
    return nullptr;
}

IBattleSector* SquadController::GetSector() const { return _sector.Get(); }

SquadController::SlaveContext* SquadController::findSlave(const brindle::GameObject* character) {
    if (!character) return nullptr;
    for (SlaveContext& slave : _slaves)
        if (CharacterBehaviour* member = slave.Character.Get(); member && &member->GetGameObject() == character)
            return &slave;
    return nullptr;
}

bool SquadController::isMember(const CharacterBehaviour* character) const {
    return character && std::any_of(_slaves.begin(), _slaves.end(),
                                    [&](const SlaveContext& slave) { return slave.Character.Get() == character; });
}

// Entries of destroyed members are swept out as well, so more than one may go. Pointers and
// references into _slaves are invalid afterwards.
void SquadController::removeSlave(const brindle::GameObject* character) {
    std::erase_if(_slaves, [&](const SlaveContext& slave) {
        CharacterBehaviour* member = slave.Character.Get();
        return !member || &member->GetGameObject() == character;
    });
}

bool SquadController::handleCharacterDeath(const CharacterDeadEvent& message) {
    brindle::GameObject* dead = message.Character.Get();
    SlaveContext* slave = findSlave(dead);
    if (!slave) return true;
    const bool countArrival = _state == ESquadState::Move && !slave->Arrived;
    // A member that dies on the way counts as arrived, otherwise the rest would never complete the
    // move. This comes before the removal, which invalidates the slave pointer.
    if (countArrival) decreaseMoveStateCounter(*slave);
    removeSlave(dead);
    if (_slaves.empty()) {
        if (BattleZoneSectorBehaviour* sector = _sector.Get(); sector && sector->Squad() == this)
            sector->SetSquad(nullptr);
        _services.Events->SendMessage(SquadDestroyedEvent(this, _sector));
    }
    return true;
}

bool SquadController::handleCharacterStateFinished(const CharacterStateFinishedEvent& message) {
    SlaveContext* slave = findSlave(message.Character.Get());
    if (!slave || !slave->Character) return true;
    CharacterBehaviour& member = *slave->Character;
    const EnemyModel* model = member.Enemy();
    switch (_state) {
        case ESquadState::Move:
        case ESquadState::Idle:
            // An idle squad reacts only to a finished walk, so late ends of attacks or skills
            // change nothing.
            if (_state == ESquadState::Idle && message.StateId != SM::WALK) return false;
            // The victim is drawn before the arrival is counted, because performAttack must still
            // see the Move state to call off the waiting when no victim is left.
            if (_targetSearcher) performAttack(member, _targetSearcher->FindNextTarget());
            decreaseMoveStateCounter(*slave);
            return false;
        case ESquadState::Attack:
            if (member.CanChangeTargetByAttacks()) {
                finishTarget();
                return true;
            }
            // Rolled for each member's finished state: a chance of 0.25 starts the skill about one
            // time in four. A chance of 0 skips the draw.
            if (model && model->SpecialSkillChance > 0.0f &&
                brindle::Random::Shared().Value() < model->SpecialSkillChance) {
                specialSkill();
                return true;
            }
            // These members work through the victims one by one, each drawing its next when its
            // own attack ends. Other finished states are ignored.
            if (model && (model->Type == EEnemyType::Melee ||
                          (model->Type == EEnemyType::Ranged && model->TargetType == EEnemyTargetType::AnyOnFloor))) {
                if (message.StateId == SM::ATTACK && _targetSearcher)
                    performAttack(member, _targetSearcher->FindNextTarget());
                return false;
            }
            // Here the first member to finish ends the target for the squad. The state is then
            // Idle, so the attacks that end later do not report it again.
            if (model && model->Type == EEnemyType::Ranged && model->TargetType == EEnemyTargetType::Any) {
                _state = ESquadState::Idle;
                memberGoesIdle(member);
                _services.Events->SendMessage(SquadFinishedTargetEvent(this));
            }
            return false;
        case ESquadState::SpecialSkill:
            // The first member to finish the skill ends it for the squad, in the same way.
            _state = ESquadState::Idle;
            memberGoesIdle(member);
            _services.Events->SendMessage(SquadFinishedTargetEvent(this));
            return false;
        case ESquadState::WalkAwayAndDie: {
            // The object's address is taken first because removeSlave invalidates slave. The
            // member leaves the list before it is destroyed, so a death message for it would find
            // no entry.
            brindle::GameObject* go = &member.GetGameObject();
            removeSlave(go);
            go->Destroy();
            // No sector is passed on, as WalkAwayAndDie has already given it up.
            if (_slaves.empty()) _services.Events->SendMessage(SquadDestroyedEvent(this, nullptr));
            return false;
        }
    }
    return false;
}

}  // namespace brindlemark
