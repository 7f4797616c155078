#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

#include <tuple>

namespace brindlemark {

/// Raises the chance to stun.
class StunSkillModel : public SkillModelBase<StunSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "StunSkillModel";

    /// Added to the chance of the weapon's stun impact (a fraction).
    float AddChancePercent = 0.0f;

    StunSkillModel() = default;
    explicit StunSkillModel(float addChancePercent) : AddChancePercent(addChancePercent) {}

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("AddChancePercent", &StunSkillModel::AddChancePercent));
    }
};

}  // namespace brindlemark
