/*
 * Runs a wave from spawn to end through two coroutines and five event handlers that share one
 * list, _squads. Inject has to come before StartWave, because coroutines and handlers reach
 * everything through _services, and its subscriptions bring arrivals, stops and deaths back in. A
 * squad's arrival in a sector picks a floor for it to attack, then has PlanField work out places
 * that moveSquad turns into orders. These calls can nest and change _squads midway, so loops that
 * order squads about walk copied pointers and ask holds first, and a destroyed controller stays
 * parked in _disposed until the next Update.
 */
#include "battle/zones/battle_zone_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_impact_manager.hpp"
#include "battle/ai/rechargable_squad_controller.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/ai/support_squad_controller.hpp"
#include "battle/ai/target_searcher_factory.hpp"
#include "battle/pathfinding/grid_dimensions.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/ui/squad_status_behaviour.hpp"
#include "battle/waves/enemy_wave.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/events/squad_finished_target_event.hpp"
#include "foundation/events/squad_stopped_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/sound/sound_manager.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {
namespace {

// World units per grid cell. Column c has its centre at c * 52 + 26, so column 3 lies at x = 182.
constexpr int CELL = 52;

// Reads an attack-sector flag with out-of-range meaning false, so a squad with an empty or short
// attackSectors list simply cannot attack from the sectors it does not cover.
bool flag(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<size_t>(index)];
}

}  // namespace

// Defined here rather than in the header because destroying the unique_ptr members needs the
// complete SquadController type, which the header only forward-declares.
BattleZoneBehaviour::BattleZoneBehaviour() = default;

BattleZoneBehaviour::~BattleZoneBehaviour() {
    // The squads' members are scene objects that go with the scene; only the controllers' subscriptions remain.
    for (auto* list : {&_squads, &_squadsToDestroy})
        for (SquadContext& context : *list)
            if (context.Squad) context.Squad->Dispose();
}

void BattleZoneBehaviour::InstallBindings(brindle::Container& container) { container.BindInstance(*this); }

// Fills Services from the container and hands over to the other overload, which does the
// subscribing. Events, time and the object factory are resolved as required; the TryResolve ones
// are optional look-ups.
void BattleZoneBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Time = &container.Resolve<ITimeService>();
    ObjectFactory& factory = container.Resolve<ObjectFactory>();
    services.Enemies = &factory;
    services.Searchers = container.TryResolve<TargetSearcherFactory>();
    services.Impacts = container.TryResolve<IImpactManager>();
    services.Sounds = container.TryResolve<SoundManager>();
    services.Camera = container.TryResolve<CameraService>();
    // The lambda keeps a reference to the factory, so the factory must outlive this component. The
    // squad argument is ignored here because creatingSquads binds the widget to its squad through
    // SetSquad.
    services.MakeStatusWidget = [&factory](BattleZoneBehaviour& zone, SquadController&) {
        return factory.Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                  .Template(SQUAD_STATUS_TEMPLATE)
                                  .Parent(&zone.GetGameObject())
                                  .PositionStyle(EPositionSettings::OverridePosition)
                                  .AtPosition(brindle::Vector3::Zero())
                                  .Build());
    };
    Inject(std::move(services));
}

void BattleZoneBehaviour::Inject(Services services) {
    _services = std::move(services);
    // Events is dereferenced here, so it must be set. Emplacing the holder again drops the
    // previous one before the handlers are subscribed anew.
    _subscriptions.emplace(*_services.Events);
    _subscriptions->Subscribe(this, &BattleZoneBehaviour::handleSquadDestroyed);
    _subscriptions->Subscribe(this, &BattleZoneBehaviour::handleSquadChangedSector);
    _subscriptions->Subscribe(this, &BattleZoneBehaviour::handleSquadFinishedTarget);
    _subscriptions->Subscribe(this, &BattleZoneBehaviour::handleSquadStopped);
    _subscriptions->Subscribe(this, &BattleZoneBehaviour::handleBattleStateChange);
}

