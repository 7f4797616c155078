/*
 * Maps the town button types to string literals, so the returned pointer stays valid for the whole
 * run.
 */
#include "ui/town/e_town_button_type.hpp"

namespace brindlemark {

const char* TownButtonTypeName(ETownButtonType type) {
    switch (type) {
        case ETownButtonType::Camp:
            return "Camp";
        case ETownButtonType::Barracks:
            return "Barracks";
        case ETownButtonType::Tower:
            return "Tower";
        case ETownButtonType::Spells:
            return "Spells";
        case ETownButtonType::Weapons:
            return "Weapons";
    }
    // Reached only by a value that matches no enumerator.
    return "Camp";
}

}  // namespace brindlemark
