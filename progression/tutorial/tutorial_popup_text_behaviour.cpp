/*
 * Runs the speech cloud as a small state machine: Show prepares the text and starts the scale-in,
 * the per-frame Update moves on to typing, and completion returns the state to None. The text is
 * scanned afresh for each typed character by helpers that step over a whole colour tag or a whole
 * code point at a time. Typing counts characters, not bytes, so the caret must be compared with
 * the character count and never with the string's size.
 */
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/localization_service.hpp"

#include <charconv>
#include <vector>

namespace brindlemark {
namespace {

constexpr std::string_view CLOSE_TAG = "</color>";
constexpr std::string_view OPEN_TAG = "<color=#";

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the colour tag at `at` (0 when there is none) and whether it opens.
size_t tagAt(std::string_view text, size_t at, bool& opens) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(CLOSE_TAG)) {
        opens = false;
        return CLOSE_TAG.size();
    }
    if (!rest.starts_with(OPEN_TAG)) return 0;
    size_t digits = 0;
    while (OPEN_TAG.size() + digits < rest.size() && isHex(rest[OPEN_TAG.size() + digits])) ++digits;
    // Only 6 or 8 hex digits followed by '>' make a tag; anything else is ordinary text and is
    // typed out. "<color=#FF0000>" measures 8 + 6 + 1 = 15 bytes.
    if ((digits != 6 && digits != 8) || OPEN_TAG.size() + digits >= rest.size() ||
        rest[OPEN_TAG.size() + digits] != '>')
        return 0;
    opens = true;
    return OPEN_TAG.size() + digits + 1;
}

// Bytes of the UTF-8 code point starting at `at`; a stray continuation byte counts as one character of its own.
size_t codePointAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    // At least one byte is consumed, so the scanning loops always advance. The end of the text or
    // a byte that is no continuation cuts a sequence short: C3 A9 gives 2, a lone C3 gives 1.
    size_t end = at + 1;
    while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

std::string withoutTags(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool opens = false;
        if (const size_t tag = tagAt(text, i, opens)) {
            i += tag;
            continue;
        }
        const size_t length = codePointAt(text, i);
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// The whole part must be a number: "0.5" gives 0.5, while "0.5x" and an empty part give 0.
float parseNumber(const std::string& part) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0.0f;
}

}  // namespace

void TutorialPopupTextBehaviour::Inject(brindle::Container& container) {
    if (const auto* texts = container.TryResolve<LocalizationService>()) Inject(*texts);
}

void TutorialPopupTextBehaviour::Inject(const LocalizationService& localizationService) {
    _localizationService = &localizationService;
}

// Copies tags and characters until enough characters are shown, closes the tags still open, then
// wraps the remainder as invisible. With "a<color=#FF0000>bc</color>" and 2 visible, the shown
// part is "a<color=#FF0000>b</color>" and "c" follows inside the invisible pair.
std::string TutorialPopupTextBehaviour::TypedText(std::string_view text, int visible) {
    std::string out;
    int shown = 0;
    int open = 0;
    size_t i = 0;
    while (i < text.size() && shown < visible) {
        bool opens = false;
        if (const size_t tag = tagAt(text, i, opens)) {
            // A closing tag with nothing open is dropped, so the open count cannot fall below
            // zero.
            if (opens || open > 0) {
                out.append(text.substr(i, tag));
                open += opens ? 1 : -1;
            }
            i += tag;
            continue;
        }
        const size_t length = codePointAt(text, i);
        out.append(text.substr(i, length));
        i += length;
        ++shown;
    }
    for (; open > 0; --open) out.append(CLOSE_TAG);
    // Tags must go from the remainder, since a colour of its own would make the hidden words
    // visible.
    const std::string rest = withoutTags(text.substr(i));
    if (!rest.empty()) {
        out.append(INVISIBLE_OPEN);
        out.append(rest);
        out.append(INVISIBLE_CLOSE);
    }
    return out;
}

int TutorialPopupTextBehaviour::CharacterCount(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        bool opens = false;
        if (const size_t tag = tagAt(text, i, opens)) {
            i += tag;
            continue;
        }
        i += codePointAt(text, i);
        ++count;
    }
    return count;
}

void TutorialPopupTextBehaviour::Show(const std::string& textId, const std::string& textAnchor, bool showTapToScreen) {
    _showTapToScreen = showTapToScreen;
    GetGameObject().SetActive(true);
    if (brindle::GameObject* hint = TapToSceen.Get()) hint->SetActive(false);

    // Without a localisation service the id itself is shown.
    _text = _localizationService ? _localizationService->Localize(textId) : textId;
    _chars = static_cast<size_t>(CharacterCount(_text));
    _caret = 0;
    // The full text is laid out invisible from the start, so the size update in the next Update
    // measures its final height.
    if (brindle::Text* text = PopupText.Get()) text->SetText(TypedText(_text, 0));
    setScale(ScaleCurve.Evaluate(0.0f));
    _canUpdateCloudSize = true;
    _updatedCloudSize = false;
    _state = ETutorialPopupTextState::Scaling;
    _timer = 0.0f;
    setAnchor(textAnchor);
}

