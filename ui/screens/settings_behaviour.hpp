#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <string>

namespace brindle {
class Slider;
class Text;
}  // namespace brindle

namespace brindlemark {

class IBackendClient;
class SoundManager;
class UiService;

/// The settings screen "Settings": the sound and music volumes and the player's account id with the version.
class SettingsBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "Settings";

    /// 0 to 1.
    brindle::Ref<brindle::Slider> SoundSlider;
    brindle::Ref<brindle::Slider> MusicSlider;
    brindle::Ref<brindle::Text> AccountIDText;

    /// Resolves the screens, the sound manager (when the scene has one) and the backend client, and fills the
    /// screen: the sliders at the sound manager's values, the account id when there is one.
    void Inject(brindle::Container& container) override;

    void HandleBackButtonClick();
    /// Slider handlers; the argument is the new value as text.
    void HandleSoundsSlider(const std::string& value);
    void HandleMusicSlider(const std::string& value);

protected:
    /// However the screen closes (its back button or the back key), the settings are written to the device.
    void handleDestroy() override;

private:
    UiService* _uiService = nullptr;
    SoundManager* _soundManager = nullptr;
    IBackendClient* _backendClient = nullptr;
};

}  // namespace brindlemark
