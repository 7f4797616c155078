/*
 * Runs the town's HUD: its buttons open screens on the UI service's stack, and events decide which
 * parts of the HUD are visible and what its counters say. Openers don't hide the buttons
 * themselves; they send UiMenuOpenedEvent, which this class also receives, and UiMenuClosedEvent
 * brings the buttons back. The tower level and the quest count are read from the game model and
 * the quest manager when an event calls for them. Injection must come first, as it stores the
 * services and makes the subscriptions.
 */
#include "ui/town/main_ui_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/quest_notifications_update.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/quest_manager.hpp"
#include "ui/roster/roster_params.hpp"
#include "ui/shop/shop_params.hpp"

#include <string>

namespace brindlemark {
namespace {

void show(const brindle::Ref<brindle::GameObject>& object, bool visible) {
    if (brindle::GameObject* go = object.Get()) go->SetActive(visible);
}

void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

MainUiBehaviour::MainUiBehaviour() = default;

MainUiBehaviour::~MainUiBehaviour() = default;

void MainUiBehaviour::InstallBindings(brindle::Container& container) { container.BindInstance(*this); }

void MainUiBehaviour::Inject(brindle::Container& container) {
    // The sound manager is the one optional service: TryResolve may give null, and playSound then
    // stays silent.
    Inject(container.TryResolve<SoundManager>(), container.Resolve<EventService>(), container.Resolve<UiService>(),
           container.Resolve<ITutorialGate>(), container.Resolve<GameModelService>(), container.Resolve<QuestManager>(),
           container.Resolve<brindle::Preferences>());
}

void MainUiBehaviour::Inject(SoundManager* soundManager, EventService& eventService, UiService& uiService,
                             const ITutorialGate& tutorialService, GameModelService& gameModelService,
                             QuestManager& questManager, brindle::Preferences& preferences) {
    _soundManager = soundManager;
    _eventService = &eventService;
    _uiService = &uiService;
    _tutorialService = &tutorialService;
    _gameModelService = &gameModelService;
    _questManager = &questManager;
    _preferences = &preferences;
    // The holder is created before the Subscribe calls that use it, and OnDestroy disposes of it,
    // so that events stop reaching this object.
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleUiMenuClosed);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleUiMenuOpened);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleUIMainResourcesChange);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleTowerUpgraded);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleLoadedPlayerModel);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleTutorialTrigger);
    _subscriptions->Subscribe(this, &MainUiBehaviour::handleQuestNotificationsUpdate);
}

void MainUiBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void MainUiBehaviour::playSound(const char* key) {
    if (_soundManager) _soundManager->SoundPlayByType(key);
}

// Also false before injection, so a caller that returns on false can use _uiService and
// _eventService without testing them.
bool MainUiBehaviour::noScreenOpen() const { return _uiService && _uiService->Level() == 0; }

// Each opener tells the HUD about the menu only when the menu did open: a screen that is missing (logged by the
// screen stack) must not leave the HUD's buttons hidden with nothing to close.
void MainUiBehaviour::HandleTowerMenuButtonClick() {
    if (!noScreenOpen()) return;
    if (_uiService->AddToBackstack("TowerMenu\\Menu")) _eventService->SendMessage(UiMenuOpenedEvent(true));
}

void MainUiBehaviour::HandleCampButtonClick(int tab) {
    playSound("Button_3");
    if (!noScreenOpen()) return;
    // The flag in the event says whether the resources bar stays visible: false here hides it,
    // while the tower menu and the roster send true.
    if (_uiService->AddToBackstack("Shop\\Shop", ShopParams(tab))) _eventService->SendMessage(UiMenuOpenedEvent(false));
}

void MainUiBehaviour::HandleRoosterButtonClick() {
    playSound("Button_3");
    if (!noScreenOpen()) return;
    if (_uiService->AddToBackstack("TowerMenu\\Roster", RosterParams(false, -1, std::nullopt)))
        _eventService->SendMessage(UiMenuOpenedEvent(true));
}

void MainUiBehaviour::HandleGoldButtonClick() {
    // The tutorial gate decides here instead of noScreenOpen, so the resources shop can also open
    // on top of another screen.
    if (!_tutorialService || !_tutorialService->CanPressButton("ShopButton")) return;
    if (_uiService->AddToBackstack("Shop\\ResourcesShop")) _eventService->SendMessage(UiMenuOpenedEvent(false));
}

void MainUiBehaviour::HandleShopButtonClick() {
    playSound("Button_3");
    HandleGoldButtonClick();
}

