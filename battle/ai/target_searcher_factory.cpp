/*
 * Finds whom to attack and whom an impact reaches. For attacks, Create wraps a sector, floor or
 * tower in a searcher that looks up its current occupants or floors at each call, so one searcher
 * serves many shots. For impacts, the other Create asks ImpactTargetSeacher, which starts from the
 * caster's sector and returns squads of the battle zone, picked at random or by distance. Random
 * picks share one generator.
 */
#include "battle/ai/target_searcher_factory.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_squad.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/tower/i_defence_zone.hpp"
#include "battle/tower/i_tower_floors.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/i_battle_zone.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/models/impact_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {
namespace {

// A reference without an object counts as not alive, and so does an object without a
// CharacterBehaviour.
bool alive(const brindle::Ref<brindle::GameObject>& object) {
    const brindle::GameObject* go = object.Get();
    if (!go) return false;
    const CharacterBehaviour* character = go->GetComponent<CharacterBehaviour>();
    return character && character->IsAlive();
}

// Picks evenly among the living and returns null when there are none. The list holds pointers into
// candidates, which is fine only because the chosen reference is copied out before the call ends.
brindle::Ref<brindle::GameObject> pickLiving(const std::vector<brindle::Ref<brindle::GameObject>>& candidates) {
    std::vector<const brindle::Ref<brindle::GameObject>*> living;
    living.reserve(candidates.size());
    for (const auto& candidate : candidates)
        if (alive(candidate)) living.push_back(&candidate);
    if (living.empty()) return nullptr;
    // The index needs Range to leave out its upper bound: with three living candidates the call is
    // Range(0, 3) and may give 0, 1 or 2.
    return *living[static_cast<size_t>(brindle::Random::Shared().Range(0, static_cast<int>(living.size())))];
}

IBattleSector* sectorOf(const brindle::Ref<brindle::GameObject>& object) {
    const brindle::GameObject* go = object.Get();
    return go ? go->GetComponent<IBattleSector>() : nullptr;
}

}  // namespace

brindle::Ref<brindle::GameObject> TargetSearcherFactory::EnemySearcher::FindNextTarget() {
    const IBattleSector* sector = _battleSector.Get();
    return sector ? pickLiving(sector->GetEnemies()) : nullptr;
}

brindle::Ref<brindle::GameObject> TargetSearcherFactory::DefenderSearcher::FindNextTarget() {
    const IDefenceZone* floor = _defenceZone.Get();
    return floor ? pickLiving(floor->GetAttachedCharacters()) : nullptr;
}

brindle::Ref<brindle::GameObject> TargetSearcherFactory::TowerFloorSearcher::FindNextTarget() {
    const ITowerFloors* tower = _towerController.Get();
    if (!tower) return nullptr;
    const std::vector<brindle::Ref<brindle::GameObject>> floors = tower->GetAllFloors();
    // At zero player health there is no target even if floors remain, which ends an attack that
    // uses this searcher.
    if (floors.empty() || _gameModelService->PlayerModel.Properties.Health.Value == 0) return nullptr;
    return floors[static_cast<size_t>(brindle::Random::Shared().Range(0, static_cast<int>(floors.size())))];
}

// No value means that no search was possible (a caster outside any sector, or cast type None); an
// empty list means that the search found nobody. SupportSquadController::cast gives up on the
// first but still casts on the second.
std::optional<std::vector<ISquad*>> TargetSearcherFactory::ImpactTargetSeacher::FindTargets(
    const ISquad& caster, const ImpactModel& impact) const {
    const IBattleSector* own = caster.GetSector();
    if (!own) return std::nullopt;
    if (impact.CastType == ECastType::None) return std::nullopt;

    const brindle::GameObject* zoneObject = _scene ? _scene->FindWithTag(ObjectTags::BATTLE_ZONE) : nullptr;
    const IBattleZone* zone = zoneObject ? zoneObject->GetComponent<IBattleZone>() : nullptr;
    std::vector<ISquad*> result;
    if (!zone) return result;
    const auto& sectors = zone->SectorObjects();

    if (impact.CastType == ECastType::Random) {
        std::vector<ISquad*> candidates;
        for (const auto& object : sectors) {
            const IBattleSector* sector = sectorOf(object);
            // Unlike the radius search below, this one lets support squads in; only the caster's
            // own sector and sectors without a squad are left out.
            if (sector && sector != own && sector->SectorSquad()) candidates.push_back(sector->SectorSquad());
        }
        brindle::Random& random = brindle::Random::Shared();
        // Drawing without repeats: each pick is erased, so with a CastCount of 5 and two
        // candidates the loop ends after two picks.
        for (int i = 0; i < impact.CastCount && !candidates.empty(); ++i) {
            const int index = random.Range(0, static_cast<int>(candidates.size()));
            result.push_back(candidates[static_cast<size_t>(index)]);
            candidates.erase(candidates.begin() + index);
        }
        return result;
    }

    // Every cast type other than None and Random is handled by radius. With the caster in sector 1
    // of 5 and a radius of 2, the indices tried are -1, 0, 2 and 3; -1 is skipped, as the range
    // does not wrap around.
    const int radius = impact.Radius;
    const int centre = own->SectorIndex();
    for (int i = -radius; i <= radius; ++i) {
        if (i == 0) continue;
        const int index = centre + i;
        if (index < 0 || index >= static_cast<int>(sectors.size())) continue;
        const IBattleSector* sector = sectorOf(sectors[static_cast<size_t>(index)]);
        ISquad* squad = sector ? sector->SectorSquad() : nullptr;
        if (squad && !squad->IsSupport()) result.push_back(squad);
    }
    return result;
}

TargetSearcherFactory::TargetSearcherFactory(const GameModelService& gameModelService, const brindle::Scene* scene)
    : _gameModelService(&gameModelService), _scene(scene) {}

std::unique_ptr<TargetSearcherFactory> TargetSearcherFactory::Create(brindle::Container& container) {
    return std::make_unique<TargetSearcherFactory>(container.Resolve<GameModelService>(),
                                                   container.TryResolve<brindle::Scene>());
}

// The first interface found decides: sector, then defence zone, then tower. Callers must handle
// null, which is returned for a missing or destroyed target as well as for an object with none of
// the three.
std::shared_ptr<ITargetSearcher> TargetSearcherFactory::Create(brindle::GameObject* target) const {
    if (target && !target->IsDestroyed()) {
        if (IBattleSector* sector = target->GetComponent<IBattleSector>())
            return std::make_shared<EnemySearcher>(brindle::Ref<IBattleSector>(sector));
        if (IDefenceZone* floor = target->GetComponent<IDefenceZone>())
            return std::make_shared<DefenderSearcher>(brindle::Ref<IDefenceZone>(floor));
        if (ITowerFloors* tower = target->GetComponent<ITowerFloors>())
            return std::make_shared<TowerFloorSearcher>(brindle::Ref<ITowerFloors>(tower), *_gameModelService);
    }
    LogUtil::Debug("Unknown object used as a target for squad");
    return nullptr;
}

std::optional<std::vector<ISquad*>> TargetSearcherFactory::Create(const ISquad& caster,
                                                                  const ImpactModel& impact) const {
    return ImpactTargetSeacher(_scene).FindTargets(caster, impact);
}

}  // namespace brindlemark
