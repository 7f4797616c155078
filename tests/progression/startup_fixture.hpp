/*
 * Lets a test run the start-up chain against real managers and small fakes, then read what
 * happened from one ordered list. The backend, tower, spells and missions fakes hold a reference
 * to the harness's journal and append to it when called, while event handlers append the published
 * messages to the same list, so calls and messages can be compared in their relative order. A test
 * sets failures, held operations and presence flags, passes services() to a StartupManager and
 * starts it. Held answers are released by hand, which lets a test look at the state between two
 * steps.
 */
#pragma once

#include "battle/i_tower_controller.hpp"
#include "battle/spells/i_spell_manager.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/game_switches.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/i_missions_preloader.hpp"
#include "progression/quest_manager.hpp"
#include "progression/shop_manager.hpp"
#include "progression/startup_manager.hpp"
#include "progression/tutorial/i_attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brindlemark::testing {

/// A tutorial presenter that stands at a stage set by the test.
class StagePresenter : public brindle::Component, public ITutorialPresenter {
public:
    // The model is dropped and only the stage is kept, so GetStageNum reports whichever stage was
    // set last.
    void SetModel(const TutorialModel&, int stage) override { stageNum = stage; }
    int GetStageNum() const override { return stageNum; }
    bool HasPlayingStage() const override { return false; }
    bool HasWaitSpriteClick() const override { return false; }
    std::optional<std::vector<Mission>> GetMissions() const override { return std::nullopt; }
    std::string GetTabToOpen() const override { return {}; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
    int stageNum = 0;
};

/// The tutorial's host: off unless a test allows it; then it plays `script` with a StagePresenter.
class ScriptHost : public ITutorialHost {
public:
    bool TutorialAllowed() const override { return allowed; }
    brindle::GameObject* CreateTutorialObject() override {
        // The object lives in the host's own scene, not in the harness's switchesScene. Each call
        // adds another one.
        brindle::GameObject& object = scene.CreateGameObject("Tutorial");
        object.AddComponent<StagePresenter>();
        return &object;
    }
    std::optional<TutorialModel> LoadScript() override { return script; }

    brindle::Scene scene;
    bool allowed = false;
    TutorialModel script;
};

class NoAttribution : public IAttributionReporter {
public:
    void TrackEvent(const std::string&) override {}
};

/// A backend whose start-up operations write their names into a journal and answer at once, with an error when
/// the test set one for that operation, or later, when the test holds them.
class ChainBackend : public FakeBackendClient {
public:
    // The two shop loads and the quests are answered through handlers filled in here, the other
    // operations through overrides, and both kinds go through step(). The handlers capture `this`,
    // so the backend has to stay where it was built: a copy would still write through the first
    // object.
    explicit ChainBackend(std::vector<std::string>& journal) : journal(journal) {
        OnLoadShopContent = [this](auto answer) {
            // An error goes out without content, and success carries a default-constructed
            // ShopContent, so the chain gets an answer without the test preparing shop data.
            step("LoadShopContent",
                 [answer](const BackendError& e) { answer(e, e ? std::nullopt : std::optional(ShopContent{})); });
        };
        OnLoadResourcesShopContent = [this](auto answer) {
            step("LoadResourcesShopContent", [answer](const BackendError& e) {
                answer(e, e ? std::nullopt : std::optional(ResourcesShopContent{}));
            });
        };
        OnGetQuestsPersistents = [this](auto answer) {
            // Even success answers with nullopt here, so a chain that completes has accepted a
            // player without stored quests.
            step("GetQuestsPersistents", [answer](const BackendError& e) { answer(e, std::nullopt); });
        };
    }

    void Login(Callback<> callback) override {
        step("Login", [callback](const BackendError& e) { callback(e); });
    }
    void ResetReadonlyPlayerData(Callback<> callback) override {
        step("ResetReadonlyPlayerData", [callback](const BackendError& e) { callback(e); });
    }
    void LoadBalanceData(Callback<std::optional<BalanceData>> callback) override {
        // The balance is read when the answer runs, not when the call is made, so changes made
        // while the call is held still reach the chain. Unlike the player model below, it is
        // passed along with an error too.
        step("LoadBalanceData", [this, callback](const BackendError& e) { callback(e, balance); });
    }
    void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) override {
        step("LoadPlayerModel",
             [this, callback](const BackendError& e) { callback(e, e ? std::nullopt : std::optional(player)); });
    }
    std::optional<std::string> GetAccountID() const override { return accountId; }

