/*
 * Switches a weapon slot between its banner and its hint; SetFloor picks the sprite key while Open
 * shows or hides the banner object, so the two calls are independent.
 */
#include "ui/tower_menu/weapon_slot_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

void WeaponSlotBehaviour::SetFloor(EZoneType type) {
    // An unassigned banner is tolerated, and the slot then keeps its look.
    brindle::Image* banner = Banner.Get();
    if (!banner) return;
    switch (type) {
        case EZoneType::Mortar:
            banner->SpriteKey = MortarBanner;
            break;
        case EZoneType::Ballista:
            banner->SpriteKey = BallistaBanner;
            break;
        case EZoneType::Rifle:
            banner->SpriteKey = RifleBanner;
            break;
        case EZoneType::Bow:
            banner->SpriteKey = BowBanner;
            break;
    }
}

void WeaponSlotBehaviour::Open(bool state) {
    if (brindle::Image* banner = Banner.Get()) banner->GetGameObject().SetActive(state);
}

// Only turns the hint on; the banner is left to Open.
void WeaponSlotBehaviour::ShowHint() {
    if (brindle::GameObject* hint = Hint.Get()) hint->SetActive(true);
}

}  // namespace brindlemark
