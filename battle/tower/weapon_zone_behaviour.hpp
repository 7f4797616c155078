#pragma once

#include "battle/tower/defence_zone_behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <map>
#include <memory>
#include <vector>

namespace brindlemark {

class CharacterBehaviour;
class EffectsManager;
class ITimeService;
class TowerStateMachine;
class WeaponController;
struct StateFinishedEventArgs;

/// A floor with a mounted tower weapon. The weapon fires on its own at random living enemies of the sector the
/// floor is ordered onto (a TowerStateMachine over the `TowerWeapon` object, advanced in the physics step while
/// game time runs); the floor's defenders do not shoot but take turns carrying ammunition boxes from the
/// `StoreMarker` to the weapon and back home (the ammunition shuttle) while a battle runs. World units. Main thread
/// only.
class WeaponZoneBehaviour : public DefenceZoneBehaviour {
public:
    /// The phase of the ammunition shuttle, in the order a walker goes through them.
    enum class EMoveDirection { GetBox = 0, EmptyHide, BoxShow, BringBox, BoxHide, EmptyShow, ReturnToPlace };

    /// Resource folder of the mounted weapons' animator controllers, each named by its weapon's kind.
    static constexpr const char* WEAPON_ANIMATOR_FOLDER = "Animations/TowerWeapons/";

    /// Object whose world x is where a walker fetches a box, and the mounted weapon's object (with its animator
    /// and its "bulletMarker" child); both set on the template.
    brindle::Ref<brindle::GameObject> StoreMarker;
    brindle::Ref<brindle::GameObject> TowerWeapon;
    /// Set on the template: the defenders never carry boxes (the weapon still fires).
    bool _holdPosition = false;

    WeaponZoneBehaviour();
    ~WeaponZoneBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// The floor's services and the weapon's; all must outlive the component. effectsManager may be null (no shot
    /// effect at the muzzle).
    void Inject(EventService& eventService, GameModelService& gameModelService, IFactory& factory,
                const TargetSearcherFactory* searchers, const ITimeService& timeService,
                EffectsManager* effectsManager);

    /// The weapon's state machine and its controller (null before the weapon room was set up, or without a
    /// weapon, respectively).
    TowerStateMachine* WeaponStateMachine() const { return _stateMachine.get(); }
    WeaponController* Controller() const;
    EMoveDirection MoveDirection() const { return _moveDirection; }
    /// The defender whose turn it is to carry, or null.
    CharacterBehaviour* Walker() const;
    /// The defenders taking part in the shuttle, in turn order.
    std::vector<CharacterBehaviour*> ShuttleDefenders() const;

protected:
    void FixedUpdate() override;

    void attack(BattleZoneSectorBehaviour& target) override;
    void resetTarget() override;
    bool handleCharacterStateFinished(const CharacterStateFinishedEvent& message) override;
    void weaponRoomInit() override;
    bool handleCharacterDeath(const CharacterDeadEvent& message) override;
    bool handleBattleStateChange(const BattleStateChangeEvent& message) override;
    void updateWeapon(const WeaponModel& weapon) override;

private:
    std::optional<WeaponModel> floorWeapon() const;
    void changeWeaponAnimator(const std::string& kind);
    std::shared_ptr<WeaponController> makeController(WeaponModel weapon) const;
    void buildDefendersList();
    bool isListed(const brindle::GameObject* go) const;
    int livingListed() const;
    void processReloadingWeapon(bool force);
    void moveDirectionNext();
    void onWeaponStateFinished(const StateFinishedEventArgs& args);

    const ITimeService* _timeService = nullptr;
    EffectsManager* _effectsManager = nullptr;
    std::unique_ptr<TowerStateMachine> _stateMachine;
    std::vector<brindle::Ref<CharacterBehaviour>> _defendersList;
    /// Each listed defender's world x when the battle started (its home), by its object.
    std::map<const brindle::GameObject*, float> _rememberPositions;
    size_t _currentWalkerIndex = 0;
    int _howManyDied = 0;
    bool _isLastDefender = false;
    bool _battle = false;
    EMoveDirection _moveDirection = EMoveDirection::GetBox;
};

}  // namespace brindlemark
