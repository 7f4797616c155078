/*
 * Runs the roster screen: it takes the opening parameter, sets up the tab control, and keeps
 * title, tab and healing button in step. handleInitialize has to come before Start, because Start
 * and selectTab read the mode and fixed tab it stores. From then on flag messages lead to
 * selectTab, which switches the tab and title, and refreshMassHealingButton follows because its
 * answer depends on the current tab. The healing and back handlers hand control on to the UI
 * service.
 */
#include "ui/roster/roster_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/roster/roster_params.hpp"
#include "ui/tower_menu/mass_healing_confirm_behaviour.hpp"
#include "ui/tower_menu/mass_healing_confirm_params.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"
#include "ui/widgets/tab_control_behaviour.hpp"

namespace brindlemark {

namespace {
// The position in this array is the tab index: Start registers the paths in this order, so it has
// to match the *_TAB_INDEX constants and the order of TAB_TITLES.
const char* const TAB_TEMPLATES[] = {"TowerMenu\\DefendersRosterTab", "TowerMenu\\WeaponsRosterTab",
                                     "TowerMenu\\MagicRosterTab"};
const char* const TAB_TITLES[] = {"-defenders-title", "-weapons-title", "-magic-title"};
}  // namespace

RosterBehaviour::RosterBehaviour() = default;
RosterBehaviour::~RosterBehaviour() = default;

// Services fetched with TryResolve may be null and are checked at each use; the others are used
// unchecked. The subscription holder needs the event service, so that is resolved first. Messages
// can arrive from here on, even before Start has found the tab control, which is why selectTab and
// refreshMassHealingButton test it.
void RosterBehaviour::Inject(brindle::Container& container) {
    _soundManager = container.TryResolve<SoundManager>();
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _localizationService = container.TryResolve<LocalizationService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _defendersManager = &container.Resolve<DefendersManager>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &RosterBehaviour::handleActiveFlagButtonChangedEvent);
    _subscriptions->Subscribe(this, &RosterBehaviour::handleTutorialStatusEvent);
    _subscriptions->Subscribe(this, &RosterBehaviour::handleDefendersPersistentsChangedEvent);
}

void RosterBehaviour::handleInitialize() {
    // The pointer form of any_cast gives null for a missing parameter or one of another type; the
    // screen then opens as a browser with no floor filter and no fixed tab.
    const auto* params = std::any_cast<RosterParams>(&Parameter);
    QuickAssign = params && params->QuickAssign;
    ZoneType = params ? params->ZoneType : std::nullopt;
    _tab = params ? params->Tab : -1;
    // The tab bar announces its start flag at its first frame: make that the fixed tab, so the announcement
    // cannot switch a selector back to the defenders.
    if (_tab >= 0) {
        if (auto* group = GetGameObject().GetComponentInChildren<FlagButtonGroupBehaviour>(true))
            group->SetStartTab(_tab);
    }
}

void RosterBehaviour::handleDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void RosterBehaviour::Start() {
    _tabControl = GetGameObject().GetComponentInChildren<TabControlBehaviour>(true);
    if (TabControlBehaviour* tabs = _tabControl.Get()) {
        for (const char* path : TAB_TEMPLATES) tabs->RegisterTab(path);
    }
    // Listed in tab index order, because the loop below compares the position with _tab.
    const FlagButtonBehaviour* flags[] = {DefendersTabFlag.Get(), WeaponsTabFlag.Get(), MagicTabFlag.Get()};
    // The tabs are registered by now, so the index has something to select. Without a valid fixed
    // tab the screen opens on the defenders.
    selectTab(_tab >= 0 && _tab <= MAGIC_TAB_INDEX ? _tab : DEFENDERS_TAB_INDEX);
    if (_tab >= 0 && _tab <= MAGIC_TAB_INDEX) {
        // With a fixed tab the other flags are removed and the remaining one is locked. For _tab
        // 1, flags 0 and 2 are destroyed and the weapons flag stays visible but cannot be pressed.
        for (int i = 0; i <= MAGIC_TAB_INDEX; ++i) {
            if (!flags[i]) continue;
            if (i != _tab) {
                flags[i]->GetGameObject().Destroy();
            } else if (auto* button = flags[i]->GetGameObject().GetComponent<brindle::Button>()) {
                button->Interactable = false;
            }
        }
    }
    if (brindle::Image* banner = Banner.Get()) banner->SpriteKey = QuickAssign ? PurpleBanner : BlueBanner;
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::RosterMenu));
    // selectTab does not touch the healing button, so its first state has to be set here.
    refreshMassHealingButton();
}

// An index outside 0 to 2 still reaches the tab control but leaves the title alone, since
// TAB_TITLES has no entry for it. The title key is built from the mode and the tab: index 1 in
// selector mode gives "roster-select-weapons-title", index 0 in the browser gives
// "roster-info-defenders-title".
void RosterBehaviour::selectTab(int index) {
    if (TabControlBehaviour* tabs = _tabControl.Get()) tabs->SetTabIndex(index);
    if (index < 0 || index > MAGIC_TAB_INDEX) return;
    if (brindle::Text* title = Title.Get(); title && _localizationService)
        title->SetText(_localizationService->Localize(std::string("roster-") + (QuickAssign ? "select" : "info") +
                                                      TAB_TITLES[index]));
}

bool RosterBehaviour::handleActiveFlagButtonChangedEvent(const UiActiveFlagButtonChangedEvent& message) {
    // Shop tab bars announce the same message; only a roster on screen follows it.
    if (!GetGameObject().ActiveInHierarchy()) return true;
    selectTab(message.Index);
    refreshMassHealingButton();
    return true;
}

bool RosterBehaviour::handleTutorialStatusEvent(const TutorialStatusEvent& message) {
    if (message.Status == ETutorialStatus::OpenWeaponTab) {
        // Goes through the flag's own touch handling instead of calling selectTab, so the flag
        // takes part in the change as it does for a player's touch.
        if (FlagButtonBehaviour* flag = WeaponsTabFlag.Get()) flag->HandleTouch();
    }
    return true;
}

bool RosterBehaviour::handleDefendersPersistentsChangedEvent(const DefendersPersistentsChangedEvent&) {
    refreshMassHealingButton();
    return true;
}

// The button needs both the defenders tab and at least one wounded defender: three wounded while
// the weapons tab is open still leave it hidden. It asks the tab control for the index, so call it
// after selectTab, not before. The price is written only when the button is shown.
void RosterBehaviour::refreshMassHealingButton() {
    brindle::GameObject* button = MassHealingButton.Get();
    if (!button) return;
    const TabControlBehaviour* tabs = _tabControl.Get();
    const bool shown = tabs && tabs->TabIndex() == DEFENDERS_TAB_INDEX && _defendersManager->GetWoundedAmount() > 0;
    button->SetActive(shown);
    if (shown) {
        if (brindle::Text* price = MassHealingPriceText.Get())
            price->SetText(std::to_string(_defendersManager->GetMassHealingCost()));
    }
}

// Scrolls and cost are read at the moment of the press, not taken from the price label.
void RosterBehaviour::HandleMassHealing() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    // The confirmation screen takes the scrolls and the price; it is opened by its key with a forward slash.
    _uiService->AddToBackstack(MassHealingConfirmBehaviour::KEY,
                               MassHealingConfirmParams(_gameModelService->PlayerModel.Properties.Scrolls,
                                                        _defendersManager->GetMassHealingCost()));
}

// Closes the screen without a result. _eventService is read after the pop, so this object has to
// outlive that call.
void RosterBehaviour::HandleBackButtonClick() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    _uiService->PopBackstack();
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
}

}  // namespace brindlemark
