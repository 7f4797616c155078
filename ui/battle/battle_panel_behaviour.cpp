/*
 * Drives the battle panel from events, frame updates and button presses. A Started event builds
 * the wave banners and starts the countdown; any other battle state takes both away, and wave,
 * health and tutorial events adjust the display in between. Update advances the countdown while
 * game time is active and, during a pause, the pulse behind the pause button. The buttons lead
 * through pause, menu and leave window, sharing _pause and the game-time switch, which
 * clearPauseMenu resets together. Inject has to come before these paths, as Time and Events are
 * used without a null check.
 */
#include "ui/battle/battle_panel_behaviour.hpp"

#include "battle/i_battle_finisher.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/e_battle_state.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "ui/battle/battle_banner_behaviour.hpp"
#include "ui/battle/health_panel_behaviour.hpp"

#include <cmath>
#include <cstdio>

namespace brindlemark {
namespace {

// For references to components: the whole object that owns the component is switched, and an empty
// reference is skipped, so a template may leave a part out.
template <typename T>
void show(const brindle::Ref<T>& ref, bool visible) {
    if (T* target = ref.Get()) target->GetGameObject().SetActive(visible);
}

void show(const brindle::Ref<brindle::GameObject>& ref, bool visible) {
    if (brindle::GameObject* object = ref.Get()) object->SetActive(visible);
}

void setSprite(const brindle::Ref<brindle::Image>& image, const std::string& key) {
    if (brindle::Image* target = image.Get()) target->SpriteKey = key;
}

brindle::RectTransform* rectOf(const brindle::Ref<brindle::Image>& image) {
    brindle::Image* target = image.Get();
    return target ? target->GetGameObject().GetComponent<brindle::RectTransform>() : nullptr;
}

}  // namespace

// Constructor and destructor are defined here, where SubscriptionHolder is a complete type, which
// deleting it through its smart pointer requires.
BattlePanelBehaviour::BattlePanelBehaviour() = default;

BattlePanelBehaviour::~BattlePanelBehaviour() = default;

void BattlePanelBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Time = &container.Resolve<ITimeService>();
    services.Templates = &container.Resolve<ExternalTemplateFactory>();
    // The services fetched with TryResolve are optional, and each use of them below tests for null
    // first.
    services.Battle = container.TryResolve<IBattleFinisher>();
    services.TutorialGate = container.TryResolve<ITutorialGate>();
    services.Tutorial = container.TryResolve<ITutorialState>();
    services.Sound = container.TryResolve<SoundManager>();
    Inject(services);
}

void BattlePanelBehaviour::Inject(const Services& services) {
    _services = services;
    _subscriptions = std::make_unique<SubscriptionHolder>(*services.Events);
    _subscriptions->Subscribe(this, &BattlePanelBehaviour::handleWaveDestroyed);
    _subscriptions->Subscribe(this, &BattlePanelBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &BattlePanelBehaviour::handleTowerHealthChanged);
    _subscriptions->Subscribe(this, &BattlePanelBehaviour::handleTutorialStatus);
}

void BattlePanelBehaviour::Awake() {
    show(HealthPanel, false);
    show(BrighterHPBar, false);
    show(CountdownTimer, false);
    // This size is the base for all later scaling. Every pulse step multiplies it afresh instead
    // of the current size, so rounding and interrupted pulses never add up.
    if (brindle::RectTransform* back = rectOf(PauseBack)) _rememberPauseBackSize = back->SizeDelta;
    showPauseButton(canUsePause());
}

void BattlePanelBehaviour::OnDestroy() {
    // The handlers are bound to this object, so the subscriptions end with it. The holder is null
    // when Inject never ran.
    if (_subscriptions) _subscriptions->Dispose();
}

void BattlePanelBehaviour::playSound(const char* key) {
    if (_services.Sound) _services.Sound->SoundPlayByType(key);
}

// Without a tutorial gate the pause is allowed, but only between the start and the end of a
// battle.
bool BattlePanelBehaviour::canUsePause() const {
    const bool allowed = !_services.TutorialGate || _services.TutorialGate->CanUseTacticalPause();
    return allowed && _battleStarted;
}

void BattlePanelBehaviour::showPauseButton(bool visible) {
    // The back belongs to the button: it goes and comes with it.
    show(PauseButton, visible);
    show(PauseBack, visible);
}

// Empty when no countdown runs: before a battle, after it, once the time is up, or after the
// player has confirmed leaving.
std::optional<float> BattlePanelBehaviour::CountdownLeft() const {
    if (!_countdownTimer) return std::nullopt;
    return _countdownTimer->GetCurrentTime();
}