void BattleZoneBehaviour::Awake() {
    ZoneBaseBehaviour::Awake();
    // An empty entry in Sectors is skipped but still uses up its number, so a sector's Index
    // always matches its place in the list. The planner and SectorAt both depend on that match.
    for (size_t i = 0; i < Sectors.size(); ++i)
        if (BattleZoneSectorBehaviour* sector = SectorAt(static_cast<int>(i))) sector->Index = static_cast<int>(i);
}

void BattleZoneBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// Gives nullptr in three cases: an index outside the list (including the -1 used for no sector), a
// sector object that is gone, and an object without the sector component.
BattleZoneSectorBehaviour* BattleZoneBehaviour::SectorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Sectors.size())) return nullptr;
    brindle::GameObject* object = Sectors[static_cast<size_t>(index)].Get();
    return object ? object->GetComponent<BattleZoneSectorBehaviour>() : nullptr;
}

void BattleZoneBehaviour::Update() {
    // Frees the controllers disposed since the last frame. It stands before the time check so that
    // they are released even while game time is halted.
    _disposed.clear();
    if (!_services.Time || !_services.Time->Active()) return;
    // Walks a copy of the pointers because a squad's update can lead to handlers that erase from
    // _squads. The holds check then skips a squad removed earlier in the same loop; it only
    // compares addresses and never touches the controller.
    for (SquadController* squad : GetSquads())
        if (holds(squad)) squad->Update();
}

std::vector<SquadController*> BattleZoneBehaviour::GetSquads() const {
    std::vector<SquadController*> squads;
    for (const SquadContext& context : _squads) squads.push_back(context.Squad.get());
    return squads;
}

bool BattleZoneBehaviour::holds(const SquadController* squad) const {
    return std::any_of(_squads.begin(), _squads.end(), [&](const SquadContext& c) { return c.Squad.get() == squad; });
}

// The returned pointer refers into _squads and is valid only until that vector next changes.
BattleZoneBehaviour::SquadContext* BattleZoneBehaviour::find(const SquadController* squad) {
    for (SquadContext& context : _squads)
        if (context.Squad.get() == squad) return &context;
    return nullptr;
}

std::vector<BattleZoneSectorBehaviour*> BattleZoneBehaviour::GetSectorsWithSquad() const {
    std::vector<BattleZoneSectorBehaviour*> sectors;
    // Two squads standing in one sector put it in the result twice.
    for (const SquadContext& context : _squads)
        if (BattleZoneSectorBehaviour* sector = context.Squad->Sector()) sectors.push_back(sector);
    return sectors;
}

// Draws from the squads whose model is known and not melee, and falls back to all squads when
// there are none. With two melee squads and one support squad, the support squad's sector is
// returned every time. The drawn squad is not replaced if it has no sector yet: the answer is then
// -1.
int BattleZoneBehaviour::GetSectorIndexWithSquad() const {
    if (_squads.empty()) return -1;
    std::vector<SquadController*> pool;
    for (const SquadContext& context : _squads) {
        const EnemyModel* model = context.Squad->GetModel();
        if (model && model->Type != EEnemyType::Melee) pool.push_back(context.Squad.get());
    }
    if (pool.empty()) pool = GetSquads();
    const SquadController* chosen = pool[static_cast<size_t>(brindle::Random::Shared().ElementIndex(pool))];
    const BattleZoneSectorBehaviour* sector = chosen->Sector();
    return sector ? sector->Index : -1;
}

int BattleZoneBehaviour::GetSectorIndexBySquadKind(const std::string& squadKind) const {
    for (const SquadContext& context : _squads) {
        const EnemyModel* model = context.Squad->GetModel();
        // The first squad of the kind settles the answer, so -1 can come back even if a later
        // squad of the same kind already has a sector.
        if (!model || model->Kind != squadKind) continue;
        const BattleZoneSectorBehaviour* sector = context.Squad->Sector();
        return sector ? sector->Index : -1;
    }
    return -1;
}

void BattleZoneBehaviour::HideAllSectors() {
    for (size_t i = 0; i < Sectors.size(); ++i)
        if (BattleZoneSectorBehaviour* sector = SectorAt(static_cast<int>(i))) sector->Hide();
}

