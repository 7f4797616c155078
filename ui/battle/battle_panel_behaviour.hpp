#pragma once

#include "engine/core/vector2.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/game_timer.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace brindle

namespace brindlemark {

class BattleBannerBehaviour;
class BattleStateChangeEvent;
class EventService;
class ExternalTemplateFactory;
class HealthPanelBehaviour;
class IBattleFinisher;
class ITimeService;
class ITutorialGate;
class ITutorialState;
class SoundManager;
class SubscriptionHolder;
class TowerHealthChangedEvent;
class TutorialStatusEvent;
class WaveDestroyedEvent;

/// The top of the battle HUD: one banner per wave showing which wave runs, the tower's health bar with a flash on
/// damage, the battle's countdown of WAVE_TIME seconds of game time whose end loses the battle, and the
/// tactical-pause button. The pause stops game time and is announced with TacticalPauseEvent; while it is on, a
/// small menu lets the player leave the battle after a yes/no question. The pause is switched off at every end of
/// a battle, however it ended.
///
/// A scene component on an object that stays active; its buttons are bound in the scene. Main thread only.
class BattlePanelBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Smallest size factor of the pause back's pulse.
    static constexpr float PAUSE_ANIMATION = 0.8f;
    /// Seconds of game time a battle may last.
    static constexpr float WAVE_TIME = 600.0f;

    // Set in the scene.
    brindle::Ref<brindle::GameObject> CountdownTimer;
    brindle::Ref<brindle::Text> CountdownTimerText;
    /// Parent of the banners.
    brindle::Ref<brindle::GameObject> BannerGroup;
    /// Copied once per wave.
    brindle::Ref<BattleBannerBehaviour> BannerTemplate;
    brindle::Ref<brindle::Text> HPText;
    brindle::Ref<HealthPanelBehaviour> HealthPanel;
    /// The flash shown on damage; showing it again restarts its animation.
    brindle::Ref<brindle::GameObject> BrighterHPBar;
    /// Behind the pause button; pulses while paused.
    brindle::Ref<brindle::Image> PauseBack;
    brindle::Ref<brindle::Image> PauseButton;
    // Sprite resource keys of the pause back (paused: PauseBackUn) and the button (paused: Unpause).
    std::string PauseBackUn;
    std::string PauseBackPause;
    std::string Pause;
    std::string Unpause;
    /// Opens the pause menu; shown only while paused.
    brindle::Ref<brindle::Image> MenuButton;
    brindle::Ref<brindle::GameObject> MenuObject;
    brindle::Ref<brindle::GameObject> PauseText;
    brindle::Ref<brindle::GameObject> LeaveWindowObject;
    /// The menu's back, leave and settings buttons.
    brindle::Ref<brindle::GameObject> ThreeButtons;

    /// What the panel works with; Events, Time and Templates must outlive it, the rest may be null (no battle
    /// to end, no tutorial: the pause is allowed, no sound).
    struct Services {
        EventService* Events = nullptr;
        ITimeService* Time = nullptr;
        ExternalTemplateFactory* Templates = nullptr;
        IBattleFinisher* Battle = nullptr;
        const ITutorialGate* TutorialGate = nullptr;
        const ITutorialState* Tutorial = nullptr;
        SoundManager* Sound = nullptr;
    };

    BattlePanelBehaviour();
    ~BattlePanelBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// Keeps the services and subscribes to the battle's start and end, destroyed waves, the tower's health and
    /// the tutorial's status.
    void Inject(const Services& services);

    // The buttons.
    void PauseButtonPressed();
    void MenuButtonPressed();
    void BackButtonPressed();
    void LeaveButtonPressed();
    void YesButtonPressed();
    void NoButtonPressed();
    /// The menu's settings button has nothing to open in a battle.
    void SettingsButtonPressed() {}

    // What the panel shows, for the tutorial and tests.
    bool Paused() const { return _pause; }
    bool BattleStarted() const { return _battleStarted; }
    /// The running wave, 1-based; 0 outside a battle.
    int Wave() const { return _wave; }
    const std::vector<brindle::Ref<BattleBannerBehaviour>>& Banners() const { return _banners; }
    /// Seconds of the countdown left, none when it does not run.
    std::optional<float> CountdownLeft() const;
    /// "mm:ss" of the seconds left, truncated to whole seconds.
    static std::string FormatCountdown(float secondsLeft);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool handleWaveDestroyed(const WaveDestroyedEvent& e);
    bool handleBattleStateChange(const BattleStateChangeEvent& e);
    bool handleTowerHealthChanged(const TowerHealthChangedEvent& e);
    bool handleTutorialStatus(const TutorialStatusEvent& e);
    void startBattle(size_t wavesCount);
    void endBattle();
    void setWave(int wave);
    void removeBanners();
    void updateCountdown();
    void updatePulse();
    /// Switches the pause off as leaving does: game time runs, the menu is closed, TacticalPauseEvent(false).
    void clearPauseMenu();
    void showPauseButton(bool visible);
    bool canUsePause() const;
    void playSound(const char* key);

    Services _services;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    brindle::Vector2 _rememberPauseBackSize;
    float _animationProgress = 0.0f;
    bool _direction = true;
    bool _pause = false;
    int _wave = 0;
    int _wavesCount = 0;
    std::optional<GameTimer> _countdownTimer;
    bool _battleStarted = false;
    std::vector<brindle::Ref<BattleBannerBehaviour>> _banners;
};

}  // namespace brindlemark
