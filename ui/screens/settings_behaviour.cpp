/*
 * Shows the stored volumes and the account line, then passes slider moves to the sound manager as
 * they happen. Moves change the live setting, and saving waits until the screen is destroyed. The
 * sound manager and the backend client are optional, and the parts that depend on them are skipped
 * when they are absent.
 */
#include "ui/screens/settings_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <cstdlib>

namespace brindlemark {

namespace {
// strtof leaves end at the start when it finds no number, so "abc" or an empty text gives nullopt
// and the volume stays as it was. Trailing characters are accepted: "0.5x" gives 0.5.
std::optional<float> parse(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return value;
}
}  // namespace

void SettingsBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _soundManager = container.TryResolve<SoundManager>();
    _backendClient = container.TryResolve<IBackendClient>();
    if (_soundManager) {
        const auto values = _soundManager->GetSettingsValues();
        // Element 0 is the sound volume and element 1 the music volume. Setting them without
        // notifying keeps this first fill from counting as a player's change.
        if (brindle::Slider* sound = SoundSlider.Get()) sound->SetValueWithoutNotify(values[0]);
        if (brindle::Slider* music = MusicSlider.Get()) music->SetValueWithoutNotify(values[1]);
    }
    const std::optional<std::string> id = _backendClient ? _backendClient->GetAccountID() : std::nullopt;
    if (id && !id->empty()) {
        if (brindle::Text* text = AccountIDText.Get())
            text->SetText("Id: " + *id + "     Version: " + std::string(brindle::AppInfo::Version()));
    }
}

void SettingsBehaviour::HandleBackButtonClick() { _uiService->PopBackstack(); }

void SettingsBehaviour::handleDestroy() {
    // One write per visit rather than one per slider step.
    if (_soundManager) _soundManager->SaveSettings();
    BackstackHandlerBehaviour::handleDestroy();
}

void SettingsBehaviour::HandleSoundsSlider(const std::string& value) {
    if (const auto v = parse(value); v && _soundManager) _soundManager->SetSoundSettingValue(*v);
}

void SettingsBehaviour::HandleMusicSlider(const std::string& value) {
    if (const auto v = parse(value); v && _soundManager) _soundManager->SetMusicSettingValue(*v);
}

}  // namespace brindlemark
