/*
 * Keeps seven badge objects in step with the player model by recomputing them from scratch
 * whenever a bus message may have changed their inputs. Inject listens only for the model's load;
 * the first successful load attaches the other handlers, reads the two sets of seen kinds from the
 * preferences and refreshes everything. From then on a handler calls just the refreshes it
 * affects, and these return early until a model has loaded and while a battle runs. The seen sets
 * are shared state: the refreshes filter by them, and a visit changes one of them and writes it
 * back at once.
 */
#include "ui/town/reminders_behaviour.hpp"

#include "engine/core/json_parser.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/entity_purchased_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/spell_assignment_changed_event.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/defender_upgrade_behaviour.hpp"
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"

#include <algorithm>
#include <vector>

namespace brindlemark {
namespace {

// A reference that resolves to no object is skipped, so a badge left unset in the scene does no
// harm to the others.
void show(const brindle::Ref<brindle::GameObject>& badge, bool visible) {
    if (brindle::GameObject* go = badge.Get()) go->SetActive(visible);
}

}  // namespace

RemindersBehaviour::RemindersBehaviour() = default;

// Defined here because the header only declares SubscriptionHolder, and destroying the unique_ptr
// needs the complete type.
RemindersBehaviour::~RemindersBehaviour() = default;

void RemindersBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<GameModelService>(), container.Resolve<DefendersManager>(),
           container.Resolve<EventService>(), container.Resolve<BalanceService>(),
           container.Resolve<brindle::Preferences>());
}

void RemindersBehaviour::Inject(GameModelService& gameModelService, DefendersManager& defendersManager,
                                EventService& eventService, BalanceService& balanceService,
                                brindle::Preferences& preferences) {
    _gameModelService = &gameModelService;
    _defendersManager = &defendersManager;
    _eventService = &eventService;
    _balanceService = &balanceService;
    _preferences = &preferences;
    // The flag describes the holder made on the next line, which starts without the refresh
    // handlers. Were it left true after a second Inject, the next load would not attach them to
    // the new holder.
    _subscribed = false;
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    // Only the load is heard at this point. handleVisitedEntity does not test _loaded, so hearing
    // a visit before the sets were read would write a nearly empty set over the stored one.
    _subscriptions->Subscribe(this, &RemindersBehaviour::handleLoadedPlayerModel);
}

// The test matters when the load message came before Awake: the badges it has already set must not
// be hidden again.
void RemindersBehaviour::Awake() {
    // Nothing is known before a player model has loaded.
    if (!_loaded) hideAll();
}

// The holder is null when the component is destroyed without having been injected.
void RemindersBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// Looks only at the set, not at the unlock level or the shop's content. Before the first load the
// set is empty, so any kind counts as new.
bool RemindersBehaviour::IsNewShopEntity(const std::string& kind) const { return !_visitedShopEntities.contains(kind); }

// Does not ask whether the upgrade is possible; refreshUpgrade makes that second test itself. A
// kind leaves the set again only through a visit made while its upgrade is impossible.
bool RemindersBehaviour::IsNewEntityUpgrade(const std::string& kind) const { return !_visitedUpgrades.contains(kind); }

bool RemindersBehaviour::handleLoadedPlayerModel(const LoadedPlayerModelEvent& e) {
    // A failed load leaves no model to judge by: the badges stay quiet until a load succeeds.
    if (e.Error) {
        // When an earlier load succeeded, its model still stands, so a later failure leaves the
        // badges as they are.
        if (!_loaded) hideAll();
        return true;
    }
    // Every chain of the start-up sends this again; one set of subscriptions serves them all.
    if (!_subscribed) {
        _subscribed = true;
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleDefendersPersistentsChanged);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleSpellsPersistentsUpdated);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleSpellAssignmentChanged);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleTowerZoneModelChanged);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleTowerUpgraded);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleUIMainResourcesChange);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleEntityPurchased);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleVisitedEntity);
        _subscriptions->Subscribe(this, &RemindersBehaviour::handleBattleStateChange);
    }
    // Must be set before refreshAll, which does nothing without it. The sets are read before it
    // too, or kinds already seen would light their badges.
    _loaded = true;
    // Replacing the sets on a repeated load loses nothing, because handleVisitedEntity stores
    // every change as it happens.
    _visitedShopEntities = readSet(VISITED_SHOP_ENTITIES_KEY);
    _visitedUpgrades = readSet(VISITED_UPGRADES_KEY);
    refreshAll();
    return true;
}

// Changes made during a battle are not queued. refreshAll reads the current model when the battle
// ends and so catches up with them.
bool RemindersBehaviour::handleDefendersPersistentsChanged(const DefendersPersistentsChangedEvent&) {
    if (_inBattle) return true;
    refreshWounded();
    refreshAssignment();
    return true;
}

bool RemindersBehaviour::handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent&) {
    if (!_inBattle) refreshAssignment();
    return true;
}

