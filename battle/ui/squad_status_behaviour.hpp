#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

class EventService;
class ITimeService;
class ImpactStateChangeEvent;
class ObjectFactory;
class ProgressbarRechargeStateEvent;
class SquadController;
class SquadDestroyedEvent;

/// The status bar that floats above an enemy squad: an icon for its armour level, an icon per running squad
/// impact (28 apart, centred), the impacts' effects on its members, and a recharge bar for chargeable squads. The
/// battle zone makes one per squad from "Squad/SquadStatusBehaviour" and hands it its squad; it follows the squad
/// each frame while game time runs and destroys itself with the squad. Template fields "ArmorIcon_1" and
/// "ArmorIcon_2": objects whose names are the icon names of armour levels 1 and 2.
class SquadStatusBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Height of the bar above the squad, world units.
    static constexpr float HEIGHT = 75.0f;
    /// Spacing of the icons, world units.
    static constexpr float ICON_SIZE = 28.0f;
    /// Height of the recharge bar above the bar's origin.
    static constexpr float PROGRESSBAR_HEIGHT = 40.0f;
    /// Height of an impact's effect above the centre of a member's collider.
    static constexpr float FX_HEIGHT = 10.0f;

    brindle::Ref<brindle::GameObject> ArmorIcon_1;
    brindle::Ref<brindle::GameObject> ArmorIcon_2;

    void Inject(brindle::Container& container) override;
    /// The services (all must outlive the bar).
    void Inject(ObjectFactory& factory, const ITimeService& timeService, EventService& eventService);

    /// Keeps the squad, places the bar above it and adds its armour icon.
    void SetSquad(SquadController& squad);

    /// The icons shown, in creation order (each named after its icon).
    std::vector<brindle::GameObject*> Icons() const;
    /// The recharge bar, once made.
    brindle::GameObject* Progressbar() const { return _progressbar.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void place();
    void addIcon(const std::string& name);
    void removeIcon(const std::string& name);
    void respace();
    brindle::GameObject* create(const std::string& name, float height);
    bool handleImpactStateChangeEvent(const ImpactStateChangeEvent& message);
    bool handleSquadDestroyedEvent(const SquadDestroyedEvent& message);
    bool handleProgressbarRechargeStateEvent(const ProgressbarRechargeStateEvent& message);

    ObjectFactory* _templateFactory = nullptr;
    const ITimeService* _timeService = nullptr;
    std::vector<brindle::Ref<brindle::GameObject>> _icons;
    brindle::Ref<brindle::GameObject> _progressbar;
    std::optional<SubscriptionHolder> _subscriptions;
    brindle::Ref<SquadController> _squad;
};

}  // namespace brindlemark
