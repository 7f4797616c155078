#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <optional>
#include <string>

namespace brindle {
class SpriteLibrary;
class SpriteRenderer;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class CharacterDeadEvent;
class DefenceZoneBehaviour;
class DefenceZoneStateChangedEvent;
class EventService;

/// The sign beside a tower floor that shows, during a battle, while the floor has living defenders but nothing to
/// shoot at. The tower places one per selectable floor. Main thread only.
class DefenceZoneIndicationPanelBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    // Set in the template: sprite keys per floor type, and the two renderers.
    std::string BowsIndicator;
    std::string RifleIndicator;
    std::string BallistaIndicator;
    std::string MortarIndicator;
    std::string CriticalBowsIndicator;
    std::string CriticalRifleIndicator;
    brindle::Ref<brindle::SpriteRenderer> Critical;
    brindle::Ref<brindle::SpriteRenderer> Indicator;

    void Inject(brindle::Container& container) override;
    /// events must outlive the component; sprites may be null (the template's sprites stay).
    void Inject(EventService& events, brindle::SpriteLibrary* sprites);

    /// The floor's object; setting it gives the renderers the sprites of its type.
    brindle::GameObject* DefenceZone() const { return _defenceZone.Get(); }
    void SetDefenceZone(brindle::GameObject* floor);
    /// Whether the sign shows.
    bool IndicatorShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DefenceZoneBehaviour* floor() const;
    void showIndicator(bool visible);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message);
    bool handleCharacterDead(const CharacterDeadEvent& message);

    brindle::SpriteLibrary* _sprites = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
    brindle::Ref<brindle::GameObject> _defenceZone;
    bool _battleStarted = false;
};

}  // namespace brindlemark
