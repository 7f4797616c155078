/*
 * Drives the defender info window through a view interface, from a model and an optional record
 * that it keeps as its own copies. The constructor subscribes, pushes the fixed content and button
 * states, then runs HandleUpdate for the first health figures. HandleUpdate works out health,
 * remaining time and heal price anew on each call and stores whether the price is affordable,
 * which the heal button relies on. The event handlers replace the stored model or record, and
 * later updates count from those.
 */
#include "ui/tower_menu/tower_menu_defender_info_presenter.hpp"

#include "engine/core/rounding.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/healing_util.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/i_tower_menu_defender_info_view.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace brindlemark {

TowerMenuDefenderInfoPresenter::TowerMenuDefenderInfoPresenter(
    ITowerMenuDefenderInfoView& view, DefenderModel model, std::optional<DefenderPersistentModel> persistent,
    const LocalizationService& localizationService, EventService& eventService, GameModelService& gameModelService,
    DefendersManager& defendersManager, const BalanceService& balanceService, Clock clock)
    : _view(view),
      _model(std::move(model)),
      _persistent(std::move(persistent)),
      _localizationService(localizationService),
      _eventService(eventService),
      _gameModelService(gameModelService),
      _defendersManager(defendersManager),
      _balanceService(balanceService),
      _subscriptions(eventService),
      _clock(std::move(clock)) {
    // The lambdas hold this object's address, so the presenter must stay alive for as long as they
    // are subscribed; HandleDestroy ends that.
    _subscriptions.Subscribe<DefendersPersistentsChangedEvent>(
        [this](const DefendersPersistentsChangedEvent& m) { return handleDefendersPersistentsChanged(m); });
    _subscriptions.Subscribe<DefenderUpgradedEvent>(
        [this](const DefenderUpgradedEvent& m) { return handleDefenderUpgraded(m); });

    updateStaticContent();
    _view.UpdateSkills(skillList());
    _view.UpdateAvatar(_model.Kind);
    // This looks at the health stored in the record, without the regeneration since then. A record
    // of 80 out of 100 enables the buttons, and the HandleUpdate call below disables them again if
    // the defender has become whole meanwhile, so that call has to come after this one.
    _view.EnableHealButtons(_persistent && _persistent->Health < _model.Health.MaxValue);
    _view.EnableUpgradeButton(_persistent &&
                              _persistent->UpgradeLevel < _balanceService.GetDefenderMaxUpgradeLevel(_model.Kind));
    HandleUpdate();
}

void TowerMenuDefenderInfoPresenter::HandleUpdate() {
    if (_healthful) return;
    const int maxHealth = _model.Health.MaxValue;
    const int baseHealth = _persistent ? _persistent->Health : _model.Health.Value;
    const HealingParameters& healing = _gameModelService.HealingParameters;
    // Health is derived from the stored value and the time of the last sync, not added up from
    // frame to frame, so skipped or uneven frames do not change the result.
    const HealingData data =
        HealingUtil::CalcHealingData(_defendersManager.LastUpdated, healing.Regeneration, baseHealth, maxHealth, now());
    _view.UpdateHealthBar(data.Health, maxHealth);
    _view.UpdateHealingCaption(data.Time, data.Health < maxHealth);

    // A scroll buys ScrollHeal minutes of regeneration; a rate of 0 or less in the data counts as one minute, so
    // the price stays a number.
    const float secondsPerScroll = static_cast<float>(std::max(1, healing.ScrollHeal)) * 60.0f;
    // With ScrollHeal at 5 a scroll covers 300 seconds, so 720 seconds left give 2.4 and a price
    // of 2. With ScrollHeal at 0 it covers 60 seconds and the price is 12.
    const int price = brindle::RoundToInt(static_cast<float>(data.Time) / secondsPerScroll);
    _enough = _gameModelService.PlayerModel.Properties.Scrolls >= price;
    _view.UpdateHealScrolls(price, _enough);

    if (data.Health >= maxHealth) {
        // Set after the view has received the full bar and caption, since the next call returns at
        // the top. Nothing in this class clears the flag.
        _healthful = true;
        _view.EnableHealButtons(false);
    }
}

void TowerMenuDefenderInfoPresenter::HandleHealButtonPress() {
    // Uses the answer from the last HandleUpdate, the same one the view was given with the price.
    // The id goes along with the kind to tell which defender is meant.
    if (_enough) _defendersManager.BuyDefenderHeal(_model.Kind, _model.Id);
}

void TowerMenuDefenderInfoPresenter::HandleDestroy() { _subscriptions.Dispose(); }

bool TowerMenuDefenderInfoPresenter::handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent&) {
    const auto& records = _gameModelService.PlayerModel.Defenders;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const DefenderPersistentModel& r) { return r.Id == _model.Id; });
    // When the record is gone the model stays, so the window goes on with the health last copied
    // into it.
    if (found == records.end()) {
        _persistent.reset();
        return true;
    }
    _persistent = *found;
    // Keeps the model in step with the record, because HandleUpdate falls back to this value when
    // there is no record.
    _model.Health.Value = found->Health;
    return true;
}

bool TowerMenuDefenderInfoPresenter::handleDefenderUpgraded(const DefenderUpgradedEvent& message) {
    // Matched by kind, unlike the record search above, which goes by id.
    if (message.NewModel.Kind != _model.Kind) return true;
    // The new level's balance record carries a fresh id: the record's id and health make it this defender again,
    // so later heals and record changes still find it.
    _model = message.NewModel;
    _persistent = message.NewPersistent;
    _persistent->ApplyToModel(_model);
    updateStaticContent();
    _view.UpdateSkills(skillList());
    _view.EnableHealButtons(false);
    // The bar is written here directly because HandleUpdate does nothing once the defender has
    // been whole: after a maximum going from 100 to 120 the bar would otherwise keep showing 100.
    _view.UpdateHealthBar(_persistent->Health, _model.Health.MaxValue);
    _view.UpdateHealingCaption(0, false);
    _view.EnableUpgradeButton(!message.HasMaxLevel);
    return true;
}

void TowerMenuDefenderInfoPresenter::updateStaticContent() {
    TowerMenuDefenderInfoViewStaticContent content;
    content.Name = _localizationService.LocalizeName(_model.Kind);
    content.Description = _localizationService.LocalizeDescription(_model.Kind);
    // Without a record the level and both counts keep the defaults of the content struct.
    if (_persistent) {
        content.Level = _persistent->UpgradeLevel;
        content.KillCount = _persistent->Statistics.KillCount;
        content.BattleCount = _persistent->Statistics.BattleCount;
    }
    _view.UpdateStaticContent(content);
}

std::vector<ClonePtr<SkillModel>> TowerMenuDefenderInfoPresenter::skillList() const {
    // The maximum health leads the list as a skill line of its own.
    std::vector<ClonePtr<SkillModel>> skills;
    // The list is thus one longer than the model's skills, and never empty: a defender with 3
    // skills gets 4 lines. It is rebuilt after an upgrade because the maximum health in it may
    // have changed.
    skills.emplace_back(std::make_unique<HealthSkillModel>(_model.Health.MaxValue));
    for (const ClonePtr<SkillModel>& skill : _model.Skills) skills.push_back(skill);
    return skills;
}

std::chrono::system_clock::time_point TowerMenuDefenderInfoPresenter::now() const {
    // An empty std::function tests as false, and calling it would throw, hence the check before
    // use.
    return _clock ? _clock() : std::chrono::system_clock::now();
}

}  // namespace brindlemark
