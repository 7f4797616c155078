#pragma once

#include "battle/spells/spell_base.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <optional>

namespace brindlemark {

class AirshipBehaviour;
class EventService;
class SquadChangedSectorEvent;
class SquadDestroyedEvent;

/// Sends the airship over a sector to bomb it. When no squad is left in its sector the airship goes on to the
/// sector with a squad nearest to it (the first in sector order wins a tie); with no squad on the field it stays.
/// At the end the airship flies back.
class SpellBombardment : public SpellBase {
public:
    /// Where the airship appears (world x), and how far above a sector's effect point it flies.
    static constexpr float AIRSHIP_START_X = 280.0f;
    static constexpr float AIRSHIP_HEIGHT = 265.0f;
    /// How far right of a sector's effect point the airship stands, so that its bombs fall on the squad.
    static constexpr float AIRSHIP_SHIFT_X = 55.0f;

    using SpellBase::SpellBase;
    ~SpellBombardment() override;

    /// Subscribes to the squads' moves and deaths (called right after construction); eventService must outlive
    /// the spell.
    void SetEventService(EventService& eventService);

    void Start() override;
    void Finish() override;

    /// The sector the airship is sent to, and the airship (none when it could not be made or is gone).
    const brindle::Ref<brindle::GameObject>& TargetSector() const { return _sector; }
    AirshipBehaviour* Airship() const;

private:
    brindle::Vector3 airshipPoint(const brindle::GameObject& sector) const;
    void retarget();
    bool handleSquadDestroyed(const SquadDestroyedEvent& message);
    bool handleSquadChangedSector(const SquadChangedSectorEvent& message);

    std::optional<SubscriptionHolder> _subscriptions;
    brindle::Ref<AirshipBehaviour> _airship;
};

}  // namespace brindlemark
