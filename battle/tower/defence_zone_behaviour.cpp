/*
 * Keeps one tower floor's defenders in step with its zone record and runs the floor through a
 * battle. SetModel picks the record, lays out the slots and creates a character for each assigned
 * defender; the repository links each slot's DefenderModel to its scene object. Bus events drive
 * the rest: a changed record or a battle start places the defenders anew, while deaths and an
 * emptied sector can drop the target. Attack sets the state and the target, and each finished
 * attack state brings the next order while both hold. Inject has to run before SetModel, or
 * SetModel places no defenders.
 */
#include "battle/tower/defence_zone_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/character_state_machine.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/sector_become_empty_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/scene_object_repository.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"

#include <algorithm>

namespace brindlemark {

using SM = CharacterStateMachine;

// Constructor and destructor are defined here because the header only forward-declares
// SceneObjectRepository, and the unique_ptr to it needs the full type to delete it.
DefenceZoneBehaviour::DefenceZoneBehaviour() = default;
DefenceZoneBehaviour::~DefenceZoneBehaviour() = default;

void DefenceZoneBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<GameModelService>(), container.Resolve<ObjectFactory>(),
           container.TryResolve<TargetSearcherFactory>());
}

void DefenceZoneBehaviour::Inject(EventService& eventService, GameModelService& gameModelService, IFactory& factory,
                                  const TargetSearcherFactory* searchers) {
    _eventService = &eventService;
    _gameModelService = &gameModelService;
    _searchers = searchers;
    _defendersRepository = std::make_unique<SceneObjectRepository>(factory);
    _subscriptions.emplace(eventService);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleCharacterDeath);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleTowerZoneModelChanged);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleCharacterStateFinished);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleSectorBecomeEmpty);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleWeaponAssigned);
    _subscriptions->Subscribe(this, &DefenceZoneBehaviour::handleSpellSearchTarget);
}

void DefenceZoneBehaviour::OnDestroy() {
    // The handlers are bound to this component, so the subscriptions must end with it. The holder
    // is empty when Inject never ran.
    if (_subscriptions) _subscriptions->Dispose();
}

void DefenceZoneBehaviour::SetModel(const std::any& model) {
    // Both sources are cleared first, so at most one is set afterwards. A model of any other type
    // leaves both empty, and TowerZone() then returns null.
    _ownModel.reset();
    _recordIndex.reset();
    if (const Record* record = std::any_cast<Record>(&model))
        _recordIndex = record->Index;
    else if (const TowerZoneModel* value = ModelAs<TowerZoneModel>(model))
        _ownModel = *value;
    initializeAttachmentPoints();
    updateDefenders();
}

const TowerZoneModel* DefenceZoneBehaviour::TowerZone() const {
    // The cast only shares the lookup: towerZone() changes no member, and the caller gets the
    // record back as const.
    return const_cast<DefenceZoneBehaviour*>(this)->towerZone();
}

TowerZoneModel* DefenceZoneBehaviour::towerZone() {
    if (_ownModel) return &*_ownModel;
    // The index is checked and resolved on each call instead of keeping a pointer, because a
    // vector may move its elements when it grows.
    if (_recordIndex && _gameModelService && *_recordIndex < _gameModelService->PlayerModel.TowerZones.size())
        return &_gameModelService->PlayerModel.TowerZones[*_recordIndex];
    return nullptr;
}

void DefenceZoneBehaviour::initializeAttachmentPoints() {
    const brindle::GameObject* marker = FirstDefenderPointMarker.Get();
    const brindle::Vector3 first = marker ? marker->GetTransform().Position() : GetTransform().Position();
    const bool mortar = TowerZone() && TowerZone()->ZoneType == EZoneType::Mortar;
    _points.assign(TowerZoneModel::MaxCells, PointInfo{});
    // With first.x at 100, the first four slots of a plain floor lie at x 100, 126, 152 and 178;
    // on a mortar floor the last two move to 199 and 225.
    for (int i = 0; i < TowerZoneModel::MaxCells; ++i) {
        float x = first.x + SLOT_SPACING * static_cast<float>(i);
        // The mortar itself stands between the second and the third slot.
        if (mortar && i >= 2) x += MORTAR_GAP;
        _points[static_cast<size_t>(i)].Coordinates = {x, first.y, 0.0f};
    }
}