bool RemindersBehaviour::handleSpellAssignmentChanged(const SpellAssignmentChangedEvent&) {
    if (!_inBattle) refreshAssignment();
    return true;
}

bool RemindersBehaviour::handleTowerZoneModelChanged(const TowerZoneModelChangedEvent&) {
    if (!_inBattle) refreshAssignment();
    return true;
}

// Reruns everything except the wounded badge. The castle level is what refreshNewItems compares
// with UnlockLevel, so an upgrade can turn locked shop items into new ones.
bool RemindersBehaviour::handleTowerUpgraded(const TowerUpgradedEvent&) {
    refreshUpgrade();
    refreshAssignment();
    refreshNewItems();
    refreshTowerUpgrade();
    return true;
}

bool RemindersBehaviour::handleUIMainResourcesChange(const UIMainResourcesChangeEvent&) {
    refreshUpgrade();
    refreshNewItems();
    refreshTowerUpgrade();
    return true;
}

// A purchase can change what the player owns, which both refreshes read. The new-item badges are
// left alone because they depend on the visit and the castle level, not on ownership.
bool RemindersBehaviour::handleEntityPurchased(const EntityPurchasedEvent&) {
    refreshAssignment();
    refreshUpgrade();
    return true;
}

// InsideShop selects which of the two memories the visit belongs to, so a kind seen in the shop
// still counts as unseen for its upgrade. In both branches the set changes before the refresh that
// reads it.
bool RemindersBehaviour::handleVisitedEntity(const VisitedEntityEvent& e) {
    if (e.InsideShop) {
        _visitedShopEntities.insert(e.Kind);
        refreshNewItems();
        writeSet(VISITED_SHOP_ENTITIES_KEY, _visitedShopEntities);
    } else {
        // Seen while possible: quiet until the upgrade is made; seen while impossible: the mark comes back the
        // next time the upgrade becomes possible.
        if (upgradePossible(static_cast<int>(e.EntityType), e.Kind)) {
            _visitedUpgrades.insert(e.Kind);
        } else {
            _visitedUpgrades.erase(e.Kind);
        }
        refreshUpgrade();
        writeSet(VISITED_UPGRADES_KEY, _visitedUpgrades);
    }
    // Both branches reach this, so a visit is saved straight away, after writeSet has put the new
    // list under its key.
    _preferences->Save();
    return true;
}

// Any state other than Started counts as the end of the battle. The flag has to be cleared before
// refreshAll, which would otherwise return without showing anything.
bool RemindersBehaviour::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State == EBattleState::Started) {
        _inBattle = true;
        hideAll();
    } else {
        _inBattle = false;
        refreshAll();
    }
    return true;
}

// Unlike the refreshes, this ignores _loaded and _inBattle, which is why it works before the first
// load and right after the battle flag is set.
void RemindersBehaviour::hideAll() {
    for (const auto* badge : {&TowerUpgradeAvailable, &AssignmentAvailable, &UpgradeAvailable, &WoundedDefenders,
                              &NewDefendersAvailable, &NewWeaponsAvailable, &NewSpellsAvailable})
        show(*badge, false);
}

void RemindersBehaviour::refreshAll() {
    if (!_loaded || _inBattle) return;
    refreshTowerUpgrade();
    refreshWounded();
    refreshUpgrade();
    refreshAssignment();
    refreshNewItems();
}

void RemindersBehaviour::refreshTowerUpgrade() {
    if (!_loaded || _inBattle) return;
    show(TowerUpgradeAvailable, _gameModelService->TowerUpgradeAvailable());
}

void RemindersBehaviour::refreshWounded() {
    if (!_loaded || _inBattle) return;
    show(WoundedDefenders, _defendersManager->GetWoundedAmount() > 0);
}

// Finds the first owned entry of the kind and lets it alone decide; a kind the player does not own
// gives false. The entry is paired with its model, looked up by Id for a defender and by kind for
// a weapon or spell. A missing model also gives false, since the && stops before the empty
// optional is dereferenced.
bool RemindersBehaviour::upgradePossible(int entityType, const std::string& kind) const {
    const PlayerModel& player = _gameModelService->PlayerModel;
    const BalanceService& balance = *_balanceService;
    switch (static_cast<EEntityType>(entityType)) {
        case EEntityType::Defender:
            for (const DefenderPersistentModel& d : player.Defenders)
                if (d.Kind == kind) {
                    const std::optional<DefenderModel> model = _gameModelService->GetDefender(d.Id);
                    return model && DefenderUpgradeBehaviour::UpgradePossible(balance, *_gameModelService, *model, d);
                }
            return false;
        case EEntityType::Weapon:
            for (const WeaponPersistentModel& w : player.Weapons)
                if (w.Kind == kind) {
                    const std::optional<WeaponModel> model = _gameModelService->GetWeapon(kind);
                    return model && WeaponUpgradeBehaviour::UpgradePossible(balance, *_gameModelService, *model, w);
                }
            return false;
        case EEntityType::Spell:
            for (const SpellPersistentModel& s : player.Spells)
                if (s.Kind == kind) {
                    const std::optional<SpellModel> model = _gameModelService->GetSpell(kind);
                    return model && SpellUpgradeBehaviour::UpgradePossible(balance, *_gameModelService, *model, s);
                }
            return false;
    }
    // Reached when the integer matches none of the three entity types.
    return false;
}

