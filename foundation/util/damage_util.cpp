/*
 * Chooses the unit before rounding, so 999999 stays in thousands and prints as "1,000.0k";
 * negative damage prints as a plain number.
 */
#include "foundation/util/damage_util.hpp"

#include "foundation/util/composite_format.hpp"

namespace brindlemark {

std::string DamageUtil::DamageToString(int damage) {
    if (damage < 1000) return std::to_string(damage);
    if (damage <= 999999) return CompositeFormat::GroupedNumber(damage / 1000.0f, 1) + "k";
    return CompositeFormat::GroupedNumber(damage / 1000000.0f, 1) + "M";
}

}  // namespace brindlemark
