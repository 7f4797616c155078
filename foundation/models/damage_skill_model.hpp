#pragma once

#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

#include <tuple>

namespace brindlemark {

/// Extra weapon damage on floors of one kind.
class DamageSkillModel : public SkillModelBase<DamageSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "DamageSkillModel";

    /// Floor kind whose weapon gains the damage.
    EZoneType Floor = EZoneType::Mortar;
    /// Extra weapon damage as a fraction (0.1 = +10 %).
    float AddDamagePercent = 0.0f;

    DamageSkillModel() = default;
    DamageSkillModel(EZoneType floor, float addDamagePercent) : Floor(floor), AddDamagePercent(addDamagePercent) {}

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Floor", &DamageSkillModel::Floor),
                               Field("AddDamagePercent", &DamageSkillModel::AddDamagePercent));
    }
};

}  // namespace brindlemark