void DefenceZoneBehaviour::updateDefenders() {
    const TowerZoneModel* zone = TowerZone();
    if (!zone || !_gameModelService || !_defendersRepository) return;
    // Every lookup builds a new model from the stored record, so all defenders are replaced with fresh ones.
    for (PointInfo& point : _points) {
        if (!point.Defender) continue;
        // The repository finds a character by its model's address, so the character has to be
        // removed before the slot releases the model.
        _defendersRepository->Remove(point.Defender.get());
        point.Defender.reset();
    }
    const std::vector<std::string> assigned = zone->AssignedDefenders;
    for (size_t cell = 0; cell < assigned.size(); ++cell) {
        const std::string& id = assigned[cell];
        // An empty or nil id marks a free cell. The cell number stays the slot number, so {A, nil,
        // B} leaves slot 1 empty and puts B in slot 2.
        if (id.empty() || id == brindle::Guid::NilText()) continue;
        std::optional<DefenderModel> model = _gameModelService->GetDefender(id);
        if (!model) continue;
        // This check follows the lookup, so only an id that resolves to a defender is reported as
        // having no place.
        if (cell >= _points.size()) {
            brindle::Log::Warning("Defender " + id + " stands in cell " + std::to_string(cell) + " of a floor with " +
                                  std::to_string(_points.size()) + " places; it is not placed");
            continue;
        }
        // The slot and the factory description share this one model, and its address is the key
        // for finding and removing the character later.
        auto defender = std::make_shared<DefenderModel>(std::move(*model));
        _defendersRepository->Create(defender.get(), FactoryDescriptionBuilder::FromModel(*defender)
                                                         .Model(defender)
                                                         .Parent(&GetGameObject())
                                                         .PositionStyle(EPositionSettings::OverrideWorldPosition)
                                                         .AtPosition(_points[cell].Coordinates));
        _points[cell].Defender = std::move(defender);
    }
    weaponRoomInit();
}

std::vector<brindle::Ref<brindle::GameObject>> DefenceZoneBehaviour::GetAttachedCharacters() const {
    std::vector<brindle::Ref<brindle::GameObject>> characters;
    if (!_defendersRepository) return characters;
    // Walking the slots, not the repository, gives the slot order; a slot whose model has no
    // character object is skipped.
    for (const PointInfo& point : _points)
        if (point.Defender)
            if (brindle::GameObject* go = _defendersRepository->Get(point.Defender.get())) characters.emplace_back(go);
    return characters;
}

std::vector<CharacterBehaviour*> DefenceZoneBehaviour::livingDefenders() const {
    std::vector<CharacterBehaviour*> living;
    if (!_defendersRepository) return living;
    for (brindle::GameObject* go : _defendersRepository->GetAll())
        if (auto* character = go->GetComponent<CharacterBehaviour>(); character && character->IsAlive())
            living.push_back(character);
    return living;
}

bool DefenceZoneBehaviour::HasAliveDefenders() const {
    for (const auto& go : GetAttachedCharacters())
        if (const auto* character = go->GetComponent<CharacterBehaviour>(); character && character->IsAlive())
            return true;
    return false;
}

int DefenceZoneBehaviour::IsCanShoot(int sectorIndex) const {
    const TowerZoneModel* zone = TowerZone();
    if (!zone || !_gameModelService) return 0;
    const std::optional<WeaponModel> weapon = _gameModelService->GetWeapon(zone->AssignedWeapon());
    if (!weapon) return 0;
    // Range lists the farthest sector first.
    const int index = 5 - sectorIndex;
    // Sector 5 reads entry 0 and sector 0 reads entry 5. With a Range of {0, 0, 1, 1, 1, 1},
    // sector 2 reads entry 3 and can be shot, while sector 5 is out of reach. A sector with no
    // entry counts as out of reach too.
    if (index < 0 || index >= static_cast<int>(weapon->Range.size())) return 0;
    return weapon->Range[static_cast<size_t>(index)];
}

void DefenceZoneBehaviour::Attack(brindle::GameObject& target, int index) {
    // An order onto a sector out of reach changes nothing, so an earlier target stays in force.
    if (IsCanShoot(index) <= 0) return;
    _state = EDefenceZoneState::Attack;
    _target = target.GetComponent<BattleZoneSectorBehaviour>();
    // The state is already Attack at this point, so a target without the sector component has to
    // go through resetTarget() to bring it back to NoTarget.
    if (!_target) {
        brindle::Log::Debug("Wrong object was set as a target for tower zone.");
        resetTarget();
        return;
    }
    attack(*_target);
}

// Treats an empty sector as a lost target. Otherwise each living defender gets a searcher of its
// own for the sector, or null when there is no searcher factory. Either way the new state is
// published once.
void DefenceZoneBehaviour::attack(BattleZoneSectorBehaviour& target) {
    if (target.GetEnemies().empty()) {
        resetTarget();
        return;
    }
    for (CharacterBehaviour* defender : livingDefenders())
        defender->Attack(_searchers ? _searchers->Create(&target.GetGameObject()) : nullptr);
    publishState();
}

// Halts the living defenders, which stop() does not do. The target is cleared before publishing,
// so the event carries an empty reference.
void DefenceZoneBehaviour::resetTarget() {
    for (CharacterBehaviour* defender : livingDefenders()) defender->Stop();
    _state = EDefenceZoneState::NoTarget;
    _target = nullptr;
    publishState();
}

void DefenceZoneBehaviour::stop() {
    _state = EDefenceZoneState::Idle;
    _target = nullptr;
    publishState();
}