    /// Answers the oldest held call of that operation.
    void answer(const std::string& name) {
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->first != name) continue;
            // The call is moved out and erased before it runs, because its reply may start further
            // operations that are held as well. Those append to `held`, which could invalidate the
            // iterator and the entry being executed.
            auto call = std::move(it->second);
            held.erase(it);
            return call();
        }
        ADD_FAILURE() << "no held call of " << name;
    }

    /// Operation name to the error it answers with.
    std::map<std::string, std::string> failures;
    /// Operations whose answers wait for answer().
    std::vector<std::string> holding;
    BalanceData balance;
    LoadPlayerModelResult player;
    std::optional<std::string> accountId;

private:
    // The name is journaled before the reply runs, since an immediate reply can start the next
    // operation inside this very call. Replying first would put the later name ahead of the
    // earlier one.
    void step(const std::string& name, std::function<void(const BackendError&)> reply) {
        journal.push_back(name);
        // A default error means success. The lookup happens at call time, so editing `failures`
        // while a call is held does not change its answer: with failures["Login"] = "boom" the
        // held Login still replies "boom" after the map is cleared.
        BackendError error;
        if (auto it = failures.find(name); it != failures.end()) error = it->second;
        // Reply and error are captured by copy, because a held call runs long after this function
        // has returned.
        auto call = [reply, error] { reply(error); };
        if (std::find(holding.begin(), holding.end(), name) != holding.end()) {
            held.emplace_back(name, std::move(call));
        } else {
            call();
        }
    }

    std::vector<std::string>& journal;
    std::vector<std::pair<std::string, std::function<void()>>> held;
};

class RecordingTower : public ITowerController {
public:
    explicit RecordingTower(std::vector<std::string>& journal) : journal(journal) {}
    void Initialize() override { journal.push_back("tower"); }
    std::vector<std::string>& journal;
};

class RecordingSpells : public ISpellManager {
public:
    explicit RecordingSpells(std::vector<std::string>& journal) : journal(journal) {}
    // The stamp is kept so that a test can compare it with the loaded player's
    // SpellsPersistentLastUpdated.
    void Initialize(const DateTime& stamp) override {
        journal.push_back("spells");
        lastUpdated = stamp;
    }
    void BuySpellCharge(const std::string&) override {}
    void UpgradeSpell(const std::string&) override {}
    const DateTime& LastUpdated() const override { return lastUpdated; }
    std::vector<std::string>& journal;
    DateTime lastUpdated;
};

class RecordingMissions : public IMissionsPreloader {
public:
    explicit RecordingMissions(std::vector<std::string>& journal) : journal(journal) {}
    // Without `hold` the answer comes inside the call, with nullopt in `error` meaning success.
    // With `hold` the test invokes `held` itself and picks the outcome then. There is room for one
    // callback, so a second held Preload replaces the first.
    void Preload(Callback callback) override {
        journal.push_back("Missions");
        if (hold) {
            held = std::move(callback);
        } else {
            callback(error);
        }
    }
    std::vector<std::string>& journal;
    std::optional<std::string> error;
    bool hold = false;
    Callback held;
};

