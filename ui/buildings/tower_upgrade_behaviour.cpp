/*
 * Fills the castle upgrade window from the player model and the balance table, and applies an
 * upgrade once the backend permits it. Inject must run before Start, because fill uses the stored
 * services unchecked. A press goes from HandleUpgradeButtonClick to the backend, on permission
 * through applyUpgrade, which changes the player model and sends the events, and then to fill,
 * which redraws the window and works out _upgradePossible again. That flag is the one gate on a
 * press.
 */
#include "ui/buildings/tower_upgrade_behaviour.hpp"

#include "engine/core/guid.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/magic_manager.hpp"

#include <algorithm>

namespace brindlemark {

namespace {

/// The gain of the next level as a green suffix; nothing when it brings none.
std::string withGain(int current, int next) {
    // For example 100 and 120 give "100" followed by a green "(+20)", while 120 and 120 give a
    // plain "120".
    std::string text = std::to_string(current);
    if (next > current) text += " <color=#00ff00ff>(+" + std::to_string(next - current) + ")</color>";
    return text;
}

// A label that is not set in the scene is skipped.
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}

/// Shows an amount of the price with its colour.
void showPrice(const brindle::Ref<brindle::Text>& text, int amount, bool enough) {
    if (brindle::Text* t = text.Get()) {
        t->SetText(std::to_string(amount));
        // The tint is set in both cases, so a price that was red at the last filling turns back
        // once it can be paid.
        t->Tint = enough ? TowerUpgradeBehaviour::STANDART_COLOR : TowerUpgradeBehaviour::NOT_ENOUGH_COLOR;
    }
}

}  // namespace

void TowerUpgradeBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _localizationService = &container.Resolve<LocalizationService>();
    // This pointer alone may stay null, which is why HandleBackButtonClick tests it while the
    // others are used directly.
    _soundManager = container.TryResolve<SoundManager>();
    _services.GameModel = &container.Resolve<GameModelService>();
    _services.Balance = &container.Resolve<BalanceService>();
    _services.Backend = &container.Resolve<IBackendClient>();
    _services.Events = &container.Resolve<EventService>();
    _services.Tutorial = &container.Resolve<ITutorialState>();
    _services.Magic = &container.Resolve<MagicManager>();
}

void TowerUpgradeBehaviour::Start() { fill(); }

void TowerUpgradeBehaviour::HandleBackButtonClick() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    _uiService->PopBackstack();
}

void TowerUpgradeBehaviour::HandleUpgradeButtonClick() {
    // The flag dates from the last filling; the backend's answer, not this test, finally decides
    // whether the upgrade happens.
    if (!_upgradePossible) return;
    // A second press while the answer is awaited must not ask twice.
    _upgradePossible = false;
    // The pointers are copied into the callback so that it need not read them through the window,
    // which may be closed by then.
    const Services services = _services;
    // The window holds the shared_ptr, so the weak one expires with it and tells the callback that
    // this is gone.
    std::weak_ptr<bool> alive = _alive;
    _services.Backend->UpgradeTower([this, services, alive](const BackendError& error, bool permitted) {
        if (error) {
            LogUtil::Error("Upgrade error: " + *error);
        } else if (permitted) {
            applyUpgrade(services);
        }
        // After an error or a refusal this also sets _upgradePossible again, without which the
        // button would stay dead until the window is reopened.
        if (!alive.expired()) fill();
    });
}

void TowerUpgradeBehaviour::applyUpgrade(const Services& s) {
    PlayerModel& player = s.GameModel->PlayerModel;
    PlayerPropertiesModel& properties = player.Properties;
    ++properties.Level;
    // Levels count from 1 and table rows from 0: going from level 1 to 2 reads row 1, the row fill
    // showed as the next level.
    const std::optional<TowerLevelModel> level = s.Balance->GetTowerLevelModel(properties.Level - 1);
    if (!level) return;

    for (const Cost& cost : level->Cost) {
        // The price stands in the row of the level reached. Other cost types are passed over here
        // and in fill alike.
        if (cost.Type == "AU")
            properties.Gold -= cost.Count;
        else if (cost.Type == "SC")
            properties.Scrolls -= cost.Count;
    }
    // The event carries the totals left after paying, so it has to follow the loop.
    s.Events->SendMessage(UIMainResourcesChangeEvent(properties.Gold, std::nullopt, properties.Scrolls));
    s.Events->SendMessage(QuestUpdateEvent("levelup-castle", 1));

    // The castle comes out of the upgrade fully repaired.
    properties.Health.MaxValue = level->Health;
    properties.Health.Value = level->Health;
    properties.MaxDefenders = level->Slots;
    properties.MaxSpells = level->MagicSlots;

    // Floors are added only when the level lists more than the player has. With two floors owned
    // and three listed, the owned ones are skipped below and the third is added.
    if (player.TowerZones.size() < level->Zones.size()) {
        for (const std::string& name : level->Zones) {
            const std::optional<EZoneType> type = EnumFromName<EZoneType>(name);
            if (!type) {
                // An unknown name costs only its own floor; the remaining names are still handled.
                LogUtil::Error("Castle level {0} names an unknown floor type '{1}'", properties.Level, name);
                continue;
            }
            // The search covers floors added earlier in this loop too, so a name listed twice
            // still gives one floor.
            const bool present = std::any_of(player.TowerZones.begin(), player.TowerZones.end(),
                                             [&](const TowerZoneModel& zone) { return zone.ZoneType == *type; });
            if (present) continue;
            TowerZoneModel zone;
            zone.Level = 1;
            zone.ZoneType = *type;
            // The floor starts with MaxCells entries, each holding the nil id, rather than with an
            // empty list.
            zone.AssignedDefenders.assign(TowerZoneModel::MaxCells, brindle::Guid::NilText());
            // The first owned weapon that fits the floor; without one the floor waits with no weapon.
            for (const WeaponPersistentModel& weapon : player.Weapons) {
                // A weapon whose kind has no model is passed over like one for another floor.
                const std::optional<WeaponModel> model = s.GameModel->GetWeapon(weapon.Kind);
                if (model && model->ZoneType == *type) {
                    zone.SetAssignedWeapon(weapon.Kind);
                    break;
                }
            }
            player.TowerZones.push_back(std::move(zone));
        }
    }

    // The tutorial's first spell goes into its slot before the floors are saved and the tower is rebuilt, so both
    // see it.
    if (s.Tutorial->IsShowing() && properties.Level == 2) s.Magic->AssignSpell(TUTORIAL_SPELL, 0);
    // The answer is not waited for: a failed save is logged and the player model keeps the
    // upgrade. The callback captures nothing, so it may run after the window is gone.
    s.Backend->SaveAssignments(player, [](const BackendError& error) {
        if (error) LogUtil::Error(*error);
    });
    // Sent once the model is complete, as handlers act on it at once; the missions map, for one,
    // fetches its missions anew.
    s.Events->SendMessage(TowerUpgradedEvent());
    s.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::UpgratedTower));
}