// A null wave only empties the sectors and forgets the current wave. The routine's handle is kept
// so that the end of the battle can stop creation or sending out midway.
void BattleZoneBehaviour::StartWave(std::shared_ptr<EnemyWave> wave) {
    _currentWave = wave;
    for (size_t i = 0; i < Sectors.size(); ++i)
        if (BattleZoneSectorBehaviour* sector = SectorAt(static_cast<int>(i))) sector->Clear();
    if (wave) _routines.push_back(StartRoutine(creatingSquads(std::move(wave))));
}

// Takes the wave by value: the coroutine outlives the StartWave call, and its own shared_ptr keeps
// the wave's squad list alive across the suspensions.
brindle::Routine BattleZoneBehaviour::creatingSquads(std::shared_ptr<EnemyWave> wave) {
    _squads.clear();
    _waitingStopSquads.clear();
    // The entry's position doubles as its starting sector. An entry without enemies creates
    // nothing but still takes its frame and its number: for entries A, empty, B, squad A goes to
    // sector 0 and B to sector 2.
    for (size_t k = 0; k < wave->Squads.size(); ++k) {
        const SquadModel& entry = wave->Squads[k];
        if (!entry.Enemies.empty()) {
            SquadContext context;
            context.Squad = createSquadControllerAndInstantiateEnemies(entry);
            context.InitialSector = static_cast<int>(k);
            if (_services.MakeStatusWidget) {
                if (brindle::GameObject* widget = _services.MakeStatusWidget(*this, *context.Squad)) {
                    context.StatusBehaviour = widget->GetRef();
                    if (auto* status = widget->GetComponent<SquadStatusBehaviour>()) status->SetSquad(*context.Squad);
                }
            }
            // The raw pointer stays good after the context is moved into _squads, since moving a
            // unique_ptr does not move the controller it owns.
            _waitingStopSquads.push_back(context.Squad.get());
            _squads.push_back(std::move(context));
        }
        co_await brindle::WaitNextFrame();
    }
    // Sending out begins only after the last entry has been handled, so no squad of the wave gets
    // its first move while others are still being created.
    co_await moveSquadToSectorsOneByOne();
}

brindle::Routine BattleZoneBehaviour::moveSquadToSectorsOneByOne() {
    // A copy of the order, because _squads may shrink during each wait. A stored pointer must pass
    // holds before it is used.
    std::vector<std::pair<SquadController*, int>> order;
    for (const SquadContext& context : _squads) order.emplace_back(context.Squad.get(), context.InitialSector);
    for (const auto& [squad, index] : order) {
        if (_squads.empty()) co_return;
        // A squad that died while waiting its turn is passed over without a delay. With three
        // living squads the first moves come at 0, 0.8 and 1.6 seconds.
        if (!holds(squad)) continue;
        if (BattleZoneSectorBehaviour* sector = SectorAt(index))
            moveSquad(*squad, *sector, true);
        else
            brindle::Log::Error("Battle zone: no sector " + std::to_string(index) + " for a squad of the wave");
        co_await brindle::WaitSeconds(SQUAD_DELAY);
    }
}

brindle::Vector3 BattleZoneBehaviour::SpawnPoint() const {
    const brindlemark::GridBounds& bounds = GridBounds();
    // Without a marker object the zone's own x is the spawn line.
    float x = GetTransform().Position().x;
    if (const brindle::GameObject* marker = SpawnMarker.Get()) x = marker->GetTransform().Position().x;
    if (_services.Camera) x += _services.Camera->SpawnMarkerShift;
    // The camera's shift follows the screen's proportions; the squads must still start on the path grid.
    const float left = static_cast<float>(bounds.BottomLeft.X * CELL) + CELL * 0.5f;
    const float right = static_cast<float>(bounds.BottomRight.X * CELL) + CELL * 0.5f;
    // std::clamp requires its lower bound not to exceed the upper one, which the inner max
    // guarantees. With columns 0 to 10 the range is 26 to 546, so a marker at 600 spawns squads at
    // 546.
    x = std::clamp(x, left, std::max(left, right));
    return {x, static_cast<float>(bounds.BottomLeft.Y * CELL), 0.0f};
}

