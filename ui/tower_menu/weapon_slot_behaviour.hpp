#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_zone_type.hpp"

#include <string>

namespace brindle {
class GameObject;
class Image;
}  // namespace brindle

namespace brindlemark {

/// The look of a weapon slot: the floor type's banner, or the locked-floor hint when the player lacks the floor.
class WeaponSlotBehaviour : public brindle::Component {
public:
    /// Banner sprites by floor type (resource keys).
    std::string MortarBanner;
    std::string BallistaBanner;
    std::string RifleBanner;
    std::string BowBanner;
    brindle::Ref<brindle::Image> Banner;
    /// The locked-floor explanation.
    brindle::Ref<brindle::GameObject> Hint;

    void SetFloor(EZoneType type);
    void Open(bool state);
    void ShowHint();
};

}  // namespace brindlemark
