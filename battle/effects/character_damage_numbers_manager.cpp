#include "battle/effects/character_damage_numbers_manager.hpp"

#include "battle/ai/character_behaviour.hpp"

#include <algorithm>

namespace brindlemark {

CharacterDamageNumbersManager::CharacterDamageNumbersManager(ObjectFactory& objectFactory,
                                                             brindle::Ref<brindle::GameObject> canvas,
                                                             const ITimeService& timeService)
    : _objectFactory(objectFactory), _canvas(std::move(canvas)), _timeService(timeService) {}

void CharacterDamageNumbersManager::RegisterDamage(CharacterBehaviour& target, int value,
                                                   ESpecialDamageType damageType) {
    DamageNumberSpawn* spawn = nullptr;
    for (const auto& lane : _spawnPoints)
        if (lane->DamageType == damageType) {
            spawn = lane.get();
            break;
        }
    if (!spawn)
        for (const auto& lane : _spawnPoints)
            if (lane->IsFree()) {
                spawn = lane.get();
                break;
            }
    if (!spawn) {
        _spawnPoints.push_back(std::make_shared<DamageNumberSpawn>(_timeService, _objectFactory, _canvas,
                                                                   static_cast<int>(_spawnPoints.size())));
        spawn = _spawnPoints.back().get();
    }
    spawn->Enqueue({value, brindle::Ref<CharacterBehaviour>(&target), damageType});
}

void CharacterDamageNumbersManager::Tick() {
    for (const auto& lane : _spawnPoints) lane->Tick();
}

bool CharacterDamageNumbersManager::HasQueued() const {
    return std::any_of(_spawnPoints.begin(), _spawnPoints.end(), [](const auto& lane) { return lane->HasQueued(); });
}

}  // namespace brindlemark
