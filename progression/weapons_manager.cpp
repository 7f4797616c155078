/*
 * Sends weapon upgrades to the backend and brings the player model in line with the answer.
 * `UpgradeWeapon` only starts the call; its callback hands a good result to `applyUpgrade`, which
 * changes the model first and then tells the rest of the game over the event bus. Injection has to
 * come before the first answer, since the callback uses the bus and the model unchecked.
 */
#include "progression/weapons_manager.hpp"

#include "engine/di/container.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <algorithm>
#include <optional>

namespace brindlemark {

void WeaponsManager::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.Resolve<GameModelService>(),
           container.TryResolve<IBackendClient>(), container.Resolve<BalanceService>());
}

void WeaponsManager::Inject(EventService& eventService, GameModelService& gameModelService,
                            IBackendClient* backendClient, const BalanceService& balanceService) {
    _eventService = &eventService;
    _gameModelService = &gameModelService;
    _backendClient = backendClient;
    _balanceService = &balanceService;
    if (!_backendClient) LogUtil::Error("WeaponsManager: no backend client is bound; weapon upgrades are not sent");
}

void WeaponsManager::UpgradeWeapon(const std::string& kind) {
    if (!_backendClient) {
        LogUtil::Error("No backend client is bound: Upgrade was not sent");
        return;
    }
    // The callback holds a weak pointer, so a pending call does not keep the flag alive. The
    // expiry test must stay its first statement: after it, `this` is used freely.
    std::weak_ptr<bool> alive = _alive;
    _backendClient->Upgrade(kind, WEAPONS_CATALOG,
                            [this, alive, kind](const BackendError& error, std::optional<UpgradeResult> result) {
                                if (alive.expired()) return;
                                if (error)
                                    LogUtil::Error(*error);
                                else if (result)
                                    applyUpgrade(kind, *result);
                                // The tutorial moves on after every answer.
                                _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::UpgratedWeapon));
                            });
}

void WeaponsManager::applyUpgrade(const std::string& kind, const UpgradeResult& result) {
    PlayerPropertiesModel& properties = _gameModelService->PlayerModel.Properties;
    // The answer carries totals, not differences, so they replace the local values: with 500 gold
    // here and an AU of 420, the player has 420.
    properties.Gold = result.AU;
    properties.Food = result.FD;
    properties.Scrolls = result.SC;

    std::vector<WeaponPersistentModel>& records = _gameModelService->PlayerModel.Weapons;
    const auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.Kind == kind; });
    if (record == records.end()) {
        // Only owned weapons are offered for upgrade; the totals are the backend's all the same.
        LogUtil::Error("Upgraded weapon {0} is not among the player's weapons", kind);
        _eventService->SendMessage(UIMainResourcesChangeEvent(result.AU, result.FD, result.SC));
        return;
    }
    // The level is counted up here rather than read from the answer, so each successful answer
    // adds exactly one: level 3 becomes 4, and the balance is then asked for level 4.
    ++record->UpgradeLevel;
    if (std::optional<WeaponModel> model = _balanceService->GetWeaponModel(kind, record->UpgradeLevel)) {
        const bool maxLevel = _balanceService->GetWeaponMaxUpgradeLevel(kind) == record->UpgradeLevel;
        // A level missing from the balance skips only this event; the raised level stays and the
        // resource and quest events below still go out.
        _eventService->SendMessage(WeaponUpgradedEvent(std::move(*model), *record, maxLevel));
    } else {
        LogUtil::Error("Weapon {0} at level {1} is not in the balance", kind, record->UpgradeLevel);
    }
    _eventService->SendMessage(UIMainResourcesChangeEvent(result.AU, result.FD, result.SC));
    _eventService->SendMessage(QuestUpdateEvent("levelup-weapon", 1));
}

}  // namespace brindlemark