std::string BattlePanelBehaviour::FormatCountdown(float secondsLeft) {
    // Fractions are cut off and anything not above zero counts as 0: 75.9 becomes 75 and prints
    // "01:15", -2 prints "00:00".
    const int whole = secondsLeft > 0.0f ? static_cast<int>(secondsLeft) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

bool BattlePanelBehaviour::handleBattleStateChange(const BattleStateChangeEvent& e) {
    if (e.State == EBattleState::Started) {
        startBattle(e.Waves.size());
    } else {
        endBattle();
    }
    return true;
}

void BattlePanelBehaviour::startBattle(size_t wavesCount) {
    _battleStarted = true;
    // Clears banners left by an earlier start, so a repeated Started event does not stack a second
    // row.
    removeBanners();
    BattleBannerBehaviour* prototype = BannerTemplate.Get();
    brindle::GameObject* group = BannerGroup.Get();
    if (prototype && group && _services.Templates) {
        for (size_t i = 0; i < wavesCount; ++i) {
            brindle::GameObject* copy =
                _services.Templates->Create(FactoryDescriptionBuilder::Prototype(&prototype->GetGameObject())
                                                .Parent(group)
                                                .UseDefaultTemplatePosition()
                                                .Build());
            auto* banner = copy ? copy->GetComponent<BattleBannerBehaviour>() : nullptr;
            // A failed copy is skipped, so _banners holds only usable ones and may be shorter than
            // the number of waves.
            if (!banner) continue;
            copy->SetName("Banner" + std::to_string(i + 1));
            copy->SetActive(true);
            // The fourth look is kept for special waves and never drawn.
            banner->Level = brindle::Random::Shared().Range(1, 4);
            banner->State = BattleBannerBehaviour::COMING;
            _banners.emplace_back(banner);
        }
    }
    // Counts the banners made, not the waves announced; the two differ when the template, the
    // group or a copy is missing.
    _wavesCount = static_cast<int>(_banners.size());
    setWave(1);
    show(HealthPanel, true);
    show(CountdownTimer, true);
    show(BrighterHPBar, false);
    // Replaces a timer that is still there, so each start counts from the full WAVE_TIME. The
    // pause button below relies on _battleStarted having been set above.
    _countdownTimer.emplace(*_services.Time, WAVE_TIME);
    showPauseButton(canUsePause());
}

void BattlePanelBehaviour::endBattle() {
    // A battle that ends while paused must not leave game time stopped or the menu open for the next one.
    if (_pause) clearPauseMenu();
    _battleStarted = false;
    _countdownTimer.reset();
    removeBanners();
    _wavesCount = 0;
    setWave(0);
    show(HealthPanel, false);
    show(CountdownTimer, false);
    showPauseButton(false);
}

void BattlePanelBehaviour::removeBanners() {
    for (const auto& banner : _banners)
        if (BattleBannerBehaviour* b = banner.Get()) b->GetGameObject().Destroy();
    _banners.clear();
}

// Wave numbers start at 1 and 0 means no battle. With three banners, wave 2 gives done, running,
// coming; wave 4, reached after the last one is destroyed, marks all three done.
void BattlePanelBehaviour::setWave(int wave) {
    _wave = wave;
    for (size_t i = 0; i < _banners.size(); ++i) {
        BattleBannerBehaviour* banner = _banners[i].Get();
        if (!banner) continue;
        const int number = static_cast<int>(i) + 1;
        banner->State = wave < number    ? BattleBannerBehaviour::COMING
                        : wave == number ? BattleBannerBehaviour::RUNNING
                                         : BattleBannerBehaviour::DONE;
    }
}

bool BattlePanelBehaviour::handleWaveDestroyed(const WaveDestroyedEvent&) {
    setWave(_wave + 1);
    return true;
}

bool BattlePanelBehaviour::handleTowerHealthChanged(const TowerHealthChangedEvent& e) {
    if (HealthPanelBehaviour* panel = HealthPanel.Get())
        panel->SetHealth(static_cast<float>(e.Health), static_cast<float>(e.MaxHealth),
                         static_cast<float>(e.HealingValue));
    // The number follows every change, heals too; only damage flashes.
    if (brindle::Text* text = HPText.Get()) text->SetText(std::to_string(e.Health));
    if (e.HealingValue <= 0) {
        // Off and then on, so that a bar still showing from the previous hit is activated anew.
        show(BrighterHPBar, false);
        show(BrighterHPBar, true);
    }
    return true;
}

// The event's content is not read: the gate is asked again, since its answer may have changed with
// the tutorial.
bool BattlePanelBehaviour::handleTutorialStatus(const TutorialStatusEvent&) {
    showPauseButton(canUsePause());
    return true;
}

void BattlePanelBehaviour::Update() {
    updateCountdown();
    if (_pause) updatePulse();
}

void BattlePanelBehaviour::updateCountdown() {
    // While game time is stopped, neither the text nor the timer moves.
    if (!_countdownTimer || !_services.Time->Active()) return;
    if (brindle::Text* text = CountdownTimerText.Get())
        text->SetText(FormatCountdown(_countdownTimer->GetCurrentTime()));
    if (!_countdownTimer->Update()) return;
    // The timer is dropped before the battle is stopped, so this branch runs once per countdown
    // and code called from StopBattle finds no timer left.
    _countdownTimer.reset();
    if (brindle::Text* text = CountdownTimerText.Get()) text->SetText("");
    if (_services.Battle) _services.Battle->StopBattle();
}

void BattlePanelBehaviour::updatePulse() {
    brindle::RectTransform* back = rectOf(PauseBack);
    if (!back) return;
    // Real time: the pulse is the sign that the game stands still.
    _animationProgress += _services.Time->RealDeltaTime();
    // One leg of the pulse takes one real second. Progress is capped at 1, so a long frame ends
    // exactly on the target size; then the direction flips and the next leg starts from there.
    const float t = std::min(_animationProgress, 1.0f);
    const float from = _direction ? PAUSE_ANIMATION : 1.0f;
    const float to = _direction ? 1.0f : PAUSE_ANIMATION;
    back->SizeDelta = _rememberPauseBackSize * (from + (to - from) * t);
    if (t >= 1.0f) {
        _direction = !_direction;
        _animationProgress = 0.0f;
    }
}

// Toggles the pause. Game time is switched before the event goes out, so listeners already find
// the clock in its new state.
void BattlePanelBehaviour::PauseButtonPressed() {
    _pause = !_pause;
    _services.Time->SetActive(!_pause);
    // Matches the start of the first leg: with _direction true the pulse runs from PAUSE_ANIMATION
    // to full size, so the back does not jump on the next frame.
    if (brindle::RectTransform* back = rectOf(PauseBack)) back->SizeDelta = _rememberPauseBackSize * PAUSE_ANIMATION;
    _direction = true;
    _animationProgress = 0.0f;
    setSprite(PauseButton, _pause ? Unpause : Pause);
    setSprite(PauseBack, _pause ? PauseBackUn : PauseBackPause);
    show(MenuButton, _pause);
    show(PauseText, _pause);
    _services.Events->SendMessage(TacticalPauseEvent(_pause));
    playSound("Button_4");
}

// Opens the menu over the paused game; _pause and the stopped game time stay as they are.
void BattlePanelBehaviour::MenuButtonPressed() {
    show(ThreeButtons, true);
    show(MenuObject, true);
    showPauseButton(false);
    show(MenuButton, false);
    // The menu has a title of its own: the pause label behind the window would peek out above it.
    show(PauseText, false);
    playSound("Button_4");
}

// Undoes MenuButtonPressed and returns to the pause view. The pause button comes back only if the
// gate still allows it.
void BattlePanelBehaviour::BackButtonPressed() {
    show(ThreeButtons, false);
    show(MenuObject, false);
    show(MenuButton, true);
    show(PauseText, _pause);
    showPauseButton(canUsePause());
    playSound("Button_4");
}

// Swaps the three buttons for the leave question while MenuObject stays open; NoButtonPressed
// swaps them back.
void BattlePanelBehaviour::LeaveButtonPressed() {
    show(ThreeButtons, false);
    show(LeaveWindowObject, true);
    playSound("Button_4");
}

void BattlePanelBehaviour::NoButtonPressed() {
    show(ThreeButtons, true);
    show(LeaveWindowObject, false);
    playSound("Button_4");
}

void BattlePanelBehaviour::YesButtonPressed() {
    playSound("Button_4");
    if (brindle::Text* text = CountdownTimerText.Get()) text->SetText("");
    // With the timer gone, Update can no longer run out the countdown and call StopBattle on a
    // battle the player is leaving.
    _countdownTimer.reset();
    // Game time runs again before the battle is left, so that the casts queued in the pause are carried out.
    clearPauseMenu();
    if (_services.Battle) _services.Battle->LeaveBattle();
    // Break is sent only when a tutorial is on screen, and after LeaveBattle has been called.
    if (_services.Tutorial && _services.Tutorial->IsShowing())
        _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::Break));
}

// Resets every part of the pause, whichever window is open. It sets the state outright instead of
// toggling, so it also works when no pause is on; the event with false is sent in that case too.
void BattlePanelBehaviour::clearPauseMenu() {
    _pause = false;
    setSprite(PauseButton, Pause);
    setSprite(PauseBack, PauseBackPause);
    // The pulse may have stopped at any size between its two ends, so the remembered one is put
    // back.
    if (brindle::RectTransform* back = rectOf(PauseBack)) back->SizeDelta = _rememberPauseBackSize;
    _services.Time->SetActive(true);
    _services.Events->SendMessage(TacticalPauseEvent(false));
    show(ThreeButtons, false);
    show(PauseBack, false);
    show(MenuButton, false);
    show(MenuObject, false);
    show(LeaveWindowObject, false);
    show(PauseText, false);
}

}  // namespace brindlemark
