#pragma once

#include "battle/effects/damage_number_spawn.hpp"

#include <memory>
#include <vector>

namespace brindlemark {

/// The damage-number lanes of one character: a hit joins the first lane that showed its element, else the first
/// lane with nothing floating, else a new lane. Main thread only.
class CharacterDamageNumbersManager {
public:
    /// All must outlive the manager.
    CharacterDamageNumbersManager(ObjectFactory& objectFactory, brindle::Ref<brindle::GameObject> canvas,
                                  const ITimeService& timeService);

    void RegisterDamage(CharacterBehaviour& target, int value, ESpecialDamageType damageType);
    void Tick();
    /// True while some lane holds hits not shown yet.
    bool HasQueued() const;
    const std::vector<std::shared_ptr<DamageNumberSpawn>>& Spawns() const { return _spawnPoints; }

private:
    ObjectFactory& _objectFactory;
    brindle::Ref<brindle::GameObject> _canvas;
    const ITimeService& _timeService;
    std::vector<std::shared_ptr<DamageNumberSpawn>> _spawnPoints;
};

}  // namespace brindlemark
