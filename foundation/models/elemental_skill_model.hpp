#pragma once

#include <tuple>

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

namespace brindlemark {

/// Raises the chance of elemental effects.
class ElementalSkillModel : public SkillModelBase<ElementalSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "ElementalSkillModel";

    /// extra chance in percent.
    float AddChancePercent = 0.0f;

    ElementalSkillModel() = default;
    explicit ElementalSkillModel(float addChancePercent) : AddChancePercent(addChancePercent) {}

    static constexpr auto JsonFields() { return std::make_tuple(Field("AddChancePercent", &ElementalSkillModel::AddChancePercent)); }
};

}  // namespace brindlemark
