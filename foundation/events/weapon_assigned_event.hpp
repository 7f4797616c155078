#pragma once

#include <string>
#include <utility>

namespace brindlemark {

/// A weapon chosen in the roster was assigned to a floor.
class WeaponAssignedEvent {
public:
    explicit WeaponAssignedEvent(std::string weaponKind) : WeaponKind(std::move(weaponKind)) {}

    std::string WeaponKind;
};

}  // namespace brindlemark