void TutorialPopupTextBehaviour::Hide() {
    GetGameObject().SetActive(false);
    // A cloud taken away mid-sentence is not talking any more: the tutorial would otherwise wait for it for ever.
    _state = ETutorialPopupTextState::None;
}

// Returns the state from before the call, so a tap that hurries the text is told true and only the
// next one false.
bool TutorialPopupTextBehaviour::HasWrittingText(bool fastWrite) {
    const bool writing = _state != ETutorialPopupTextState::None;
    if (!writing || !fastWrite) return writing;
    // A cloud left at the size the scale-in had reached would stay small, its words hard to read, until the next
    // Show: the hurried cloud takes its full size with its full text.
    if (_state == ETutorialPopupTextState::Scaling) setScale(ScaleCurve.Evaluate(1.0f));
    complete();
    return writing;
}

void TutorialPopupTextBehaviour::Update() {
    if (_canUpdateCloudSize && !_updatedCloudSize) updateCloudSize();
    const brindle::Time& time = GetScene().GetTime();
    switch (_state) {
        case ETutorialPopupTextState::Scaling:
            // The fixed step, not the frame time: the scale-in must also run while game time is stopped.
            _timer += time.FixedDeltaTime();
            if (_timer < SCALE_TIME) {
                // The factor 2 is 1 / SCALE_TIME and has to change with it: 0.25 s into the
                // scale-in reads the curve at 0.5.
                setScale(ScaleCurve.Evaluate(_timer * 2.0f));
            } else {
                _caret = 0;
                _state = ETutorialPopupTextState::WrittingText;
                _timer = 0.0f;
            }
            break;
        case ETutorialPopupTextState::WrittingText:
            _timer += time.UnscaledDeltaTime();
            if (_timer > SHOWING_CHAR_TIME) {
                // The timer restarts at zero and drops any excess, which limits typing to one
                // character per frame: 100 characters need at least 100 frames, however long each
                // one takes.
                _timer = 0.0f;
                ++_caret;
                if (brindle::Text* text = PopupText.Get()) text->SetText(TypedText(_text, _caret));
                // An empty text also completes here, on its first tick, because the caret is then
                // 1 and the count 0.
                if (_caret >= static_cast<int>(_chars)) complete();
            }
            break;
        case ETutorialPopupTextState::None:
            break;
    }
}

void TutorialPopupTextBehaviour::complete() {
    // The original string replaces the typed one, which removes the invisible wrapper.
    if (brindle::Text* text = PopupText.Get()) text->SetText(_text);
    _state = ETutorialPopupTextState::None;
    if (_showTapToScreen) {
        if (brindle::GameObject* hint = TapToSceen.Get()) hint->SetActive(true);
    }
}

void TutorialPopupTextBehaviour::setScale(float factor) {
    if (brindle::GameObject* core = ScalingCore.Get()) core->GetTransform().SetLocalScale({factor, factor, 1.0f});
}

// Converts "x y" with y from the top into an anchor with y from the bottom: "0.5 0.2" becomes
// (0.5, 0.8). Each single blank separates, so two in a row produce an empty part that reads as 0;
// parts after the second are ignored.
void TutorialPopupTextBehaviour::setAnchor(const std::string& textAnchor) {
    brindle::Vector2 anchor{0.5f, 0.5f};
    if (!textAnchor.empty()) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t blank = textAnchor.find(' '); blank != std::string::npos; blank = textAnchor.find(' ', start)) {
            parts.push_back(textAnchor.substr(start, blank - start));
            start = blank + 1;
        }
        parts.push_back(textAnchor.substr(start));
        if (parts.size() < 2) return;
        anchor = {parseNumber(parts[0]), 1.0f - parseNumber(parts[1])};
    }
    brindle::RectTransform* cloud = PopupTextCloud.Get();
    if (!cloud) return;
    cloud->AnchorMin = anchor;
    cloud->AnchorMax = anchor;
    // Pivot and anchor are the same point, so a cloud at an edge lines up with that edge instead
    // of hanging over it: "0 0" puts its top left corner in the parent's top left corner.
    cloud->Pivot = anchor;
    cloud->SetAnchoredPosition({0.0f, 0.0f});
}

void TutorialPopupTextBehaviour::updateCloudSize() {
    brindle::RectTransform* cloud = PopupTextCloud.Get();
    brindle::Text* text = PopupText.Get();
    // Leaving before the flag is set makes Update try again next frame.
    if (!cloud || !text) return;
    _updatedCloudSize = true;
    // Axis 1 is the height: a text 120 units high gives a cloud of 170.
    cloud->SetSizeWithCurrentAnchors(1, text->PreferredHeight() + POPUP_CLOUD_BORDER_OFFSET);
}

}  // namespace brindlemark
