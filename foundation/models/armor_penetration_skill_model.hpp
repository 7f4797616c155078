/*
 * A skill record holding one fraction, with a type tag for SkillModelBase and a field list for
 * JSON.
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

#include <tuple>

namespace brindlemark {

/// Lets shots pierce armour.
class ArmorPenetrationSkillModel : public SkillModelBase<ArmorPenetrationSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "ArmorPenetrationSkillModel";

    /// Added to the weapon's armour-penetration chance (a fraction).
    float PenetrationPercent = 0.0f;

    ArmorPenetrationSkillModel() = default;
    // Explicit, so a bare float never turns into a skill by accident.
    explicit ArmorPenetrationSkillModel(float penetrationPercent) : PenetrationPercent(penetrationPercent) {}

    // The string is the JSON key; it can stay when the member is renamed.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("PenetrationPercent", &ArmorPenetrationSkillModel::PenetrationPercent));
    }
};

}  // namespace brindlemark
