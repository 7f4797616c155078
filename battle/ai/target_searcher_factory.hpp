#pragma once

#include "battle/ai/i_target_searcher.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace brindle {
class Container;
class Scene;
}  // namespace brindle

namespace brindlemark {

class GameModelService;
class IBattleSector;
class IDefenceZone;
class ISquad;
class ITowerFloors;
struct ImpactModel;

/// Turns an attack order's place into a target searcher that hands out one living victim at a time, chosen at
/// random (a container singleton), and finds the squads that a support impact or a special skill acts on.
class TargetSearcherFactory {
public:
    /// Living enemies of a battle-zone sector.
    class EnemySearcher : public ITargetSearcher {
    public:
        explicit EnemySearcher(brindle::Ref<IBattleSector> battleSector) : _battleSector(std::move(battleSector)) {}
        brindle::Ref<brindle::GameObject> FindNextTarget() override;

    private:
        brindle::Ref<IBattleSector> _battleSector;
    };

    /// Living defenders of a tower floor.
    class DefenderSearcher : public ITargetSearcher {
    public:
        explicit DefenderSearcher(brindle::Ref<IDefenceZone> defenceZone) : _defenceZone(std::move(defenceZone)) {}
        brindle::Ref<brindle::GameObject> FindNextTarget() override;

    private:
        brindle::Ref<IDefenceZone> _defenceZone;
    };

    /// Any floor of the tower while the tower stands.
    class TowerFloorSearcher : public ITargetSearcher {
    public:
        TowerFloorSearcher(brindle::Ref<ITowerFloors> towerController, const GameModelService& gameModelService)
            : _towerController(std::move(towerController)), _gameModelService(&gameModelService) {}
        brindle::Ref<brindle::GameObject> FindNextTarget() override;

    private:
        brindle::Ref<ITowerFloors> _towerController;
        const GameModelService* _gameModelService;
    };

    /// Finds the squads an impact of a squad acts on; hands out no single victim.
    class ImpactTargetSeacher : public ITargetSearcher {
    public:
        explicit ImpactTargetSeacher(const brindle::Scene* scene) : _scene(scene) {}
        brindle::Ref<brindle::GameObject> FindNextTarget() override { return nullptr; }
        /// By the impact's cast type: Random (up to `CastCount` distinct squads of other sectors, support squads
        /// included, in drawing order), Around (squads of the sectors within `Radius` of the caster's, support
        /// squads excluded, in sector order) or None (none). None also when the caster has no sector.
        std::optional<std::vector<ISquad*>> FindTargets(const ISquad& caster, const ImpactModel& impact) const;

    private:
        const brindle::Scene* _scene;
    };

    /// gameModelService must outlive the factory; scene (may be null) is where the battle zone is found.
    explicit TargetSearcherFactory(const GameModelService& gameModelService, const brindle::Scene* scene = nullptr);
    static std::unique_ptr<TargetSearcherFactory> Create(brindle::Container& container);

    /// A searcher over the target's sector, floor or tower; none (with a debug line) for anything else.
    std::shared_ptr<ITargetSearcher> Create(brindle::GameObject* target) const;
    /// The squads that caster's impact acts on (see ImpactTargetSeacher::FindTargets).
    std::optional<std::vector<ISquad*>> Create(const ISquad& caster, const ImpactModel& impact) const;

private:
    const GameModelService* _gameModelService;
    const brindle::Scene* _scene;
};

}  // namespace brindlemark