/// The start-up chain over real managers with a journal of what it asked for and published: backend operations
/// by name, "tower", "spells", "Missions", and the messages "TowerHealth h/max", "Resources gold/food/scrolls",
/// "Loaded" or "Loaded: <error>".
struct StartupHarness : AnalyticsHarness {
    StartupHarness() {
        BalanceData& data = backend.balance;
        GlobalBalanceCoefficients& g = data.GlobalBalanceCoefficients;
        // One assignment chain sets all nine multipliers to 1, which leaves whatever they multiply
        // unchanged.
        g.EnemySpeedMultipler = g.EnemyDamageMultipler = g.EnemyTowerDamageMultipler = g.EnemyCooldownMultipler =
            g.EnemyHealthMultipler = g.WeaponDamageMultipler = g.WeaponCooldownMultipler = g.DefenderHealthMultipler =
                g.SpellDamageMultipler = 1.0f;
        data.DefendersCompact = {
            Json::parse(R"({"UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{"AU":[0]},"Kind":"archer",)"
                        R"("Health":{"Value":100,"MaxValue":[100]}})")};
        // The reference list starts as a copy of the compact list, so both hold the same single
        // archer record.
        data.DefendersCompactReference = data.DefendersCompact;
        PlayerPropertiesModel& p = backend.player.PlayerModel.Properties;
        // The three amounts differ so that a mix-up shows in the journal, where they read
        // "Resources 100/7/3".
        p.Gold = 100;
        p.Food = 7;
        p.Scrolls = 3;
        p.Health = InteractiveProperty<int>(300, 500);
        // A fixed instant, counted in seconds from the clock's epoch, keeps comparisons
        // independent of when the test runs. Defenders and spells share it.
        backend.player.DefendersPersistentLastUpdated =
            DateTime{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
        backend.player.SpellsPersistentLastUpdated = backend.player.DefendersPersistentLastUpdated;

        defenders.Inject(events, models, clock, &backend, balance);
        record.Subscribe<TowerHealthChangedEvent>(
            EventHandler<TowerHealthChangedEvent>([this](const TowerHealthChangedEvent& e) {
                journal.push_back("TowerHealth " + std::to_string(e.Health) + "/" + std::to_string(e.MaxHealth));
                return true;
            }));
        record.Subscribe<UIMainResourcesChangeEvent>(
            EventHandler<UIMainResourcesChangeEvent>([this](const UIMainResourcesChangeEvent& e) {
                // An amount missing from the event is written as -1, so an event carrying only 50
                // gold would read "Resources 50/-1/-1".
                journal.push_back("Resources " + std::to_string(e.Gold.value_or(-1)) + "/" +
                                  std::to_string(e.Food.value_or(-1)) + "/" + std::to_string(e.Scrolls.value_or(-1)));
                return true;
            }));
        record.Subscribe<LoadedPlayerModelEvent>(
            EventHandler<LoadedPlayerModelEvent>([this](const LoadedPlayerModelEvent& e) {
                journal.push_back(e.Error ? "Loaded: " + *e.Error : "Loaded");
                return true;
            }));
    }

    // The services are plain pointers into this harness, so it must outlive the manager that
    // receives them. Without an argument there is no UI service.
    StartupManager::Services services(UiService* screens = nullptr) {
        StartupManager::Services s;
        s.Time = &clock;
        s.Backend = &backend;
        s.Balance = &balance;
        s.Models = &models;
        s.Defenders = &defenders;
        s.Events = &events;
        s.Shop = &shop;
        s.Tutorial = &tutorial;
        s.Quests = &quests;
        s.Screens = screens;
        s.Device = &preferences;
        s.Scene = &switchesScene;
        // These three are functions that look at the flags when called, so a test may switch a
        // service off after the manager was injected.
        s.Tower = [this] { return withTower ? &tower : nullptr; };
        s.Spells = [this] { return withSpells ? &spells : nullptr; };
        s.Missions = [this] { return withMissions ? &missions : nullptr; };
        return s;
    }

    /// A "GameManager" object carrying the switches, as the game scene has it.
    GameSwitches& switches() {
        // The object is made on first use and reused afterwards. Until a test calls this, the
        // scene handed to the manager holds no switches at all.
        if (!gameSwitches) gameSwitches = &switchesScene.CreateGameObject("GameManager").AddComponent<GameSwitches>();
        return *gameSwitches;
    }

    // Declared ahead of the fakes that bind a reference to it, so it is built before them and
    // destroyed after them. The managers below likewise follow the backend and host they are
    // constructed with.
    std::vector<std::string> journal;
    ChainBackend backend{journal};
    DefendersManager defenders;
    ShopManager shop{backend, models, events, balance};
    QuestManager quests{backend, events, balance, models, adapter, preferences};
    ScriptHost host;
    NoAttribution attribution;
    TutorialService tutorial{events, host, adapter, backend, preferences, attribution};
    RecordingTower tower{journal};
    RecordingSpells spells{journal};
    RecordingMissions missions{journal};
    bool withTower = true;
    bool withSpells = true;
    bool withMissions = true;
    brindle::Scene switchesScene;
    GameSwitches* gameSwitches = nullptr;
    // Being the last member, it is destroyed first, so the subscriptions end while the journal
    // their handlers write to still exists.
    SubscriptionHolder record{events};
};

}  // namespace brindlemark::testing
