#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <string>

namespace brindle {
class IPlatform;
class Text;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class LocalizationService;
class SoundManager;
class UiService;

/// The rate prompt "RateGame" in two phases: first "do you like the game?", then, after a yes, "rate it in the
/// store?". Each answer is reported as the analytics event "Rate game"; the last yes opens the store page.
class RateGameBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "RateGame";
    /// The game's page in the store.
    static constexpr const char* STORE_URL = "https://play.google.com/store/apps/details?id=com.brindlemark.game";

    brindle::Ref<brindle::Text> TitleText;
    brindle::Ref<brindle::Text> MainText;
    brindle::Ref<brindle::Text> LeftButtonText;
    brindle::Ref<brindle::Text> RightButtonText;

    /// Resolves the screens, the localisation, and the sound manager, the analytics adapter and the platform when
    /// the scene has them; starts phase 1.
    void Inject(brindle::Container& container) override;

    /// The right button: yes.
    void HandleRateGameButtonClick();
    /// The left button and the close button: no.
    void HandleCloseButtonClick();

    int Phase() const { return _phase; }

private:
    void setPhase(int phase);
    void report(const char* result);
    void playSound();

    UiService* _uiService = nullptr;
    SoundManager* _soundManager = nullptr;
    const LocalizationService* _localizationService = nullptr;
    AnalyticsAdapter* _analyticsAdapter = nullptr;
    brindle::IPlatform* _platform = nullptr;
    int _phase = 1;
};

}  // namespace brindlemark
