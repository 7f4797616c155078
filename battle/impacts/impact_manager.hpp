#pragma once

#include "battle/ai/i_impact_manager.hpp"
#include "battle/impacts/character_holds.hpp"
#include "battle/impacts/i_impact.hpp"
#include "engine/di/i_tickable.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <memory>
#include <vector>

namespace brindle {
class Container;
}

namespace brindlemark {

class BattleStateChangeEvent;
class CharacterBehaviour;
class CharacterDeadEvent;
class EffectsManager;
class EventService;
class ITimeService;
class ImpactBase;
class ImpactSingleBase;
class SquadController;
class SquadDestroyedEvent;

/// Creates every impact of the battle and keeps them in one list (a container singleton, ticked every frame):
/// decides what a repeated cast on the same target does, advances them on game time, drops those whose character
/// died, and finishes all of them whenever the battle changes state. Main thread only.
class ImpactManager : public brindle::ITickable, public IImpactManager {
public:
    /// All must outlive the manager; effectsManager may be null (impacts then show nothing).
    ImpactManager(EventService& eventService, EffectsManager* effectsManager, const ITimeService& timeService);
    ~ImpactManager() override;
    static std::unique_ptr<ImpactManager> Create(brindle::Container& container);

    /// The squad route for each squad, in order: a new impact of the model's type on the squad, unless one of that
    /// type already acts on it (a repeated squad impact is ignored, whatever its model).
    void Cast(const ImpactModel& impactModel, const std::vector<SquadController*>& targets);
    void Cast(const ImpactModel& impactModel, SquadController* target);
    /// The squad route for the squads that casting squads found (squads of other kinds are skipped).
    void Cast(const ImpactModel& impact, const std::vector<ISquad*>& targets) override;
    /// The single route: a new impact of the model's type on the character, or, when one of that type already acts
    /// on it, that one's refresh. Nothing for a missing or destroyed character.
    void SingleCast(const ImpactModel& impactModel, CharacterBehaviour* target);
    /// The elemental route: the first impact on the character with the same element (of any kind) is refreshed;
    /// otherwise a new elemental impact starts.
    void ElementalCast(const ImpactModel& impactModel, CharacterBehaviour* target);

    /// One frame: nothing while game time is stopped.
    void Tick() override;
    /// Takes an impact out of the list (it is destroyed).
    void RemoveImpact(const IImpact* impact);
    /// Drops the subscriptions (the container does not call it).
    void Dispose();

    /// The running impacts, in creation order.
    const std::vector<std::unique_ptr<IImpact>>& Impacts() const { return _impacts; }
    /// The holds that keep characters still.
    const CharacterHolds& Holds() const { return _holds; }

private:
    std::unique_ptr<ImpactSingleBase> makeSingle(const ImpactModel& model, CharacterBehaviour& target, bool elemental);
    void deleteImpactsOf(const brindle::Object* target);
    std::unique_ptr<ImpactBase> makeSquad(const ImpactModel& model, SquadController& target);
    bool handleCharacterDeadEvent(const CharacterDeadEvent& message);
    bool handleSquadDestroyedEvent(const SquadDestroyedEvent& message);
    bool handleBattleStateChangeEvent(const BattleStateChangeEvent& message);

    std::vector<std::unique_ptr<IImpact>> _impacts;
    const ITimeService& _timeService;
    EventService& _eventService;
    EffectsManager* _effectsManager;
    CharacterHolds _holds;
    bool _ticking = false;
    // Impacts taken out during a tick, kept alive until it ends.
    std::vector<IImpact*> _removed;
    std::vector<std::unique_ptr<IImpact>> _graveyard;
    SubscriptionHolder _subscriptions;
};

}  // namespace brindlemark
