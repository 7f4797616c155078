#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

#include <tuple>

namespace brindlemark {

/// Raises the chance of elemental effects.
class ElementalSkillModel : public SkillModelBase<ElementalSkillModel> {
public:
    static constexpr std::string_view TYPE_TAG = "ElementalSkillModel";

    /// Extra chance of elemental effects, a fraction.
    float AddChancePercent = 0.0f;

    ElementalSkillModel() = default;
    explicit ElementalSkillModel(float addChancePercent) : AddChancePercent(addChancePercent) {}

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("AddChancePercent", &ElementalSkillModel::AddChancePercent));
    }
};

}  // namespace brindlemark
