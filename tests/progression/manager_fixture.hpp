/*
 * Gives manager tests their services, a filled balance and a record of what the manager does. The
 * constructor installs the backend hooks, loads the balance and subscribes to the events, so a
 * derived fixture can hold its manager as a plain member. A backend call lands in syncs, heals or
 * upgrades with its callback, and the test invokes Answer to let the manager go on. Messages on
 * the bus are written to sent in order.
 */
#pragma once

#include "foundation/balance/balance_service.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/spell_assignment_changed_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace brindlemark {

/// The services a manager works with: a small balance (an "archer" with 100 and 150 health at levels 1 and 2, a
/// "short-bow" with levels 1 to 3), an empty player, a bus whose messages are written down, and a backend whose
/// record syncs, heals and upgrades wait until the test answers them, in any order.
class ManagerFixture : public ::testing::Test {
protected:
    using Records = std::vector<DefenderPersistentModel>;
    template <class... A>
    using Callback = IBackendClient::Callback<A...>;
    // Sent is a copy taken at the call, empty when no records were passed. An answer may lead to
    // another sync, which appends to the list and can move its entries, so a reference to an entry
    // does not hold across it.
    struct SyncCall {
        std::optional<Records> Sent;
        Callback<std::optional<Records>> Answer;
    };
    struct HealCall {
        std::string Id;  // empty when healing all
        Callback<std::optional<BuyDefenderHealResult>> Answer;
    };
    struct UpgradeCall {
        std::string Kind;
        std::string Catalog;
        Callback<std::optional<UpgradeResult>> Answer;
    };

    ManagerFixture() : models(balance) {
        backend.OnUpdateDefendersPersistents = [this](const std::optional<Records>& sent, auto answer) {
            syncs.push_back({sent, std::move(answer)});
        };
        // The kind is not kept, so tests on this fixture can check the id alone.
        backend.OnBuyDefenderHeal = [this](const std::string&, const std::string& id, auto answer) {
            heals.push_back({id, std::move(answer)});
        };
        backend.OnBuyAllDefendersHeal = [this](auto answer) { heals.push_back({"", std::move(answer)}); };
        backend.OnUpgrade = [this](const std::string& kind, const std::string& catalog, auto answer) {
            upgrades.push_back({kind, catalog, std::move(answer)});
        };
        BalanceData data;
        GlobalBalanceCoefficients& g = data.GlobalBalanceCoefficients;
        // With the factors at 1, multiplying by them leaves the values in the tables below as
        // written.
        g.EnemySpeedMultipler = g.EnemyDamageMultipler = g.EnemyTowerDamageMultipler = g.EnemyCooldownMultipler =
            g.EnemyHealthMultipler = g.WeaponDamageMultipler = g.WeaponCooldownMultipler = g.DefenderHealthMultipler =
                g.SpellDamageMultipler = 1.0f;
        // The arrays are parallel columns, one position for each level. Level 2 of the archer is
        // the second position: it costs 10 AU and allows 150 health.
        data.DefendersCompact = {
            Json::parse(R"({"UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{"AU":[0,10]},"Kind":"archer",)"
                        R"("Health":{"Value":100,"MaxValue":[100,150]}})")};
        data.WeaponsCompact = {Json::parse(
            R"({"UpgradeLevel":[1,2,3],"PlayerLevel":[1,1,1],"UpgradeCost":{"AU":[0,10,20]},"Kind":"short-bow",)"
            R"("Cooldown":2,"Damage":[5,7,9]})")};
        data.SpellsCompact = {Json::parse(
            R"({"UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{"AU":[0]},"Kind":"roots","Damage":1})")};
        // These copies must be made before Init, which takes data by move; data is not read after
        // that.
        data.DefendersCompactReference = data.DefendersCompact;
        data.WeaponsCompactReference = data.WeaponsCompact;
        data.SpellsCompactReference = data.SpellsCompact;
        balance.Init(std::move(data));

        record<TowerZoneModelChangedEvent>("floor");
        record<DefendersPersistentsChangedEvent>("records");
        record<UIMainResourcesChangeEvent>("resources");
        record<QuestUpdateEvent>("quest");
        record<DefenderUpgradedEvent>("defender-upgraded");
        record<WeaponUpgradedEvent>("weapon-upgraded");
        record<TutorialTriggerEvent>("tutorial");
        record<SpellAssignmentChangedEvent>("spells");
    }

    /// Adds an owned archer at level 1 with that health.
    DefenderPersistentModel& archer(const std::string& id, int health) {
        DefenderPersistentModel r;
        r.Id = id;
        r.Kind = "archer";
        r.UpgradeLevel = 1;
        r.Health = health;
        models.PlayerModel.Defenders.push_back(r);
        // The reference points into the player's own list, so a change made through it changes the
        // model. Once the list itself has changed, find() gives the record again.
        return models.PlayerModel.Defenders.back();
    }
    // Returns null when no defender has the id, so a test can also check that a record is gone.
    DefenderPersistentModel* find(const std::string& id) {
        for (DefenderPersistentModel& r : models.PlayerModel.Defenders)
            if (r.Id == id) return &r;
        return nullptr;
    }
    /// Adds a floor holding those ids ("" is an empty cell).
    void floor(std::vector<std::string> cells) {
        TowerZoneModel zone;
        // The cells "a" and "" become a and the nil id, so an empty cell still holds its position
        // on the floor.
        for (std::string& id : cells) zone.AssignedDefenders.push_back(id.empty() ? nil() : id);
        models.PlayerModel.TowerZones.push_back(zone);
    }
    static std::string nil() { return "00000000-0000-0000-0000-000000000000"; }

    // The order matters: models is built from balance and subscriptions from bus, and on
    // destruction subscriptions goes before the bus it belongs to.
    BalanceService balance;
    GameModelService models;
    EventService bus;
    SubscriptionHolder subscriptions{bus};
    FakeTimeService time;
    FakeBackendClient backend;
    std::vector<SyncCall> syncs;
    std::vector<HealCall> heals;
    std::vector<UpgradeCall> upgrades;
    /// Names of the messages sent, in order.
    std::vector<std::string> sent;
    std::vector<QuestUpdateEvent> quests;
    std::vector<UIMainResourcesChangeEvent> resources;

private:
    template <class T>
    void record(const char* name) {
        // The handler keeps name as a bare pointer, so it has to be a literal or outlive the
        // subscription. Two event types are also stored whole; if constexpr is needed there
        // because push_back would not compile for the other types.
        subscriptions.Subscribe<T>([this, name](const T& message) {
            sent.push_back(name);
            if constexpr (std::is_same_v<T, QuestUpdateEvent>) quests.push_back(message);
            if constexpr (std::is_same_v<T, UIMainResourcesChangeEvent>) resources.push_back(message);
            return true;
        });
    }
};

}  // namespace brindlemark
