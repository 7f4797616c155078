#pragma once

#include "engine/anim/animation_curve.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class Container;
class GameObject;
class RectTransform;
class Text;
}  // namespace brindle

namespace brindlemark {

class LocalizationService;

/// The trainer's speech cloud: it scales in, types a localised text one character at a time, sizes itself to the
/// text once and can show a tap-to-continue hint.
///
/// The scale-in counts the engine's fixed step once per frame and the typing counts real time, so the cloud talks
/// while game time is stopped. While typing, the rest of the text is laid out invisible, so the cloud keeps its
/// size and words do not jump between lines. Characters are UTF-8 code points; colour tags of the text are never
/// cut: they count as no character, and the invisible rest is drawn without them. Main thread only.
class TutorialPopupTextBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    enum class ETutorialPopupTextState { None = 0, Scaling = 1, WrittingText = 2 };

    /// Seconds of the scale-in.
    static constexpr float SCALE_TIME = 0.5f;
    /// Real-time seconds between two characters; at most one character is added per frame.
    static constexpr float SHOWING_CHAR_TIME = 0.01f;
    /// Canvas units the cloud is taller than its text.
    static constexpr float POPUP_CLOUD_BORDER_OFFSET = 50.0f;
    /// Wraps the part of the text that is laid out but not drawn.
    static constexpr std::string_view INVISIBLE_OPEN = "<color=#00000000>";
    static constexpr std::string_view INVISIBLE_CLOSE = "</color>";

    // Set in the template.
    /// The text widget.
    brindle::Ref<brindle::Text> PopupText;
    /// The tap-to-continue hint (may be absent).
    brindle::Ref<brindle::GameObject> TapToSceen;
    /// Scaled during the scale-in (may be absent).
    brindle::Ref<brindle::GameObject> ScalingCore;
    /// The cloud's rectangle: anchored at the stage's anchor and sized to the text.
    brindle::Ref<brindle::RectTransform> PopupTextCloud;
    /// Scale factor over 0..1 of the scale-in.
    brindle::AnimationCurve ScaleCurve;

    /// Resolves the LocalizationService.
    void Inject(brindle::Container& container) override;
    /// Keeps the texts (must outlive the component).
    void Inject(const LocalizationService& localizationService);

    /// Shows the cloud with the localised text of `textId`, standing at `textAnchor` ("x y" as fractions of the
    /// canvas, y from the top; empty: the centre; a single number keeps the previous place). The hint shows once
    /// the text is complete when `showTapToScreen` is set.
    void Show(const std::string& textId, const std::string& textAnchor, bool showTapToScreen);
    /// Deactivates the cloud; the next Show starts over.
    void Hide();
    /// Whether the cloud is still scaling in or typing (the state before completing); with `fastWrite` the text
    /// is completed at once, and a scale-in still running jumps to its end.
    bool HasWrittingText(bool fastWrite);
    /// The same question without completing anything.
    bool IsWritting() const { return _state != ETutorialPopupTextState::None; }

    ETutorialPopupTextState State() const { return _state; }
    /// Characters (code points) shown so far while typing.
    int Caret() const { return _caret; }
    /// The localised text being shown.
    const std::string& FullText() const { return _text; }
    /// Characters (code points) of the text, its colour tags not counted.
    int Length() const { return static_cast<int>(_chars); }

    /// The text with its first `visible` characters shown and the rest laid out invisible; colour tags opened in
    /// the shown part are closed there, and the invisible rest carries none.
    static std::string TypedText(std::string_view text, int visible);
    /// Code points of the text, colour tags not counted.
    static int CharacterCount(std::string_view text);

protected:
    void Update() override;

private:
    void complete();
    void setScale(float factor);
    void setAnchor(const std::string& textAnchor);
    void updateCloudSize();

    ETutorialPopupTextState _state = ETutorialPopupTextState::None;
    float _timer = 0.0f;
    int _caret = 0;
    std::string _text;
    size_t _chars = 0;
    bool _canUpdateCloudSize = false;
    bool _updatedCloudSize = false;
    bool _showTapToScreen = false;
    const LocalizationService* _localizationService = nullptr;
};

}  // namespace brindlemark
