#pragma once

#include "battle/ai/e_squad_state.hpp"
#include "battle/ai/i_squad.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_enemy_type.hpp"

#include <memory>
#include <vector>

namespace brindlemark {

class BattleZoneSectorBehaviour;
class CameraService;
class CharacterBehaviour;
class CharacterDeadEvent;
class CharacterStateFinishedEvent;
class EventService;
class IImpactManager;
class ITargetSearcher;
class ITimeService;
class SoundManager;
class TargetSearcherFactory;
struct EnemyModel;

/// The services a squad works with. Everything given must outlive the squad.
struct SquadServices {
    EventService* Events = nullptr;
    /// Needed for attacks and impacts; without it a squad attacks nothing.
    const TargetSearcherFactory* Searchers = nullptr;
    /// Casts special skills and support impacts; may be null (nothing is cast).
    IImpactManager* Impacts = nullptr;
    /// Plays a support squad's cast sound; may be null.
    SoundManager* Sounds = nullptr;
    /// Gives the spawn marker's shift when a squad walks away; may be null (no shift).
    const CameraService* Camera = nullptr;
    /// Game time of chargeable and support squads' timers.
    const ITimeService* Time = nullptr;
    /// Where a squad walks to when it walks away (the battle zone's spawn marker).
    brindle::Ref<brindle::GameObject> SpawnMarker;
};

/// The enemies of one squad of a wave, acting together: it moves them into a battle-zone sector, gives them attack
/// orders, reacts when their states end and reports on the bus (stopped, changed sector, finished its target,
/// destroyed). A plain object owned by the battle zone, which calls Update every frame while game time runs and
/// Dispose when the squad is destroyed. Main thread only.
class SquadController : public brindle::Object, public ISquad {
public:
    /// The squad subscribes to character deaths and state ends at once.
    explicit SquadController(SquadServices services);
    ~SquadController() override;

    /// Drops the subscriptions and destroys every member's object.
    virtual void Dispose();
    virtual void Init() {}
    /// Takes the object's CharacterBehaviour (an enemy) as a member.
    virtual void Add(brindle::GameObject& character);
    virtual void Update() {}
    virtual void SetTimeScale(float timeScale) { _timeScale = timeScale; }

    /// Walks the squad into a free sector, each member to its place in the sector's row.
    void Move(BattleZoneSectorBehaviour& destinationSector);
    /// Attacks a floor, the tower or another target (refused while moving).
    void Attack(brindle::GameObject& target);
    void Stop();
    /// At the end of a lost or abandoned battle: the members walk out to the spawn marker and vanish.
    void WalkAwayAndDie();

    std::vector<brindle::Ref<brindle::GameObject>> GetAll() const override;
    std::vector<CharacterBehaviour*> GetSlaves() const;
    /// The first member's record, or nullptr for an empty squad.
    EnemyModel* GetModel() const;
    BattleZoneSectorBehaviour* Sector() const { return _sector.Get(); }
    IBattleSector* GetSector() const override;
    bool IsSupport() const override { return Type == EEnemyType::Support; }
    /// True while members are still walking to the current sector.
    bool IsMoving() const { return _moveStateCounter > 0; }
    /// True once the squad has been ordered to move.
    bool ReadyToMove() const { return _firstMove; }
    ESquadState State() const { return _state; }

    /// Enemy type of the last member added.
    EEnemyType Type = EEnemyType::Melee;

protected:
    struct SlaveContext {
        brindle::Ref<CharacterBehaviour> Character;
        brindle::Ref<BattleZoneSectorBehaviour> LastSector;
        /// Counted as arrived in the current move (a member is counted once per move).
        bool Arrived = true;
    };

    virtual void specialSkill();
    /// True when the model allows attacks from the current sector.
    bool canAttackFromSector() const;
    SlaveContext* findSlave(const brindle::GameObject* character);
    bool isMember(const CharacterBehaviour* character) const;

    SquadServices _services;
    ESquadState _state = ESquadState::Idle;
    std::vector<SlaveContext> _slaves;
    float _timeScale = 1.0f;
    std::shared_ptr<ITargetSearcher> _targetSearcher;

private:
    bool performAttack(CharacterBehaviour& member, brindle::Ref<brindle::GameObject> target);
    void decreaseMoveStateCounter(SlaveContext& slave);
    void memberGoesIdle(CharacterBehaviour& member);
    void finishTarget();
    void removeSlave(const brindle::GameObject* character);
    bool handleCharacterDeath(const CharacterDeadEvent& message);
    bool handleCharacterStateFinished(const CharacterStateFinishedEvent& message);

    brindle::Ref<BattleZoneSectorBehaviour> _sector;
    std::optional<SubscriptionHolder> _subscriptions;
    int _moveStateCounter = 0;
    bool _firstMove = false;
};

}  // namespace brindlemark