std::unique_ptr<SquadController> BattleZoneBehaviour::createSquadControllerAndInstantiateEnemies(
    const SquadModel& squad) {
    SquadServices services;
    services.Events = _services.Events;
    services.Searchers = _services.Searchers;
    services.Impacts = _services.Impacts;
    services.Sounds = _services.Sounds;
    services.Camera = _services.Camera;
    services.Time = _services.Time;
    services.SpawnMarker = SpawnMarker;
    std::unique_ptr<SquadController> controller;
    // The first enemy's type picks the controller for the whole squad, whatever the others are.
    // The list must not be empty here; creatingSquads checks that before calling.
    switch (squad.Enemies.front().Type) {
        case EEnemyType::Chargable:
            controller = std::make_unique<RechargableSquadController>(std::move(services));
            break;
        case EEnemyType::Support:
            controller = std::make_unique<SupportSquadController>(std::move(services));
            break;
        default:
            controller = std::make_unique<SquadController>(std::move(services));
            break;
    }
    brindle::Vector3 start = SpawnPoint();
    const float left = static_cast<float>(GridBounds().BottomLeft.X * CELL) + CELL * 0.5f;
    brindle::Random& random = brindle::Random::Shared();
    for (const EnemyModel& enemy : squad.Enemies) {
        brindle::GameObject* object =
            _services.Enemies ? _services.Enemies->Create(FactoryDescriptionBuilder::FromModel(enemy)
                                                              .Parent(&GetGameObject())
                                                              .PositionStyle(EPositionSettings::OverrideWorldPosition)
                                                              .AtPosition(start)
                                                              .Build())
                              : nullptr;
        // An enemy that could not be made is left out and takes no room in the queue.
        if (!object) continue;
        controller->Add(*object);
        float width = 0.0f;
        if (auto* box = object->GetComponent<brindle::BoxCollider2D>()) {
            brindle::Vector2 size = box->Size();
            // Varies the collider itself, not just the spacing: a 40-unit box ends up between 36
            // and 44 wide. The next enemy is placed that far to the left; without a box the width
            // stays 0 and the next one starts at the same x.
            size.x += random.Range(-4.0f, 4.0f);
            box->SetSize(size);
            width = size.x;
        }
        // Spreads the members over three depths: about 30% get z + 1, 30% get z - 1 and the
        // remaining 40% keep their z.
        const float depth = random.Range(0.0f, 100.0f);
        brindle::Vector3 position = object->GetTransform().Position();
        if (depth < 30.0f)
            position.z += 1.0f;
        else if (depth < 60.0f)
            position.z -= 1.0f;
        object->GetTransform().SetPosition(position);
        // The queue grows leftwards but never off the zone's cells (the path grid).
        start.x = std::max(left, start.x - width);
    }
    // Init comes after the loop so that it runs with all members added.
    controller->Init();
    return controller;
}

// A first move skips the readiness check. Any later order to a squad that is not ready is dropped,
// not queued; the next re-plan starts again from where the squads then stand.
void BattleZoneBehaviour::moveSquad(SquadController& squad, BattleZoneSectorBehaviour& sector, bool firstMove) {
    if (!firstMove && !squad.ReadyToMove()) return;
    if (SquadContext* context = find(&squad)) context->State = ESquadState::Move;
    squad.Move(sector);
}

void BattleZoneBehaviour::chooseNewTarget(SquadController& squad) {
    const EnemyModel* model = squad.GetModel();
    // Support squads never get a floor to attack, nor do squads without a model.
    if (!model || model->Type == EEnemyType::Support) return;
    // An order that finds nothing at once reports back here; a second choice inside the first would go on forever.
    if (std::find(_choosing.begin(), _choosing.end(), &squad) != _choosing.end()) {
        squad.Stop();
        return;
    }
    _choosing.push_back(&squad);
    // Removes the squad from _choosing on every way out, including the early return below. Popping
    // the last entry is right because nested choices, even for different squads, finish in reverse
    // order of their start.
    struct Done {
        std::vector<const SquadController*>& list;
        ~Done() { list.pop_back(); }
    } done{_choosing};
    TowerControllerBehaviour* tower = Tower.Get();
    const std::vector<brindle::Ref<brindle::GameObject>> floors =
        tower ? tower->GetFloorsWithCharacters() : std::vector<brindle::Ref<brindle::GameObject>>{};
    // Reached both when the tower reference is empty and when no floor has characters; either way
    // the squad is stopped instead of keeping an old order.
    if (floors.empty()) {
        squad.Stop();
        brindle::Log::Debug("Nothing to attack for squad");
        return;
    }
    const int index = brindle::Random::Shared().ElementIndex(floors);
    squad.Attack(*floors[static_cast<size_t>(index)]);
}

