#pragma once

#include <memory>

namespace brindlemark {

class WeaponController;

/// What the states of a character share besides its view and clock.
struct CharacterData {
    /// The character's weapon; empty for a character without one (every state then leaves the weapon alone).
    std::shared_ptr<::brindlemark::WeaponController> WeaponController;
};

}  // namespace brindlemark
