#pragma once

#include "battle/tower/i_defence_zone.hpp"
#include "battle/zones/zone_base_behaviour.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/e_defence_zone_state.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/tower_zone_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace brindlemark {

class BattleStateChangeEvent;
class BattleZoneSectorBehaviour;
class CharacterDeadEvent;
class CharacterStateFinishedEvent;
class EventService;
class GameModelService;
class IFactory;
class SceneObjectRepository;
class SectorBecomeEmptyEvent;
class SpellSearchTargetEvent;
class TargetSearcherFactory;
class TowerZoneModelChangedEvent;
class WeaponAssignedEvent;

/// A floor of the tower: up to four defenders on fixed slots, kept in step with the player's assignments, and the
/// floor's part of the battle. Ordered onto a sector it can shoot, its living defenders attack the enemies there;
/// when the sector empties or its defenders die it falls back to having no target. World units. Main thread only.
class DefenceZoneBehaviour : public ZoneBaseBehaviour,
                             public brindle::IInjectable,
                             public IModelHolder,
                             public IDefenceZone {
public:
    /// Units between two slots, and the extra gap before the third slot of a mortar floor.
    static constexpr float SLOT_SPACING = 26.0f;
    static constexpr float MORTAR_GAP = 47.0f;

    /// Names the floor's record in GameModelService::PlayerModel.TowerZones by position, so that the floor follows
    /// the player's own record (the tower hands this over as the model).
    struct Record {
        size_t Index = 0;
    };

    /// One defender place: its world position and the defender standing there, if any.
    struct PointInfo {
        brindle::Vector3 Coordinates{};
        std::shared_ptr<DefenderModel> Defender;
    };

    /// Object whose world position is slot 0, and the object shown while a spell that targets floors is aimed.
    brindle::Ref<brindle::GameObject> FirstDefenderPointMarker;
    brindle::Ref<brindle::GameObject> SpellTargetEffect;

    DefenceZoneBehaviour();
    ~DefenceZoneBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// The services; all must outlive the component. searchers may be null (defenders then get no orders).
    void Inject(EventService& eventService, GameModelService& gameModelService, IFactory& factory,
                const TargetSearcherFactory* searchers);

    /// A TowerZoneModel (its own copy) or a Record of the player's floors; lays out the slots and places the
    /// defenders.
    void SetModel(const std::any& model) override;

    /// The floor's record, or nullptr before a model was set (or when its record is gone).
    const TowerZoneModel* TowerZone() const;
    EDefenceZoneState State() const { return _state; }
    const std::vector<PointInfo>& Points() const { return _points; }

    std::vector<brindle::Ref<brindle::GameObject>> GetAttachedCharacters() const override;
    bool HasAliveDefenders() const;
    /// Above 0 when the floor's weapon reaches the sector (its Range lists the farthest sector first).
    int IsCanShoot(int sectorIndex) const;
    /// Orders the floor onto a sector (ignored when the floor cannot shoot it).
    void Attack(brindle::GameObject& target, int index);
    /// Raises the weapon's damage by the summed damage skills of the defenders for its floor type.
    void applySkillsOnWeapon(WeaponModel& weapon) const;

protected:
    void OnDestroy() override;

    TowerZoneModel* towerZone();
    /// Places the defenders of the floor's record again (then sets up the weapon room).
    void updateDefenders();
    /// Falls back to Idle with no target (a battle's end).
    void stop();
    void publishState();
    std::vector<class CharacterBehaviour*> livingDefenders() const;

    // The floor's part of a battle; a floor with a mounted weapon overrides them (the bus handlers reach the
    // overrides too).
    virtual void attack(BattleZoneSectorBehaviour& target);
    virtual void resetTarget();
    virtual bool handleCharacterStateFinished(const CharacterStateFinishedEvent& message);
    /// Runs at the end of every placement of the defenders; plain floors have no weapon room.
    virtual void weaponRoomInit() {}
    virtual bool handleCharacterDeath(const CharacterDeadEvent& message);
    virtual bool handleBattleStateChange(const BattleStateChangeEvent& message);
    virtual void updateWeapon(const WeaponModel& weapon);

private:
    void initializeAttachmentPoints();
    bool handleTowerZoneModelChanged(const TowerZoneModelChangedEvent& message);
    bool handleSectorBecomeEmpty(const SectorBecomeEmptyEvent& message);
    bool handleWeaponAssigned(const WeaponAssignedEvent& message);
    bool handleSpellSearchTarget(const SpellSearchTargetEvent& message);

protected:
    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const TargetSearcherFactory* _searchers = nullptr;
    std::unique_ptr<SceneObjectRepository> _defendersRepository;
    std::optional<SubscriptionHolder> _subscriptions;
    std::optional<TowerZoneModel> _ownModel;
    std::optional<size_t> _recordIndex;
    std::vector<PointInfo> _points;
    brindle::Ref<BattleZoneSectorBehaviour> _target;
    EDefenceZoneState _state = EDefenceZoneState::Idle;
};

}  // namespace brindlemark
