/*
 * Defines the skill entry that carries a maximum health bonus, with its tag and JSON field table.
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"

#include <tuple>

namespace brindlemark {

/// Raises the defender's maximum health.
class HealthSkillModel : public SkillModelBase<HealthSkillModel> {
public:
    // Compared with the "$type" text when a skill is read; data holding another spelling is
    // refused as an unknown skill type.
    static constexpr std::string_view TYPE_TAG = "HealthSkillModel";

    /// Extra maximum health.
    int MaxHealth = 0;

    HealthSkillModel() = default;
    explicit HealthSkillModel(int maxHealth) : MaxHealth(maxHealth) {}

    static constexpr auto JsonFields() { return std::make_tuple(Field("MaxHealth", &HealthSkillModel::MaxHealth)); }
};

}  // namespace brindlemark
