#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "ui/roster/roster_mode.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include <memory>
#include <optional>

namespace brindle {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class DefenderUpgradedEvent;
class DefendersManager;
class DefendersPersistentsChangedEvent;
class GameModelService;
class RemindersBehaviour;
class VisitedEntityEvent;

/// A defender in the defenders roster tab: ready (whole, on no floor), assigned (on a floor) or healing with a
/// live countdown until it is whole again. A card without a model is an empty cell of the grid. In the browsing
/// roster the card marks a defender that can be upgraded.
class DefenderRosterCardBehaviour : public TaggedTouchHandlerBehaviour {
public:
    brindle::Ref<brindle::Slider> HealthBar;
    brindle::Ref<brindle::GameObject> Avatar;
    brindle::Ref<brindle::Image> EmptyBg;
    brindle::Ref<brindle::Image> ReadyBg;
    brindle::Ref<brindle::Image> AssignedBg;
    brindle::Ref<brindle::Image> HealDark;
    brindle::Ref<brindle::Text> HealTime;
    brindle::Ref<brindle::Image> UpgradeIcon;
    brindle::Ref<brindle::Text> Level;

    RosterMode Mode = RosterMode::BlueRoster;

    DefenderRosterCardBehaviour();
    ~DefenderRosterCardBehaviour() override;

    void Inject(brindle::Container& container) override;

    void SetModel(const std::optional<DefenderModel>& model);
    void SetMode(RosterMode mode);
    /// Shows the upgrade mark in the browsing roster while the defender can be upgraded (quiet once the player
    /// has looked at that upgrade); hides it otherwise.
    void refreshUpgradeIcon();
    const std::optional<DefenderModel>& Model() const { return _model; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void construct();
    void refresh();
    void healingUpdate();
    bool handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent& message);
    bool handleDefenderUpgraded(const DefenderUpgradedEvent& message);
    bool handleVisitedEntity(const VisitedEntityEvent& message);

    std::optional<DefenderModel> _model;
    std::optional<DefenderPersistentModel> _persistent;
    bool _healthful = false;
    GameModelService* _gameModelService = nullptr;
    DefendersManager* _defendersManager = nullptr;
    const BalanceService* _balanceService = nullptr;
    const RemindersBehaviour* _remindersBehaviour = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
