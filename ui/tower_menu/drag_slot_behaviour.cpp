/*
 * Holds the card of a slot and switches the slot's images. Highlight states are read back from the
 * images themselves, while the open flag and the content are stored. Dragged cards drive the
 * light, plus and background.
 */
#include "ui/tower_menu/drag_slot_behaviour.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "ui/tower_menu/drag_object_behaviour.hpp"

#include <cmath>

namespace brindlemark {

namespace {
void show(const brindle::Ref<brindle::Image>& image, bool state) {
    if (brindle::Image* i = image.Get()) i->SetEnabled(state);
}
bool shown(const brindle::Ref<brindle::Image>& image) {
    const brindle::Image* i = image.Get();
    return i && i->Enabled();
}
}  // namespace

DragObjectBehaviour* DragSlotBehaviour::Content() const { return _content.Get(); }
void DragSlotBehaviour::SetContent(DragObjectBehaviour* card) { _content = card; }

void DragSlotBehaviour::Awake() { show(LightImage, false); }

// Leaves the banner alone, unlike SetPlus.
void DragSlotBehaviour::Open(bool state) {
    _open = state;
    show(GlareImage, state);
    show(PlusImage, state);
}

bool DragSlotBehaviour::Light() const { return shown(LightImage); }
void DragSlotBehaviour::SetLight(bool state) { show(LightImage, state); }
bool DragSlotBehaviour::Background() const { return shown(BackgroundImage); }
void DragSlotBehaviour::SetBackground(bool state) { show(BackgroundImage, state); }

// A slot built without a plus image always reads as showing it, and SetPlus then leaves its glare
// and banner untouched as well.
bool DragSlotBehaviour::Plus() const { return !PlusImage || shown(PlusImage); }

void DragSlotBehaviour::SetPlus(bool state) {
    if (!PlusImage) return;
    show(PlusImage, state);
    show(GlareImage, state);
    show(BannerImage, state);
}

void DragSlotBehaviour::Update() {
    brindle::Image* glare = GlareImage.Get();
    if (!glare) return;
    // Real time, so the slots keep pulsing under a screen that stopped the game.
    const float t = static_cast<float>(GetScene().GetTime().RealTimeSinceStart());
    // The sine is shifted to run from -2 to 0, so alpha swings between 1 and 1 - BLINK_AMPLITUDE
    // and never exceeds full opacity for a positive amplitude; an amplitude of 0.5 would give 0.5
    // to 1.
    glare->Tint.a = 1.0f + (std::sin(BLINK_FREQUENCY * t) - 1.0f) * BLINK_AMPLITUDE / 2.0f;
}

}  // namespace brindlemark