// Rebuilds the whole view from the player model, so it can be called after any change, and sends
// the TowerUpgrade trigger each time.
void TowerUpgradeBehaviour::fill() {
    const BalanceService& balance = *_services.Balance;
    const LocalizationService& l = *_localizationService;
    const PlayerPropertiesModel& properties = _services.GameModel->PlayerModel.Properties;
    const int level = properties.Level;
    // At level 3 the current row is 2 and the next row is 3.
    const std::optional<TowerLevelModel> current = balance.GetTowerLevelModel(level - 1);
    const bool hasNext = level < balance.CheckoutMaxTowerLevel();
    const std::optional<TowerLevelModel> next =
        hasNext ? balance.GetTowerLevelModel(level) : std::optional<TowerLevelModel>();

    setText(TopText, hasNext ? l.Localize("building-head") + " " + std::to_string(level + 1)
                             : l.Localize("building-tower-maxlevel"));
    setText(TowerLevelText, l.Localize("building-tower-level") + " " + std::to_string(level));
    const TowerLevelModel shown = current.value_or(TowerLevelModel{});
    // Without a next level the current one is compared with itself, so withGain adds no suffix
    // anywhere.
    const TowerLevelModel compared = next.value_or(shown);
    setText(HealthCount, withGain(shown.Health, compared.Health));
    setText(SlotsCount, withGain(shown.Slots, compared.Slots));
    setText(RoomsCount, withGain(static_cast<int>(shown.Zones.size()), static_cast<int>(compared.Zones.size())));
    setText(MagicCount, withGain(shown.MagicSlots, compared.MagicSlots));

    if (!next) {
        if (brindle::Image* fon = RedFon.Get()) fon->SetEnabled(false);
        if (brindle::Image* light = UpgradeButtonLight.Get()) light->GetGameObject().SetActive(false);
        showPrice(GoldText, 0, true);
        showPrice(ScrollsText, 0, true);
        _upgradePossible = false;
    } else {
        // Starts true and can only be lowered: with 500 gold and 3 scrolls against 400 and 5, gold
        // keeps it true and scrolls make it false. A level without a price stays possible.
        _upgradePossible = true;
        // A price without gold or scrolls shows 0 for it, not the amount of the level before.
        showPrice(GoldText, 0, true);
        showPrice(ScrollsText, 0, true);
        for (const Cost& cost : next->Cost) {
            if (cost.Type == "AU") {
                const bool enough = properties.Gold >= cost.Count;
                showPrice(GoldText, cost.Count, enough);
                _upgradePossible = _upgradePossible && enough;
            } else if (cost.Type == "SC") {
                const bool enough = properties.Scrolls >= cost.Count;
                showPrice(ScrollsText, cost.Count, enough);
                _upgradePossible = _upgradePossible && enough;
            }
        }
        if (brindle::Image* fon = RedFon.Get()) fon->SetEnabled(!_upgradePossible);
        if (brindle::Image* light = UpgradeButtonLight.Get()) light->SetEnabled(_upgradePossible);
        if (brindle::Button* button = UprgadeButton.Get())
            if (auto* image = button->GetGameObject().GetComponent<brindle::Image>())
                image->SpriteKey = _upgradePossible ? UpgradeButtonActive : UpgradeButtonDisabled;
    }
    _services.Events->SendMessage(TutorialTriggerEvent(ETutorialTrigger::TowerUpgrade));
}

}  // namespace brindlemark
