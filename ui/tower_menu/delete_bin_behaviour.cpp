/*
 * Shows and hides the two images of the bin, which both start hidden. No flags are kept: the
 * getters read the images' enabled state, so a missing image reads as false even after it was
 * switched on.
 */
#include "ui/tower_menu/delete_bin_behaviour.hpp"

#include "engine/ui/image.hpp"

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

void DeleteBinBehaviour::Awake() {
    show(BackgroundImage, false);
    show(LightImage, false);
}

bool DeleteBinBehaviour::Light() const { return shown(LightImage); }
void DeleteBinBehaviour::SetLight(bool state) { show(LightImage, state); }
bool DeleteBinBehaviour::Background() const { return shown(BackgroundImage); }
void DeleteBinBehaviour::SetBackground(bool state) { show(BackgroundImage, state); }

}  // namespace brindlemark
