/*
 * Switches a defender cell between its open and locked looks and remembers which was set last.
 * Neither call checks the current state, so repeating one is harmless.
 */
#include "ui/tower_menu/defender_slot_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

namespace {
void show(const brindle::Ref<brindle::Image>& image, bool state) {
    if (brindle::Image* i = image.Get()) i->SetEnabled(state);
}
}  // namespace

void DefenderSlotBehaviour::Enable() {
    _enabled = true;
    show(Plus, true);
    show(Glare, true);
    if (brindle::Image* background = Background.Get()) background->SpriteKey = DarkBg;
}

// The background image stays enabled in both states; only its sprite key changes.
void DefenderSlotBehaviour::Disable() {
    _enabled = false;
    show(Plus, false);
    show(Glare, false);
    if (brindle::Image* background = Background.Get()) background->SpriteKey = LightBg;
}

}  // namespace brindlemark
