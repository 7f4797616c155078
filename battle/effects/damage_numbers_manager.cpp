#include "battle/effects/damage_numbers_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/damage_numbers_canvas.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/i_time_service.hpp"

#include <algorithm>

namespace brindlemark {

DamageNumbersManager::DamageNumbersManager(EventService& eventService, ObjectFactory& objectFactory,
                                           DamageNumbersCanvas* canvas, const ITimeService& timeService)
    : _objectFactory(objectFactory),
      _timeService(timeService),
      _canvas(canvas ? brindle::Ref<brindle::GameObject>(&canvas->GetGameObject()) : nullptr),
      _subscriptions(eventService) {
    _subscriptions.Subscribe(this, &DamageNumbersManager::handleCharacterTakesDamageEvent);
    _subscriptions.Subscribe(this, &DamageNumbersManager::handleCharacterDeadEvent);
    _subscriptions.Subscribe(this, &DamageNumbersManager::handleBattleStateChangeEvent);
}

std::unique_ptr<DamageNumbersManager> DamageNumbersManager::Create(brindle::Container& container) {
    return std::make_unique<DamageNumbersManager>(container.Resolve<EventService>(), container.Resolve<ObjectFactory>(),
                                                  container.TryResolve<DamageNumbersCanvas>(),
                                                  container.Resolve<ITimeService>());
}

const CharacterDamageNumbersManager* DamageNumbersManager::Find(const CharacterBehaviour& character) const {
    for (const auto& [target, manager] : _numbersManagers)
        if (target.Get() == &character) return manager.get();
    return nullptr;
}

void DamageNumbersManager::Tick() {
    for (const auto& entry : _numbersManagers) entry.second->Tick();
    // A character that is gone keeps its entry until its last hits were shown (or dropped for want of a target).
    std::erase_if(_numbersManagers, [](const auto& entry) { return !entry.first && !entry.second->HasQueued(); });
}

void DamageNumbersManager::Dispose() {
    _subscriptions.Dispose();
    _numbersManagers.clear();
}

bool DamageNumbersManager::handleCharacterTakesDamageEvent(const CharacterTakesDamageEvent& message) {
    CharacterBehaviour* character = message.Character.Get();
    if (!character) return true;
    CharacterDamageNumbersManager* manager = nullptr;
    for (const auto& [target, lanes] : _numbersManagers)
        if (target.Get() == character) manager = lanes.get();
    if (!manager) {
        _numbersManagers.emplace_back(
            brindle::Ref<CharacterBehaviour>(character),
            std::make_unique<CharacterDamageNumbersManager>(_objectFactory, _canvas, _timeService));
        manager = _numbersManagers.back().second.get();
    }
    manager->RegisterDamage(*character, message.Value, message.Type);
    return true;
}

bool DamageNumbersManager::handleCharacterDeadEvent(const CharacterDeadEvent&) {
    // The killing hit's number is still to be shown: the entry stays until Tick finds it empty and its target gone.
    return true;
}

bool DamageNumbersManager::handleBattleStateChangeEvent(const BattleStateChangeEvent& message) {
    if (message.State != EBattleState::Started) _numbersManagers.clear();
    return true;
}

}  // namespace brindlemark
