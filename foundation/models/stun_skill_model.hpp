#pragma once

#include <tuple>

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

namespace brindlemark {

/// Raises the chance to stun.
class StunSkillModel : public SkillModelBase<StunSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "StunSkillModel";

    /// extra chance in percent.
    float AddChancePercent = 0.0f;

    StunSkillModel() = default;
    explicit StunSkillModel(float addChancePercent) : AddChancePercent(addChancePercent) {}

    static constexpr auto JsonFields() { return std::make_tuple(Field("AddChancePercent", &StunSkillModel::AddChancePercent)); }
};

}  // namespace brindlemark
