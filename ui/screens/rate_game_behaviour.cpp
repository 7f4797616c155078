/*
 * Runs a two-step yes/no prompt on one set of widgets: the current phase picks a row of
 * localisation keys, and moving on rewrites the same four labels. A yes in phase 1 just advances,
 * while a yes in phase 2 reports, opens the store page and closes the screen; a no in either phase
 * reports and closes. Injection must come first, since it resolves the services and writes the
 * first labels.
 */
#include "ui/screens/rate_game_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/i_platform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"

namespace brindlemark {

namespace {
struct PhaseTexts {
    const char* title;
    const char* main;
    const char* left;
    const char* right;
};
constexpr PhaseTexts PHASES[] = {
    {"rate-title-1", "rate-text-1", "rate-button-bad", "rate-button-good"},
    {"rate-title-2", "rate-text-2", "rate-button-later", "rate-button-rate"},
};
}  // namespace

void RateGameBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _soundManager = container.TryResolve<SoundManager>();
    _analyticsAdapter = container.TryResolve<AnalyticsAdapter>();
    _platform = container.TryResolve<brindle::IPlatform>();
    setPhase(1);
}

void RateGameBehaviour::setPhase(int phase) {
    _phase = phase;
    // Phases count from 1 and the table from 0, so phase 2 reads row 1. The argument must be 1 or
    // 2.
    const PhaseTexts& texts = PHASES[phase - 1];
    auto set = [this](const brindle::Ref<brindle::Text>& text, const char* key) {
        if (brindle::Text* t = text.Get()) t->SetText(_localizationService->Localize(key));
    };
    set(TitleText, texts.title);
    set(MainText, texts.main);
    set(LeftButtonText, texts.left);
    set(RightButtonText, texts.right);
}

void RateGameBehaviour::report(const char* result) {
    if (_analyticsAdapter) _analyticsAdapter->AddEvent("Rate game", {{"Result", result}});
}

void RateGameBehaviour::playSound() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
}

void RateGameBehaviour::HandleRateGameButtonClick() {
    playSound();
    if (_phase == 1) {
        setPhase(2);
        return;
    }
    report("Approval");
    if (_platform) _platform->OpenUrl(STORE_URL);
    _uiService->PopBackstack();
}

void RateGameBehaviour::HandleCloseButtonClick() {
    // The phase tells the two refusals apart: Dislike is a no to the game itself, Rejection a no
    // to the store after a first yes.
    report(_phase == 1 ? "Dislike" : "Rejection");
    playSound();
    _uiService->PopBackstack();
}

}  // namespace brindlemark
