#pragma once

#include "battle/ai/character_context.hpp"
#include "battle/ai/e_direction.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_model.hpp"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace brindlemark {

class BalanceService;
class BattleManager;
class CharacterDamageAnimationEvent;
class CharacterDeadEvent;
class CharacterStateMachine;
class CharacterView;
class EventService;
class GameModelService;
class IPath;
class ITargetSearcher;
class ITimeService;
class WeaponAssignedEvent;
class WeaponController;
struct StateFinishedEventArgs;

/// An enemy or a defender on the battle field. The object factory hands it an `EnemyModel` or a `DefenderModel`
/// (SetModel); it then owns the character's view, state machine and weapon, advances them in the physics step
/// while game time runs, takes orders from squads and floors, flinches, dies and is removed 3 s after its death.
/// After death it accepts no order. Main thread only.
class CharacterBehaviour : public brindle::Component, public brindle::IInjectable, public IModelHolder {
public:
    /// Sprite sorting order while walking, respectively after any state ended.
    static constexpr int MOVE_LAYER_ORDER = 1;
    static constexpr int STAY_LAYER_ORDER = 0;
    /// Game-time seconds between two flinches, at least and at most.
    static constexpr float MIN_FLINCH_COOLDOWN = 5.0f;
    static constexpr float MAX_FLINCH_COOLDOWN = 10.0f;

    CharacterBehaviour();
    ~CharacterBehaviour() override;

    /// Animator controllers (resource names) of a defender on each floor type; set on the template.
    std::string MortarFloorAnimator;
    std::string BallistaFloorAnimator;
    std::string RifleFloorAnimator;
    std::string BowFloorAnimator;

    void Inject(brindle::Container& container) override;
    /// The services; all must outlive the component. battleManager may be null (no registry, no skills).
    void Inject(EventService& eventService, const ITimeService& timeService, const IPath& gameGrid,
                const GameModelService& gameModelService, BattleManager* battleManager,
                const BalanceService& balanceService);

    /// Set-up from an `EnemyModel` or a `DefenderModel` (a value or a std::shared_ptr, which is then shared).
    void SetModel(const std::any& model) override;

    /// The character's balance record (health, speed); valid while the component lives.
    CharacterModel& Model() { return *_model; }
    const CharacterModel* ModelPtr() const { return _model; }
    /// The enemy record, respectively the defender record, or nullptr for the other kind.
    EnemyModel* Enemy() const { return _enemy.get(); }
    DefenderModel* Defender() const { return _defender.get(); }
    bool IsDefender() const { return _defender != nullptr; }
    /// Health above 0.
    bool IsAlive() const { return _model && _model->Health.Value > 0; }

    /// Walks to position along a path of its path builder (remembered while stunned).
    void Move(brindle::Vector3 position);
    /// Attacks a scene object, or the victims that a target searcher hands out; ignored while stunned.
    void Attack(brindle::Ref<brindle::GameObject> target);
    void Attack(std::shared_ptr<ITargetSearcher> target);
    void Stop();
    void SpecialSkill();
    void SetStun(bool stun);
    bool HasStunned() const { return _stunned; }
    bool IsMoving() const;
    /// Speeds up or slows down the weapon's cooldown and the animations (only while alive).
    void SetTimeScale(float timeScale);
    /// Factor applied to the damage this character takes (1 normally).
    void SetDamageFactor(float factor) { _damageFactor = factor; }
    float GetDamageFactor() const { return _damageFactor; }
    bool CanChangeTargetByAttacks() const;
    /// The weapon explodes (a chargeable enemy's attack on the floor).
    bool AttackAsChargable() const;
    /// A defender takes the player's weapon of that kind (with its skills).
    void UpdateWeapon(const std::string& newWeapon);
    /// Ammunition shuttle of a weapon floor: box state 5 or 6.
    void SetBoxState(int boxState, bool withBox);
    /// Forbids (true) or allows the damage flinch.
    void ForbidDamageAnimation(bool forbid) { _defenderWithBox = forbid; }
    EDirection GetDirection() const;
    void SetDirection(EDirection direction);
    void Flip();
    void DropBox();

    /// The view, state machine and weapon (for the floors, the tower weapons and tests).
    CharacterView* View() const { return _view.Get(); }
    CharacterStateMachine* StateMachine() const { return _stateMachine.get(); }
    WeaponController* Weapon() const;
    /// The current state id (the neutral state before the first order).
    int CurrentState() const;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Every state request goes through here: none is accepted once the character is dead.
    void setState(int state, std::any parameter = {});

private:
    void setUpEnemy();
    void setUpDefender();
    void makeWeapon(std::optional<WeaponModel> weapon);
    std::optional<WeaponModel> defenderWeapon(const std::string& kind) const;
    const class TowerZoneModel* ownFloor() const;
    void setSortingOrder(int order);
    void publishFinished(int state, int code);
    void onStateFinished(const StateFinishedEventArgs& args);
    bool handleWeaponAssigned(const WeaponAssignedEvent& message);
    bool handleCharacterDead(const CharacterDeadEvent& message);
    bool handleDamageAnimationEvent(const CharacterDamageAnimationEvent& message);

    EventService* _eventService = nullptr;
    const ITimeService* _timeService = nullptr;
    const IPath* _gameGrid = nullptr;
    const GameModelService* _gameModelService = nullptr;
    BattleManager* _battleManager = nullptr;
    const BalanceService* _balanceService = nullptr;
    std::unique_ptr<IPath> _ownPathBuilder;
    const IPath* _pathBuilder = nullptr;
    std::shared_ptr<EnemyModel> _enemy;
    std::shared_ptr<DefenderModel> _defender;
    CharacterModel* _model = nullptr;
    brindle::Ref<CharacterView> _view;
    std::unique_ptr<CharacterStateMachine> _stateMachine;
    int _stateFinishedListener = 0;
    std::optional<SubscriptionHolder> _subscriptions;
    brindle::Ref<brindle::GameObject> _lastAssignedTarget;
    bool _defenderWithBox = false;
    int _stateBeforeDamage = 0;
    brindle::Vector3 _lastMovePostion{};
    bool _canPlayDamageAnimation = true;
    float _damageFactor = 1.0f;
    bool _stunned = false;
    brindle::Vector3 _moveAfterStunning{};
    bool _isMovedAtTimeStunned = false;
};

}  // namespace brindlemark
