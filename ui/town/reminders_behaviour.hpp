#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <memory>
#include <set>
#include <string>

namespace brindle {
class Container;
class GameObject;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class BattleStateChangeEvent;
class DefendersManager;
class DefendersPersistentsChangedEvent;
class EntityPurchasedEvent;
class EventService;
class GameModelService;
class LoadedPlayerModelEvent;
class SpellAssignmentChangedEvent;
class SpellsPersistentsUpdatedEvent;
class SubscriptionHolder;
class TowerUpgradedEvent;
class TowerZoneModelChangedEvent;
class UIMainResourcesChangeEvent;
class VisitedEntityEvent;

/// The town's seven reminder badges (an affordable castle upgrade, something to assign, an item upgrade, wounded
/// defenders, new defenders, weapons and spells in the camp shop), and the device's memory of which shop items
/// and upgrades the player has looked at, so that the badges and the cards' marks go quiet once seen.
///
/// Inert until a player model has loaded: the badges stay hidden and only a successful LoadedPlayerModelEvent
/// subscribes it (once) to the messages that refresh them. Between a battle's start and its end every badge is
/// hidden and the defender, spell and assignment messages change none.
class RemindersBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Device preference: JSON array of the kinds whose camp-shop card the player has opened.
    static constexpr const char* VISITED_SHOP_ENTITIES_KEY = "VisitedShopEntities";
    /// Device preference: JSON array of the kinds whose upgrade the player has looked at while it was possible.
    static constexpr const char* VISITED_UPGRADES_KEY = "VisitedUpgrades";

    // The badges, set in the scene.
    brindle::Ref<brindle::GameObject> TowerUpgradeAvailable;
    brindle::Ref<brindle::GameObject> AssignmentAvailable;
    brindle::Ref<brindle::GameObject> UpgradeAvailable;
    brindle::Ref<brindle::GameObject> WoundedDefenders;
    brindle::Ref<brindle::GameObject> NewDefendersAvailable;
    brindle::Ref<brindle::GameObject> NewWeaponsAvailable;
    brindle::Ref<brindle::GameObject> NewSpellsAvailable;

    RemindersBehaviour();
    ~RemindersBehaviour() override;

    /// Resolves the services below and the device preferences.
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the component) and listens for the player model's load.
    void Inject(GameModelService& gameModelService, DefendersManager& defendersManager, EventService& eventService,
                BalanceService& balanceService, brindle::Preferences& preferences);

    /// True while the player has not opened the camp-shop card of this kind.
    bool IsNewShopEntity(const std::string& kind) const;
    /// True while the player has not looked at this kind's upgrade since it became possible.
    bool IsNewEntityUpgrade(const std::string& kind) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool handleLoadedPlayerModel(const LoadedPlayerModelEvent& e);
    bool handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent& e);
    bool handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent& e);
    bool handleSpellAssignmentChanged(const SpellAssignmentChangedEvent& e);
    bool handleTowerZoneModelChanged(const TowerZoneModelChangedEvent& e);
    bool handleTowerUpgraded(const TowerUpgradedEvent& e);
    bool handleUIMainResourcesChange(const UIMainResourcesChangeEvent& e);
    bool handleEntityPurchased(const EntityPurchasedEvent& e);
    bool handleVisitedEntity(const VisitedEntityEvent& e);
    bool handleBattleStateChange(const BattleStateChangeEvent& e);

    void refreshAll();
    void hideAll();
    void refreshTowerUpgrade();
    void refreshWounded();
    void refreshUpgrade();
    void refreshAssignment();
    void refreshNewItems();
    bool upgradePossible(int entityType, const std::string& kind) const;
    std::set<std::string> readSet(const char* key) const;
    void writeSet(const char* key, const std::set<std::string>& kinds);

    GameModelService* _gameModelService = nullptr;
    DefendersManager* _defendersManager = nullptr;
    EventService* _eventService = nullptr;
    BalanceService* _balanceService = nullptr;
    brindle::Preferences* _preferences = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    bool _subscribed = false;
    bool _loaded = false;
    bool _inBattle = false;
    std::set<std::string> _visitedShopEntities;
    std::set<std::string> _visitedUpgrades;
};

}  // namespace brindlemark
