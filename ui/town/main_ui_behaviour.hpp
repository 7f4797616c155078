#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <memory>

namespace brindle {
class Container;
class GameObject;
class Preferences;
class Text;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class EventService;
class GameModelService;
class LoadedPlayerModelEvent;
class QuestManager;
class QuestNotificationsUpdate;
class SoundManager;
class SubscriptionHolder;
class TowerUpgradedEvent;
class ITutorialGate;
class TutorialTriggerEvent;
class UIMainResourcesChangeEvent;
class UiMenuClosedEvent;
class UiMenuOpenedEvent;
class UiService;

/// The town HUD: the resources bar (gold, food, scrolls, castle level), the missions map, resources shop, settings
/// and quests buttons with the quest badge, and the openers of the town's menus that the buildings call. Its
/// buttons hide while a battle runs and while a menu is open (UiMenuOpenedEvent) and come back with
/// UiMenuClosedEvent; on the first return to the town after the fifth finished battle it offers the rate prompt
/// once per installation.
class MainUiBehaviour : public brindle::Component, public brindle::IInjectable, public brindle::IInstaller {
public:
    /// Finished battles (written by the battle's end).
    static constexpr const char* FINISHED_BATTLE_NUMBER_KEY = "FinishedBattleNumber";
    /// 1 once the rate prompt has been offered.
    static constexpr const char* RATE_GAME_KEY = "RateGame";
    /// More finished battles than this offer the rate prompt.
    static constexpr int RATE_AFTER_BATTLES = 4;

    // Set in the scene.
    brindle::Ref<brindle::GameObject> ResourcesBar;
    brindle::Ref<brindle::GameObject> MapButton;
    brindle::Ref<brindle::GameObject> ShopButton;
    brindle::Ref<brindle::GameObject> SettingsButton;
    brindle::Ref<brindle::GameObject> QuestsButton;
    /// The badge on the quests button.
    brindle::Ref<brindle::GameObject> QuestsNotificationsPanel;
    brindle::Ref<brindle::Text> GoldText;
    brindle::Ref<brindle::Text> FoodText;
    brindle::Ref<brindle::Text> ScrollsText;
    brindle::Ref<brindle::Text> TowerLevelText;
    brindle::Ref<brindle::Text> QuestsNotificationsText;

    MainUiBehaviour();
    ~MainUiBehaviour() override;

    /// Registers the scene's HUD with the container, for the town buildings.
    void InstallBindings(brindle::Container& container) override;

    /// Resolves the services below (the sound manager when there is one) and the device preferences.
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the HUD; soundManager may be null) and subscribes to the bus.
    void Inject(SoundManager* soundManager, EventService& eventService, UiService& uiService,
                const ITutorialGate& tutorialService, GameModelService& gameModelService, QuestManager& questManager,
                brindle::Preferences& preferences);

    // Menu openers: each opens its screen only while no screen is open (or, for the shop and the quests, when
    // the tutorial lets that button be pressed).
    void HandleTowerMenuButtonClick();
    /// The camp shop on a tab: 0 defenders, 1 weapons, 2 magic.
    void HandleCampButtonClick(int tab);
    void HandleRoosterButtonClick();
    void HandleGoldButtonClick();
    void HandleShopButtonClick();
    void HandleSettingsButtonClick();
    void HandleQuestsButtonClick();

protected:
    void OnDestroy() override;

private:
    bool handleBattleStateChange(const BattleStateChangeEvent& e);
    bool handleUiMenuClosed(const UiMenuClosedEvent& e);
    bool handleUiMenuOpened(const UiMenuOpenedEvent& e);
    bool handleUIMainResourcesChange(const UIMainResourcesChangeEvent& e);
    bool handleTowerUpgraded(const TowerUpgradedEvent& e);
    bool handleLoadedPlayerModel(const LoadedPlayerModelEvent& e);
    bool handleTutorialTrigger(const TutorialTriggerEvent& e);
    bool handleQuestNotificationsUpdate(const QuestNotificationsUpdate& e);
    void setQuestNotifications(int count);
    void checkRateGame();
    void showTowerLevel();
    void playSound(const char* key);
    bool noScreenOpen() const;

    std::unique_ptr<SubscriptionHolder> _subscriptions;
    EventService* _eventService = nullptr;
    SoundManager* _soundManager = nullptr;
    UiService* _uiService = nullptr;
    const ITutorialGate* _tutorialService = nullptr;
    GameModelService* _gameModelService = nullptr;
    QuestManager* _questManager = nullptr;
    brindle::Preferences* _preferences = nullptr;
};

}  // namespace brindlemark
