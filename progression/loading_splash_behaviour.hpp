#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <functional>
#include <memory>
#include <string>

namespace brindle {
class Container;
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class ITimeService;
class LocalizationService;
class UiService;

/// The network-wait overlay: counts the backend calls that are open, shows the overlay for the calls marked visible
/// and for every failed call that waits for its repeat, and repeats failed calls after RETRY_DELAY s of real time.
///
/// A visible call shows the overlay (without its caption) and blocks the back key. A failure shows the overlay
/// with its caption, blocks the back key and stops game time until the repeat. When the count of open calls falls to
/// 0 the overlay hides, and what the overlay itself stopped or blocked returns to the state it had before; a game
/// time or back-key block set by someone else (a pausing screen, the tactical pause, the tutorial, the loading
/// screen) stays. Repeats that are still waiting then run all the same when their time is up.
///
/// The waits are routines of the scene, on real time: they count on whatever the game clock does and while the
/// overlay is hidden, and a repeat whose overlay is gone still runs. The overlay is a child that the component
/// shows and hides. Main thread only.
class LoadingSplashBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Real-time seconds from a failure to the call's repeat.
    static constexpr float RETRY_DELAY = 20.0f;
    /// Degrees per real-time second the arrows turn (counter-clockwise, about the axis facing the viewer).
    static constexpr float ARROWS_SPEED = 70.0f;
    /// The caption's localisation key.
    static constexpr const char* CAPTION_KEY = "network-wait";

    // Set in the scene.
    /// The overlay shown and hidden (a child of this object).
    brindle::Ref<brindle::GameObject> Overlay;
    /// The spinning arrows.
    brindle::Ref<brindle::Image> Arrows;
    /// The waiting caption: shown by a failure, hidden again when a visible call starts.
    brindle::Ref<brindle::Text> Caption;

    /// Resolves ITimeService, UiService and, when bound, LocalizationService.
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the component); texts may be null (the caption keeps its text).
    void Inject(ITimeService& timeService, UiService& uiService, const LocalizationService* texts);

    /// One more call is open. A visible one (`silent` false) shows the overlay without its caption and blocks the
    /// back key.
    void StartLoading(bool silent);
    /// One open call was answered. The last one hides the overlay and gives back game time and the back key.
    void FinishLoading();
    /// One open call failed with `error`: shows the overlay with its caption, blocks the back key, stops game time
    /// and calls `retryCallback` once, RETRY_DELAY s of real time from now. The repeat counts itself again when it
    /// starts.
    void RetryLoading(const std::string& error, std::function<void()> retryCallback);

    /// Calls open now.
    int Loadings() const { return _loadings; }
    /// Repeats waiting for their time.
    int PendingRetries() const { return _pendingRetries; }

protected:
    void Update() override;

private:
    /// A game-wide switch the overlay took over, with its state from before.
    struct Held {
        bool Holding = false;
        bool Before = false;
    };

    void showOverlay(bool withCaption);
    void hideOverlay();
    void holdBackstack();
    void holdTime();
    void release();

    ITimeService* _timeService = nullptr;
    UiService* _uiService = nullptr;
    const LocalizationService* _texts = nullptr;
    int _loadings = 0;
    Held _time;
    Held _backstack;
    int _pendingRetries = 0;
    /// Expires with the component: a repeat that runs later leaves the count alone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
