#pragma once

#include "engine/scene/ref.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

class DragObjectBehaviour;

/// A slot of the tower menu that can hold one dragged card (tag "DragSlot" on its hit area). Its taps come through
/// the tagged-touch click handler. Its glare pulses on real time while it is shown; every image may be left out of
/// a template, and each operation skips a missing one.
class DragSlotBehaviour : public TaggedTouchHandlerBehaviour {
public:
    static constexpr float BLINK_FREQUENCY = 2.0f;
    static constexpr float BLINK_AMPLITUDE = 1.0f;
    /// The tag of a slot's hit area.
    static constexpr const char* SLOT_TAG = "DragSlot";

    brindle::Ref<brindle::Image> BackgroundImage;
    brindle::Ref<brindle::Image> GlareImage;
    brindle::Ref<brindle::Image> PlusImage;
    brindle::Ref<brindle::Image> LightImage;
    brindle::Ref<brindle::Image> BannerImage;

    /// Opens (drops accepted; glare and plus shown) or closes the slot.
    void Open(bool state);
    bool Active() const { return _open; }

    bool Light() const;
    void SetLight(bool state);
    bool Background() const;
    void SetBackground(bool state);
    /// True when there is no plus image, else whether it is shown.
    bool Plus() const;
    /// Shows or hides the plus with the glare and the banner (nothing without a plus image).
    void SetPlus(bool state);

    /// The card on the slot, or nullptr.
    DragObjectBehaviour* Content() const;
    void SetContent(DragObjectBehaviour* card);

protected:
    void Awake() override;
    void Update() override;

private:
    bool _open = false;
    brindle::Ref<DragObjectBehaviour> _content;
};

}  // namespace brindlemark
