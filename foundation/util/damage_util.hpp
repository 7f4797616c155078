#pragma once

#include <string>

namespace brindlemark {

/// Damage numbers for the HUD.
class DamageUtil {
public:
    /// Below 1000 the plain number; from 1000 to 999999 thousands with one decimal and "k" ("1.5k");
    /// above that millions with one decimal and "M" ("2.3M"). Group separators as in "1,000.0k".
    static std::string DamageToString(int damage);
};

}  // namespace brindlemark
