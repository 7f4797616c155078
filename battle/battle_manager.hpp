#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/pool_factory.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Container;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class BattleStateChangeEvent;
class BulletFactory;
class CharacterBehaviour;
class CharacterDamageInflictedEvent;
class EventService;
class GameModelService;
class ImpactManager;
class ITutorialGate;
class ITutorialState;
class ObjectFactory;
class ShotEvent;
class SoundManager;
class TowerTakesDamageEvent;
class WavesControllerBehaviour;
struct CharacterModel;
struct DefenderModel;
struct PlayerModel;
struct WeaponModel;

/// Turns the battle's hits into numbers (a container singleton): keeps the registry of the characters that may
/// take damage, resolves weapon and impact hits with armour, penetration and element factors, applies blows and
/// bullets to the tower, creates the projectile, shot effect and trail of every ranged shot, and raises a
/// defender's weapon by the defender's skills. Main thread only.
class BattleManager {
public:
    /// Share of a weapon's damage that one armour point absorbs.
    static constexpr float ARMOR_PER_LEVEL = 0.3f;
    /// Device preference counting the battles finished on this device.
    static constexpr const char* FINISHED_BATTLE_NUMBER = "FinishedBattleNumber";
    /// The finished battle whose end is also reported to the attribution service, and that event's name.
    static constexpr int ATTRIBUTION_BATTLE = 5;
    static constexpr const char* ATTRIBUTION_BATTLE_EVENT = "Battle 5 finished";
    /// While the tutorial shows, the tower keeps at least this share (percent) of its health.
    static constexpr int TUTORIAL_TOWER_PERCENT = 60;
    /// The tutorial's ram: every hit takes 1, and it never has more than TUTORIAL_RAM_HEALTH after a hit.
    static constexpr const char* TUTORIAL_RAM = "Ram";
    static constexpr int TUTORIAL_RAM_HEALTH = 10;

    /// What the end of a battle is booked with. Each may be empty or null (that step is left out); pointers must
    /// outlive the manager.
    struct EndServices {
        /// Stores a defender's health in the player's record.
        std::function<void(const DefenderModel&)> PersistDefender;
        /// Takes the wounded off the tower; gives their number.
        std::function<int()> CleanWounded;
        /// Sends the defender records to the backend.
        std::function<void()> SaveDefendersPersistents;
        /// Saves the player's assignments; the callback gets the error text, if any.
        std::function<void(const PlayerModel&, std::function<void(const std::optional<std::string>&)>)> SaveAssignments;
        /// Sends an attribution event with an empty value map.
        std::function<void(const std::string&)> Attribution;
        brindle::Preferences* Preferences = nullptr;
        AnalyticsAdapter* Analytics = nullptr;
        /// The battle flow: which mission, how many waves were beaten, at which level.
        const WavesControllerBehaviour* Waves = nullptr;
    };
    /// The tutorial's rules for hits (none: no tutorial).
    struct TutorialServices {
        const ITutorialGate* Gate = nullptr;
        const ITutorialState* State = nullptr;
    };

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

    /// Sets how battle ends are booked (the composition root wires the progression's managers here).
    void SetEndServices(EndServices services) { _end = std::move(services); }
    const EndServices& GetEndServices() const { return _end; }
    void SetTutorial(TutorialServices tutorial) { _tutorial = tutorial; }

private:
    bool handleCharacterDamageInflictedEvent(const CharacterDamageInflictedEvent& message);
    bool handleShotEvent(const ShotEvent& message);
    bool handleTowerTakesDamageEvent(const TowerTakesDamageEvent& message);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool tutorialShowing() const;
    void playSound(const std::string& key) const;

    EventService& _eventService;
    ImpactManager* _impactManager;
    GameModelService& _gameModelService;
    SoundManager* _soundManager;
    std::map<const CharacterModel*, brindle::Ref<CharacterBehaviour>> _characters;
    int _deadUnitsPowerAmount = 0;
    int _deadUnitsCounter = 0;
    EndServices _end;
    TutorialServices _tutorial;
    PoolFactory _bulletsPool;
    PoolFactory _effectsPool;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
