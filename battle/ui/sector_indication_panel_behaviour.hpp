#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_zone_type.hpp"

#include <optional>
#include <vector>

namespace brindle {
class Image;
}

namespace brindlemark {

class BattleStateChangeEvent;
class DefenceZoneStateChangedEvent;
class EventService;
class WeaponCooldownTickEvent;

/// The panel of a battle sector (a child of the sector's object) that shows, per floor type, which floors are
/// shooting at the sector, and the cooldown of the mortar and ballista floors. Main thread only.
class SectorIndicationPanelBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    // Set in the scene: the indicator per floor type and the radial cooldown fills.
    brindle::Ref<brindle::GameObject> RifleIndicator;
    brindle::Ref<brindle::GameObject> BowsIndicator;
    brindle::Ref<brindle::GameObject> MortarsIndicator;
    brindle::Ref<brindle::GameObject> BallistaIndicator;
    brindle::Ref<brindle::Image> MortarsCooldown;
    brindle::Ref<brindle::Image> BallistaCooldown;

    void Inject(brindle::Container& container) override;
    /// events must outlive the component.
    void Inject(EventService& events);

    /// Watches a floor ordered onto this sector: its type's indicator shows while it attacks the sector.
    void ObserveTowerZone(brindle::GameObject& floor);
    /// The floors watched, in the order they were first observed.
    std::vector<brindle::Ref<brindle::GameObject>> WatchedFloors() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    brindle::GameObject* indicatorFor(EZoneType type) const;
    void hideAll();
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message);
    bool handleWeaponCooldownTick(WeaponCooldownTickEvent message);

    std::optional<SubscriptionHolder> _subscriptions;
    std::vector<brindle::Ref<brindle::GameObject>> _zones;
    brindle::Ref<brindle::GameObject> _parent;
};

}  // namespace brindlemark
