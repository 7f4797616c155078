#pragma once

#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/skill_model.hpp"
#include "foundation/util/clone_ptr.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace brindlemark {

class BalanceService;
class DefenderUpgradedEvent;
class DefendersManager;
class DefendersPersistentsChangedEvent;
class EventService;
class GameModelService;
class ITowerMenuDefenderInfoView;
class LocalizationService;

/// The logic of the defender info window: fills the view from the defender's balance model and record, counts
/// the regeneration up in real time until the defender is whole, prices the instant heal in scrolls and follows
/// heals and upgrades of the defender. Without a record (a shop offer) the defender shows at full health. The
/// view and the services must outlive the presenter; main thread only.
class TowerMenuDefenderInfoPresenter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Fills the view at once (see HandleUpdate). clock: the wall clock that regeneration is counted on (the
    /// system clock when empty).
    TowerMenuDefenderInfoPresenter(ITowerMenuDefenderInfoView& view, DefenderModel model,
                                   std::optional<DefenderPersistentModel> persistent,
                                   const LocalizationService& localizationService, EventService& eventService,
                                   GameModelService& gameModelService, DefendersManager& defendersManager,
                                   const BalanceService& balanceService, Clock clock = {});
    TowerMenuDefenderInfoPresenter(const TowerMenuDefenderInfoPresenter&) = delete;
    TowerMenuDefenderInfoPresenter& operator=(const TowerMenuDefenderInfoPresenter&) = delete;

    /// Per frame: health, countdown and heal price from the moment of the last defender sync; nothing more once
    /// the defender is whole.
    void HandleUpdate();
    /// Buys the instant heal when the player has the scrolls; otherwise nothing.
    void HandleHealButtonPress();
    /// Ends the subscriptions.
    void HandleDestroy();

    const DefenderModel& Model() const { return _model; }
    const std::optional<DefenderPersistentModel>& Persistent() const { return _persistent; }

private:
    bool handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent& message);
    bool handleDefenderUpgraded(const DefenderUpgradedEvent& message);
    void updateStaticContent();
    std::vector<ClonePtr<SkillModel>> skillList() const;
    std::chrono::system_clock::time_point now() const;

    ITowerMenuDefenderInfoView& _view;
    DefenderModel _model;
    std::optional<DefenderPersistentModel> _persistent;
    const LocalizationService& _localizationService;
    EventService& _eventService;
    GameModelService& _gameModelService;
    DefendersManager& _defendersManager;
    const BalanceService& _balanceService;
    SubscriptionHolder _subscriptions;
    Clock _clock;
    /// The player has the scrolls for an instant heal.
    bool _enough = true;
    /// Full health reached: the per-frame work has stopped.
    bool _healthful = false;
};

}  // namespace brindlemark