void RemindersBehaviour::refreshUpgrade() {
    if (!_loaded || _inBattle) return;
    const PlayerModel& player = _gameModelService->PlayerModel;
    // The set lookup comes first, so kinds already seen skip the search through the model.
    const auto fresh = [this](EEntityType type, const std::string& kind) {
        return !_visitedUpgrades.contains(kind) && upgradePossible(static_cast<int>(type), kind);
    };
    // Once one entry is fresh, the || stops further calls to fresh, and the remaining loops merely
    // run out.
    bool any = false;
    for (const DefenderPersistentModel& d : player.Defenders) any = any || fresh(EEntityType::Defender, d.Kind);
    for (const WeaponPersistentModel& w : player.Weapons) any = any || fresh(EEntityType::Weapon, w.Kind);
    for (const SpellPersistentModel& s : player.Spells) any = any || fresh(EEntityType::Spell, s.Kind);
    show(UpgradeAvailable, any);
}

void RemindersBehaviour::refreshAssignment() {
    if (!_loaded || _inBattle) return;
    const PlayerModel& player = _gameModelService->PlayerModel;
    // The sizes become int because the differences below can be negative; in an unsigned type they
    // would wrap to a huge count and light the badge.
    const int assigned = static_cast<int>(player.AssignedSpells.size());
    const int empty = static_cast<int>(std::count_if(player.Spells.begin(), player.Spells.end(),
                                                     [](const SpellPersistentModel& s) { return s.Count == 0; }));
    // Spells with uses left that are not yet assigned: with 5 owned, 1 of them at Count 0 and 2
    // assigned, 2 are spare.
    const int spells = static_cast<int>(player.Spells.size()) - empty - assigned;
    const int freeSlots = _defendersManager->GetFreeSlotsCount();
    // Healthy defenders without a place, taking MaxDefenders - freeSlots as the places in use.
    // With 6 defenders, a maximum of 4, 1 free slot and 1 wounded, 6 + 1 - 4 - 1 leaves 2.
    const int defenders = static_cast<int>(player.Defenders.size()) + freeSlots - player.Properties.MaxDefenders -
                          _defendersManager->GetWoundedAmount();
    // Each half needs both something to place and room for it. With 2 spare spells, MaxSpells 3
    // and 2 assigned, one place is open and the badge shows whatever the defenders' half says.
    show(AssignmentAvailable,
         (spells > 0 && player.Properties.MaxSpells - assigned > 0) || (defenders > 0 && freeSlots > 0));
}

// Locked items do not count: one with UnlockLevel 3 is ignored at castle level 2 and lights its
// list's badge at level 3 until its card is visited.
void RemindersBehaviour::refreshNewItems() {
    if (!_loaded || _inBattle) return;
    const int castle = _gameModelService->PlayerModel.Properties.Level;
    const auto anyNew = [this, castle](const std::vector<SellingItemModel>& items) {
        return std::any_of(items.begin(), items.end(), [this, castle](const SellingItemModel& item) {
            return item.UnlockLevel <= castle && !_visitedShopEntities.contains(item.Kind);
        });
    };
    const ShopContent& shop = _gameModelService->ShopContent;
    show(NewDefendersAvailable, anyNew(shop.Defenders));
    show(NewWeaponsAvailable, anyNew(shop.Weapons));
    show(NewSpellsAvailable, anyNew(shop.Spells));
}

std::set<std::string> RemindersBehaviour::readSet(const char* key) const {
    std::set<std::string> kinds;
    // A key that was never written is the normal first run, so it gives an empty set without the
    // warning.
    if (!_preferences->HasKey(key)) return kinds;
    brindle::JsonFault fault;
    const std::optional<nlohmann::json> list = brindle::JsonParser::Parse(_preferences->GetString(key), fault);
    // A damaged preference only forgets what was seen; the badges show again.
    if (!list || !list->is_array()) {
        LogUtil::Warning("The preference '{0}' is not a list of kinds; it is read as empty", key);
        return kinds;
    }
    // Entries that are not strings are dropped and duplicates collapse in the set, so ["a", 5,
    // "a"] reads as just "a".
    for (const nlohmann::json& kind : *list)
        if (kind.is_string()) kinds.insert(kind.get<std::string>());
    return kinds;
}

void RemindersBehaviour::writeSet(const char* key, const std::set<std::string>& kinds) {
    // Starting from an explicit array makes an empty set dump as []. A default json value would
    // dump as null, which readSet rejects with a warning.
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& kind : kinds) list.push_back(kind);
    _preferences->SetString(key, list.dump());
}

}  // namespace brindlemark
