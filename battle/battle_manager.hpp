#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/pool_factory.hpp"

#include <map>
#include <memory>
#include <vector>

namespace brindle {
class Container;
}

namespace brindlemark {

class BulletFactory;
class CharacterBehaviour;
class CharacterDamageInflictedEvent;
class EventService;
class GameModelService;
class ImpactManager;
class ObjectFactory;
class ShotEvent;
class SoundManager;
class TowerTakesDamageEvent;
struct CharacterModel;
struct DefenderModel;
struct WeaponModel;

/// Turns the battle's hits into numbers (a container singleton): keeps the registry of the characters that may
/// take damage, resolves weapon and impact hits with armour, penetration and element factors, applies blows and
/// bullets to the tower, creates the projectile, shot effect and trail of every ranged shot, and raises a
/// defender's weapon by the defender's skills. Main thread only.
class BattleManager {
public:
    /// Share of a weapon's damage that one armour point absorbs.
    static constexpr float ARMOR_PER_LEVEL = 0.3f;

    /// All must outlive the manager; soundManager may be null (silent), impactManager too (weapons then apply no
    /// impacts).
    BattleManager(EventService& eventService, BulletFactory& bulletFactory, ObjectFactory& objectFactory,
                  GameModelService& gameModelService, SoundManager* soundManager,
                  ImpactManager* impactManager = nullptr);
    ~BattleManager();
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;
    /// Container factory (the sound and impact managers when they are bound).
    static std::unique_ptr<BattleManager> Create(brindle::Container& container);

    /// Adds the character under its model, unless that model is a key already. A character that has been
    /// destroyed is dropped from the registry (its entry reads as absent at once and is removed here).
    void RegisterCharacter(CharacterBehaviour& character);
    /// The registered character of a model that still exists, or nullptr.
    CharacterBehaviour* FindCharacter(const CharacterModel& model) const;
    /// Raises weapon in place by the defender's skills: damage for its floor type, stun chance, armour penetration.
    void ApplySkillsOnWeapon(const DefenderModel& defender, WeaponModel& weapon) const;

    /// The registered characters that still exist, in no particular order.
    std::vector<CharacterBehaviour*> Characters() const;
    /// Power and number of the enemies killed since the last reset.
    int DeadUnitsPowerAmount() const { return _deadUnitsPowerAmount; }
    int DeadUnitsCounter() const { return _deadUnitsCounter; }

    /// Releases the subscriptions and empties the registry.
    void Dispose();

private:
    bool handleCharacterDamageInflictedEvent(const CharacterDamageInflictedEvent& message);
    bool handleShotEvent(const ShotEvent& message);
    bool handleTowerTakesDamageEvent(const TowerTakesDamageEvent& message);
    void playSound(const std::string& key) const;

    EventService& _eventService;
    ImpactManager* _impactManager;
    GameModelService& _gameModelService;
    SoundManager* _soundManager;
    std::map<const CharacterModel*, brindle::Ref<CharacterBehaviour>> _characters;
    int _deadUnitsPowerAmount = 0;
    int _deadUnitsCounter = 0;
    PoolFactory _bulletsPool;
    PoolFactory _effectsPool;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