// Works on copies only and moves nobody; the caller turns the result into orders. Each pass sees
// the places as the earlier passes left them, so their order matters.
std::vector<BattleZoneBehaviour::MovePlace> BattleZoneBehaviour::PlanField(const std::vector<PlanSquad>& squads,
                                                                           int freeSector) {
    std::vector<const PlanSquad*> candidates;
    for (const PlanSquad& squad : squads)
        if (squad.sector >= 0) candidates.push_back(&squad);
    if (candidates.empty()) return {};
    // Two stable sorts and a reversal give farthest sector first and, within a sector, lowest
    // priority first. A (sector 2, priority 1), B (sector 2, priority 5) and C (sector 0) come out
    // as A, B, C. Walking from the back therefore meets the nearest squad first, and the higher
    // priority first in a shared sector.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PlanSquad* a, const PlanSquad* b) { return a->priority > b->priority; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PlanSquad* a, const PlanSquad* b) { return a->sector < b->sector; });
    std::reverse(candidates.begin(), candidates.end());

    std::vector<MovePlace> places;
    // places and candidates stay parallel: the same position means the same squad in both. The
    // later passes rely on this, so neither may be reordered or shortened.
    for (const PlanSquad* squad : candidates) places.push_back({squad->squad, squad->sector});
    const auto occupied = [&](int sector) {
        return std::any_of(places.begin(), places.end(), [&](const MovePlace& p) { return p.sector == sector; });
    };

    // Pass 1: the freed sector is filled, and the sector that squad leaves becomes the free one.
    if (freeSector >= 0) {
        std::vector<size_t> open;
        for (size_t i = 0; i < places.size(); ++i) open.push_back(i);
        // The current gap. With f = 0 and melee squads at 1 and 2 that can attack only from 0, the
        // first goes to 0 and the gap becomes 1, then the second goes to 1 and the gap becomes 2.
        int f = freeSector;
        const size_t scans = open.size() + 1;
        for (size_t scan = 0; scan < scans && !open.empty(); ++scan) {
            bool moved = false;
            for (size_t j = open.size(); j-- > 0;) {
                MovePlace& place = places[open[j]];
                const PlanSquad& squad = *candidates[open[j]];
                const int s = place.sector;
                if (s < 0 || s >= static_cast<int>(squad.attackSectors.size())) continue;
                // A squad that can already attack stays put and drops out of this pass. Erasing
                // while j counts down leaves the positions still to be visited unchanged.
                if (flag(squad.attackSectors, s)) {
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
                    continue;
                }
                // A melee squad takes any gap nearer the tower, even one it cannot attack from.
                // Other squads take it only if they can attack from there, which may also lead
                // them away from the tower.
                if ((squad.melee && s > f) || flag(squad.attackSectors, f)) {
                    place.sector = f;
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
                    f = s;
                    moved = true;
                    // The gap has changed, so the scan starts over from the nearest squad still
                    // open.
                    break;
                }
            }
            if (!moved) break;
        }
    }

    // Pass 2: melee squads close the gaps nearest the tower (sector 5 is never filled here).
    for (int i = 0; i <= 4; ++i) {
        if (occupied(i)) continue;
        MovePlace* best = nullptr;
        for (size_t p = 0; p < places.size(); ++p) {
            // Only melee squads beyond the gap qualify, so this pass moves them solely towards the
            // tower, without looking at their attack sectors. With a ranged squad at 0 and melee
            // squads at 3 and 5, the melee squads end at 1 and 2.
            if (!candidates[p]->melee || places[p].sector <= i) continue;
            if (!best || places[p].sector < best->sector) best = &places[p];
        }
        if (best) best->sector = i;
    }

    // Pass 3: support squads that cast around them stand within reach of a squad they help.
    std::vector<size_t> helped;
    for (size_t p = 0; p < places.size(); ++p)
        if (!candidates[p]->support) helped.push_back(p);
    const auto reaches = [&](int sector, int radius) {
        return std::any_of(helped.begin(), helped.end(),
                           [&](size_t h) { return std::abs(places[h].sector - sector) <= radius; });
    };
    for (const PlanSquad& squad : squads) {
        if (!squad.support || !squad.supportRadius) continue;
        // Squads without a sector were left out of places, so the search can come up empty.
        auto it =
            std::find_if(places.begin(), places.end(), [&](const MovePlace& p) { return p.squad == squad.squad; });
        if (it == places.end()) continue;
        const int radius = *squad.supportRadius;
        if (reaches(it->sector, radius)) continue;
        // Searches from the far end, so the support squad takes the farthest free sector still in
        // reach. With a helped squad at 1 and radius 2, one standing at 5 goes to 3. If nothing
        // fits, it keeps its place.
        for (int i = 5; i >= 0; --i) {
            if (occupied(i) || !reaches(i, radius)) continue;
            it->sector = i;
            break;
        }
    }

    // Pass 4: squads that cannot attack from their planned sector step towards the tower to one they can.
    std::vector<size_t> stuck;
    // The list is fixed before anyone moves, but occupied sees each move as it is made, so two
    // stuck squads cannot pick the same sector.
    for (size_t p = 0; p < places.size(); ++p)
        if (!flag(candidates[p]->attackSectors, places[p].sector)) stuck.push_back(p);
    for (size_t p : stuck) {
        for (int i = places[p].sector - 1; i >= 0; --i) {
            // A squad at 4 that can attack from 0 to 2 goes to 1 when 2 is taken. One with no
            // suitable free sector nearer the tower stays where it is.
            if (occupied(i) || !flag(candidates[p]->attackSectors, i)) continue;
            places[p].sector = i;
            break;
        }
    }
    return places;
}