void MainUiBehaviour::HandleSettingsButtonClick() {
    playSound("Button_3");
    if (!noScreenOpen()) return;
    // No UiMenuOpenedEvent is sent, so the HUD stays as it is behind the settings.
    _uiService->AddToBackstack("Settings");
}

void MainUiBehaviour::HandleQuestsButtonClick() {
    playSound("Button_3");
    if (!_tutorialService || !_tutorialService->CanPressButton("Quests")) return;
    _uiService->AddToBackstack("Quests\\Quests");
}

bool MainUiBehaviour::handleBattleStateChange(const BattleStateChangeEvent& e) {
    // Only the start of a battle changes the HUD; the other states are just logged.
    if (e.State == EBattleState::Started) {
        for (const auto* object : {&MapButton, &ShopButton, &ResourcesBar, &SettingsButton, &QuestsButton})
            show(*object, false);
    } else {
        // The buttons come back with the UiMenuClosedEvent of the battle result panel.
        LogUtil::Debug("Battle was finished with state {0}", static_cast<int>(e.State));
    }
    return true;
}

bool MainUiBehaviour::handleUiMenuClosed(const UiMenuClosedEvent&) {
    playSound("Button_3");
    for (const auto* object : {&MapButton, &ShopButton, &ResourcesBar, &SettingsButton, &QuestsButton})
        show(*object, true);
    return true;
}

bool MainUiBehaviour::handleUiMenuOpened(const UiMenuOpenedEvent& e) {
    playSound("Button_3");
    // The resources bar is left out of the loop because its visibility follows the event, whereas
    // closing a menu shows it again with the rest.
    for (const auto* object : {&MapButton, &ShopButton, &SettingsButton, &QuestsButton}) show(*object, false);
    show(ResourcesBar, e.ShowResourcesBar);
    return true;
}

bool MainUiBehaviour::handleUIMainResourcesChange(const UIMainResourcesChangeEvent& e) {
    // Only the resources present in the event are written and the other labels keep their text.
    // The test is for presence, not for the amount, so a Gold of 0 is still written as "0".
    if (e.Gold) setText(GoldText, std::to_string(*e.Gold));
    if (e.Food) setText(FoodText, std::to_string(*e.Food));
    if (e.Scrolls) setText(ScrollsText, std::to_string(*e.Scrolls));
    return true;
}

void MainUiBehaviour::showTowerLevel() {
    // The level comes from the player model and not from the event, so the model has to be up to
    // date when the event is sent.
    if (_gameModelService) setText(TowerLevelText, std::to_string(_gameModelService->PlayerModel.Properties.Level));
}

bool MainUiBehaviour::handleTowerUpgraded(const TowerUpgradedEvent&) {
    showTowerLevel();
    return true;
}

bool MainUiBehaviour::handleLoadedPlayerModel(const LoadedPlayerModelEvent& e) {
    // After a failed load the label keeps its earlier text.
    if (!e.Error) showTowerLevel();
    return true;
}

void MainUiBehaviour::setQuestNotifications(int count) {
    // A count of 0 hides the panel; its text is still set to "0", so no old number remains for the
    // next time it is shown.
    show(QuestsNotificationsPanel, count > 0);
    setText(QuestsNotificationsText, std::to_string(count));
}

bool MainUiBehaviour::handleQuestNotificationsUpdate(const QuestNotificationsUpdate& e) {
    setQuestNotifications(e.Count);
    return true;
}

bool MainUiBehaviour::handleTutorialTrigger(const TutorialTriggerEvent& e) {
    // Only the town's own trigger matters here. It refreshes the quest badge at once, without
    // waiting for the next QuestNotificationsUpdate, and then considers the rating prompt.
    if (e.Trigger != ETutorialTrigger::Town) return true;
    if (_questManager) setQuestNotifications(_questManager->GetNotificationsCount());
    checkRateGame();
    return true;
}

void MainUiBehaviour::checkRateGame() {
    if (!_preferences) return;
    // The number of finished battles must exceed RATE_AFTER_BATTLES; being equal is not enough. A
    // missing entry counts as 0.
    if (_preferences->GetInt(FINISHED_BATTLE_NUMBER_KEY, 0) <= RATE_AFTER_BATTLES) return;
    if (_preferences->GetInt(RATE_GAME_KEY, 0) != 0) return;
    _uiService->AddToBackstack("RateGame");
    // The mark is saved as soon as the prompt is requested, whatever the player answers, so later
    // town triggers stop at the test above, even after a restart.
    _preferences->SetInt(RATE_GAME_KEY, 1);
    _preferences->Save();
}

}  // namespace brindlemark
