/*
 * Switches a slot's three images on or off together and keeps the last state in a flag.
 */
#include "ui/tower_menu/spell_slot_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

namespace {
// An unset reference is skipped, so a slot lacking one of the images still switches the others.
void show(const brindle::Ref<brindle::Image>& image, bool state) {
    if (brindle::Image* i = image.Get()) i->SetEnabled(state);
}
}  // namespace

void SpellSlotBehaviour::Enable() {
    _enabled = true;
    show(Glare, true);
    show(Plus, true);
    show(Dark, true);
}

void SpellSlotBehaviour::Disable() {
    _enabled = false;
    show(Glare, false);
    show(Plus, false);
    show(Dark, false);
}

}  // namespace brindlemark