void BattleZoneBehaviour::moveSquadToBestSectorForAttack(int freeSector) {
    std::vector<PlanSquad> squads;
    for (const SquadContext& context : _squads) {
        SquadController& squad = *context.Squad;
        const BattleZoneSectorBehaviour* sector = squad.Sector();
        const EnemyModel* model = squad.GetModel();
        PlanSquad plan;
        plan.squad = &squad;
        // A squad not yet in a sector gets -1, which makes PlanField leave it out.
        plan.sector = sector ? sector->Index : -1;
        if (model) {
            plan.priority = model->Priority;
            plan.melee = model->Type == EEnemyType::Melee;
            plan.attackSectors = model->AttackSectors;
        }
        // Support is told by the controller's class, not by the model, so it follows the choice
        // made from the squad's first enemy.
        plan.support = dynamic_cast<const SupportSquadController*>(&squad) != nullptr;
        if (plan.support && model && model->Impact.CastType == ECastType::Around)
            plan.supportRadius = static_cast<int>(model->Impact.Radius);
        // The cast above drops the fraction of the radius: 1.9 counts as 1 sector.
        squads.push_back(std::move(plan));
    }
    for (const MovePlace& place : PlanField(squads, freeSector)) {
        // An earlier order in this loop may have set off events that removed the squad, so the
        // plan is checked against _squads again before its pointer is used.
        if (!holds(place.squad)) continue;
        const BattleZoneSectorBehaviour* current = place.squad->Sector();
        if (!current || current->Index == place.sector) continue;
        if (BattleZoneSectorBehaviour* target = SectorAt(place.sector)) moveSquad(*place.squad, *target, false);
    }
}

// Ends the controller's work and its widget at once but only parks the object, because the caller
// may be running inside one of that controller's own calls.
void BattleZoneBehaviour::dispose(std::unique_ptr<SquadController> squad, brindle::Ref<brindle::GameObject> widget) {
    squad->Dispose();
    if (brindle::GameObject* object = widget.Get()) object->Destroy();
    _disposed.push_back(std::move(squad));
}

