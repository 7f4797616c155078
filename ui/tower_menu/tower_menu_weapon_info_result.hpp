#pragma once

namespace brindlemark {

/// Result of the weapon info window. The window always closes with the field false.
class TowerMenuWeaponInfoResult {
public:
    explicit TowerMenuWeaponInfoResult(bool assignWeapon) : AssignWeapon(assignWeapon) {}

    bool AssignWeapon = false;
};

}  // namespace brindlemark
