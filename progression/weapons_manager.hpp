#pragma once

#include "engine/di/i_injectable.hpp"
#include "progression/backend/upgrade_result.hpp"

#include <memory>
#include <string>

namespace brindlemark {

class BalanceService;
class EventService;
class GameModelService;
class IBackendClient;

/// Weapon upgrades paid on the backend (a container singleton, created eagerly; no per-frame work). Main thread
/// only.
class WeaponsManager : public brindle::IInjectable {
public:
    /// The catalog name sent with a weapon upgrade.
    static constexpr const char* WEAPONS_CATALOG = "Weapon";

    /// Resolves EventService, GameModelService, BalanceService and, when one is bound, IBackendClient.
    void Inject(brindle::Container& container) override;
    /// Keeps the four; each must outlive the manager. Without a backend client (null) the error is logged once
    /// here and upgrades are dropped with an error line.
    void Inject(EventService& eventService, GameModelService& gameModelService, IBackendClient* backendClient,
                const BalanceService& balanceService);

    /// One upgrade level for the owned weapon of that kind. On the answer the player's totals and the level are
    /// applied and WeaponUpgradedEvent, UIMainResourcesChangeEvent and QuestUpdateEvent("levelup-weapon") follow;
    /// after every answer, error and absent result included, TutorialTriggerEvent(UpgratedWeapon) comes last.
    /// Calls are not guarded: two upgrades sent back to back both apply.
    void UpgradeWeapon(const std::string& kind);

private:
    void applyUpgrade(const std::string& kind, const UpgradeResult& result);

    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    IBackendClient* _backendClient = nullptr;
    const BalanceService* _balanceService = nullptr;
    // Answers that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