bool BattleZoneBehaviour::handleSquadDestroyed(const SquadDestroyedEvent& message) {
    const SquadController* squad = message.Squad.Get();
    if (!squad) return true;
    auto gone = std::find_if(_squadsToDestroy.begin(), _squadsToDestroy.end(),
                             [&](const SquadContext& c) { return c.Squad.get() == squad; });
    // A squad sent away after the battle is only disposed here; it takes no part in the re-plan or
    // the wave report.
    if (gone != _squadsToDestroy.end()) {
        SquadContext context = std::move(*gone);
        _squadsToDestroy.erase(gone);
        dispose(std::move(context.Squad), context.StatusBehaviour);
        return true;
    }
    auto it =
        std::find_if(_squads.begin(), _squads.end(), [&](const SquadContext& c) { return c.Squad.get() == squad; });
    if (it == _squads.end()) return true;
    // The context leaves _squads before anything else is called, so holds already says no for this
    // squad during the re-plan and any nested handler.
    SquadContext context = std::move(*it);
    _squads.erase(it);
    // Left in, the entry would keep the waiting list from emptying and would outlive the
    // controller it points to.
    std::erase(_waitingStopSquads, squad);
    dispose(std::move(context.Squad), context.StatusBehaviour);
    if (!_squads.empty()) {
        const BattleZoneSectorBehaviour* sector = message.Sector.Get();
        // The freed sector comes from the message, as the squad is no longer in the list. With -1
        // the first pass is skipped, while the other three still run.
        moveSquadToBestSectorForAttack(sector ? sector->Index : -1);
    } else {
        _services.Events->SendMessage(WaveDestroyedEvent(_currentWave));
    }
    return true;
}

bool BattleZoneBehaviour::handleSquadChangedSector(const SquadChangedSectorEvent& message) {
    SquadController* squad = message.Squad.Get();
    if (!squad || !holds(squad)) return true;
    for (CharacterBehaviour* member : squad->GetSlaves()) member->SetDirection(EDirection::Right);
    chooseNewTarget(*squad);
    // Choosing a target can lead to the squad's own removal, hence the second check. An arrival
    // frees no sector for the first pass, so -1 is passed.
    if (holds(squad)) moveSquadToBestSectorForAttack(-1);
    return true;
}

bool BattleZoneBehaviour::handleSquadFinishedTarget(const SquadFinishedTargetEvent& message) {
    SquadController* squad = message.Squad.Get();
    if (squad && holds(squad)) chooseNewTarget(*squad);
    return true;
}

bool BattleZoneBehaviour::handleSquadStopped(const SquadStoppedEvent& message) {
    const SquadController* squad = message.Squad.Get();
    auto it = std::find(_waitingStopSquads.begin(), _waitingStopSquads.end(), squad);
    if (!squad || it == _waitingStopSquads.end()) return true;
    // Each squad counts once, at its first stop after creation; later stops find no entry and are
    // ignored.
    _waitingStopSquads.erase(it);
    if (_waitingStopSquads.empty()) _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::EnemiesCame));
    return true;
}

bool BattleZoneBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    // Any state other than Started is treated as an end of the battle.
    if (message.State == EBattleState::Started) return true;
    // One end per battle: no squad is created or sent out after it.
    for (const brindle::RoutineHandle& handle : _routines) StopRoutine(handle);
    _routines.clear();
    _waitingStopSquads.clear();
    if (message.State == EBattleState::Won) return true;
    std::vector<SquadContext> leaving = std::move(_squads);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared explicitly.
    // From here on holds fails for these squads and their late events are ignored, apart from
    // destruction.
    _squads.clear();
    for (SquadContext& context : leaving) {
        SquadController* squad = context.Squad.get();
        // The context must be in _squadsToDestroy before the squad is told to leave, or a
        // destruction reported during that call would match neither list and the squad would never
        // be disposed. The raw pointer is taken first because the move empties the context.
        _squadsToDestroy.push_back(std::move(context));
        squad->WalkAwayAndDie();
    }
    return true;
}

}  // namespace brindlemark
