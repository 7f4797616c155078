#pragma once

#include "battle/ai/e_squad_state.hpp"
#include "battle/zones/i_battle_zone.hpp"
#include "battle/zones/zone_base_behaviour.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/time/routine.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

class BattleStateChangeEvent;
class BattleZoneSectorBehaviour;
class CameraService;
class EnemyWave;
class EventService;
class IFactory;
class IImpactManager;
class ITimeService;
class SoundManager;
class SquadChangedSectorEvent;
class SquadController;
class SquadDestroyedEvent;
class SquadFinishedTargetEvent;
class SquadModel;
class SquadStoppedEvent;
class TargetSearcherFactory;
class TowerControllerBehaviour;

/// The battlefield in front of the tower: six sectors side by side (index 0 nearest the tower). For each wave it
/// creates the squads at the spawn marker, one per frame, sends them into their starting sectors 0.8 s apart,
/// gives every arriving squad a floor to attack and re-plans the field at every arrival and destruction so that
/// squads stand where they can attack from. Reports a destroyed wave; sends every squad away when the battle is
/// lost or left. Squads advance each frame while game time runs. World units. Main thread only.
class BattleZoneBehaviour : public ZoneBaseBehaviour,
                            public brindle::IInjectable,
                            public brindle::IInstaller,
                            public IBattleZone {
public:
    /// Game-time seconds between the first moves of two squads of a wave.
    static constexpr float SQUAD_DELAY = 0.8f;
    /// The template of a squad's status widget.
    static constexpr const char* SQUAD_STATUS_TEMPLATE = "Squad/SquadStatusBehaviour";

    /// What the zone works with. All must outlive the component; Impacts, Sounds and Camera may be null.
    struct Services {
        EventService* Events = nullptr;
        const ITimeService* Time = nullptr;
        /// Makes the enemies from their templates.
        IFactory* Enemies = nullptr;
        const TargetSearcherFactory* Searchers = nullptr;
        IImpactManager* Impacts = nullptr;
        SoundManager* Sounds = nullptr;
        const CameraService* Camera = nullptr;
        /// Makes a squad's status widget for it (the UI's squad status bar); may be empty (no widget).
        std::function<brindle::GameObject*(BattleZoneBehaviour&, SquadController&)> MakeStatusWidget;
    };

    /// The sector objects, nearest the tower first; each sector's Index is set to its place here.
    std::vector<brindle::Ref<brindle::GameObject>> Sectors;
    /// Its world x is the spawn line of new squads.
    brindle::Ref<brindle::GameObject> SpawnMarker;
    /// The tower whose floors the squads attack.
    brindle::Ref<TowerControllerBehaviour> Tower;

    BattleZoneBehaviour();
    ~BattleZoneBehaviour() override;

    /// Registers the zone with the container as itself.
    void InstallBindings(brindle::Container& container) override;
    void Inject(brindle::Container& container) override;
    void Inject(Services services);

    /// Takes a wave in play: empties the sectors and starts creating its squads (the first at once).
    void StartWave(std::shared_ptr<EnemyWave> wave);
    /// The squads of the current wave still fighting, in creation order.
    std::vector<SquadController*> GetSquads() const;
    /// The sectors of the fighting squads that have one, in squad order.
    std::vector<BattleZoneSectorBehaviour*> GetSectorsWithSquad() const;
    /// The sector index of a random squad (a non-melee one when there is any); -1 without squads or sector.
    int GetSectorIndexWithSquad() const;
    /// The sector index of the first squad of that kind; -1 when there is none or it has no sector yet.
    int GetSectorIndexBySquadKind(const std::string& squadKind) const;
    void HideAllSectors();
    /// The sector component at index, or nullptr.
    BattleZoneSectorBehaviour* SectorAt(int index) const;
    /// Where the next squad's first enemy appears: the spawn marker's x (shifted by the camera, kept on the
    /// zone's cells) on the zone's bottom row.
    brindle::Vector3 SpawnPoint() const;

    const std::vector<brindle::Ref<brindle::GameObject>>& SectorObjects() const override { return Sectors; }

    /// A planning record of the re-plan: a squad and its planned sector index.
    struct MovePlace {
        SquadController* squad = nullptr;
        int sector = -1;
    };
    /// What the re-plan reads of a squad.
    struct PlanSquad {
        SquadController* squad = nullptr;
        int sector = -1;
        int priority = 0;
        bool melee = false;
        bool support = false;
        /// Cast type Around: the radius in sectors; none otherwise.
        std::optional<int> supportRadius;
        std::vector<bool> attackSectors;
    };
    /// The four passes of the re-plan over squads with a sector (in squad order), freeSector being the index of a
    /// freed sector or -1: the planned place of each, farthest sector first.
    static std::vector<MovePlace> PlanField(const std::vector<PlanSquad>& squads, int freeSector);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct SquadContext {
        std::unique_ptr<SquadController> Squad;
        ESquadState State = ESquadState::Idle;
        brindle::Ref<brindle::GameObject> StatusBehaviour;
        int InitialSector = 0;
    };

    brindle::Routine creatingSquads(std::shared_ptr<EnemyWave> wave);
    brindle::Routine moveSquadToSectorsOneByOne();
    std::unique_ptr<SquadController> createSquadControllerAndInstantiateEnemies(const SquadModel& squad);
    void moveSquad(SquadController& squad, BattleZoneSectorBehaviour& sector, bool firstMove);
    void chooseNewTarget(SquadController& squad);
    void moveSquadToBestSectorForAttack(int freeSector);
    SquadContext* find(const SquadController* squad);
    bool holds(const SquadController* squad) const;
    void dispose(std::unique_ptr<SquadController> squad, brindle::Ref<brindle::GameObject> widget);

    bool handleSquadDestroyed(const SquadDestroyedEvent& message);
    bool handleSquadChangedSector(const SquadChangedSectorEvent& message);
    bool handleSquadFinishedTarget(const SquadFinishedTargetEvent& message);
    bool handleSquadStopped(const SquadStoppedEvent& message);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);

    Services _services;
    std::optional<SubscriptionHolder> _subscriptions;
    std::shared_ptr<EnemyWave> _currentWave;
    std::vector<SquadContext> _squads;
    /// Squads sent away at the end of a battle: their destruction neither re-plans nor ends the wave.
    std::vector<SquadContext> _squadsToDestroy;
    std::vector<const SquadController*> _waitingStopSquads;
    /// Disposed squads, freed at the next frame (their own handlers may still be on the stack).
    std::vector<std::unique_ptr<SquadController>> _disposed;
    std::vector<brindle::RoutineHandle> _routines;
    /// Squads whose target is being chosen (a choice re-entered for the same squad stops it instead).
    std::vector<const SquadController*> _choosing;
};

}  // namespace brindlemark