void DefenceZoneBehaviour::publishState() {
    BattleZoneSectorBehaviour* target = _target.Get();
    _eventService->SendMessage(
        DefenceZoneStateChangedEvent(GetGameObject().GetRef(), _state,
                                     target ? target->GetGameObject().GetRef() : brindle::Ref<brindle::GameObject>()));
}

void DefenceZoneBehaviour::updateWeapon(const WeaponModel& weapon) {
    for (CharacterBehaviour* defender : livingDefenders()) defender->UpdateWeapon(weapon.Kind);
}

void DefenceZoneBehaviour::applySkillsOnWeapon(WeaponModel& weapon) const {
    // The bonuses of all defenders add up before they multiply the damage.
    float sum = 0.0f;
    // The models in the slots count here, whether or not their characters are still alive. Skills
    // of 0.1 and 0.25 for the weapon's zone type turn a damage of 100 into 135. The weapon passed
    // in is changed, so a second call on it would add the bonus again.
    for (const PointInfo& point : _points) {
        if (!point.Defender) continue;
        for (const auto& skill : point.Defender->Skills)
            if (const auto* damage = dynamic_cast<const DamageSkillModel*>(skill.get());
                damage && damage->Floor == weapon.ZoneType)
                sum += damage->AddDamagePercent;
    }
    if (sum > 0.0f) weapon.Damage = brindle::RoundToInt((1.0f + sum) * static_cast<float>(weapon.Damage));
}

bool DefenceZoneBehaviour::handleCharacterDeath(const CharacterDeadEvent& message) {
    if (!_defendersRepository) return true;
    if (brindle::GameObject* dead = message.Character.Get()) _defendersRepository->Detach(dead);
    // This test runs for deaths on other floors as well, so a floor that has no defenders
    // publishes NoTarget again each time.
    if (_defendersRepository->GetAll().empty()) resetTarget();
    return true;
}

bool DefenceZoneBehaviour::handleTowerZoneModelChanged(const TowerZoneModelChangedEvent& message) {
    // The message carries a copy of the record: a floor whose record reads the same is the one that changed.
    if (const TowerZoneModel* zone = TowerZone(); zone && *zone == message.TowerZoneModel) updateDefenders();
    return true;
}

bool DefenceZoneBehaviour::handleCharacterStateFinished(const CharacterStateFinishedEvent& message) {
    brindle::GameObject* go = message.Character.Get();
    if (!go || !_defendersRepository) return true;
    const std::vector<brindle::GameObject*> own = _defendersRepository->GetAll();
    if (std::find(own.begin(), own.end(), go) == own.end()) return true;
    auto* defender = go->GetComponent<CharacterBehaviour>();
    BattleZoneSectorBehaviour* target = _target.Get();
    // Orders are renewed only while the floor attacks: a finished ATTACK with the target still
    // there starts the next one with a new searcher, and any other finished state, or a lost
    // target, stops the defender.
    if (defender && _state == EDefenceZoneState::Attack) {
        if (message.StateId == SM::ATTACK && target)
            defender->Attack(_searchers ? _searchers->Create(&target->GetGameObject()) : nullptr);
        else
            defender->Stop();
    }
    return false;
}

bool DefenceZoneBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    if (message.State == EBattleState::Started) {
        // The defenders are replaced first, so that resetTarget() stops the new characters and not
        // the ones about to go.
        updateDefenders();
        resetTarget();
    } else {
        stop();
    }
    return true;
}

bool DefenceZoneBehaviour::handleSectorBecomeEmpty(const SectorBecomeEmptyEvent& message) {
    // A floor without a target has nothing to drop, so it publishes nothing when a sector empties.
    if (_target && message.Sector == _target) resetTarget();
    return true;
}

bool DefenceZoneBehaviour::handleWeaponAssigned(const WeaponAssignedEvent& message) {
    const TowerZoneModel* zone = TowerZone();
    if (!zone || !_gameModelService) return true;
    const std::optional<WeaponModel> weapon = _gameModelService->GetWeapon(message.WeaponKind);
    // A weapon for another zone type is none of this floor's business. For its own type, the first
    // player record of that type takes the weapon, and then the living defenders are switched to
    // its kind.
    if (!weapon || weapon->ZoneType != zone->ZoneType) return true;
    for (TowerZoneModel& record : _gameModelService->PlayerModel.TowerZones) {
        if (record.ZoneType != zone->ZoneType) continue;
        record.SetAssignedWeapon(message.WeaponKind);
        break;
    }
    updateWeapon(*weapon);
    return true;
}

bool DefenceZoneBehaviour::handleSpellSearchTarget(const SpellSearchTargetEvent& message) {
    if (message.Tower != ESpellTargetType::TowerRooms) return true;
    if (brindle::GameObject* effect = SpellTargetEffect.Get())
        effect->SetActive(message.EnableTarget && _defendersRepository && !_defendersRepository->GetAll().empty());
    return true;
}

}  // namespace brindlemark
