/*
 * Describes one effect as a flat record of numbers, enumerations and texts, with a field table
 * that maps it to JSON. The record checks no ranges itself: the reader tests only that each value
 * has the right shape and fits its C++ type.
 */
#pragma once

#include "foundation/models/enums/e_cast_type.hpp"
#include "foundation/models/enums/e_impact_type.hpp"
#include "foundation/models/enums/e_special_damage_type.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// The effect of a weapon, a spell or a support enemy.
struct ImpactModel {
    float Duration = 0.0f;
    float Cooldown = 0.0f;
    // Written to JSON as a number, but read from either the number or the member name; the other
    // enumerations here work the same way.
    EImpactType Type = EImpactType::None;
    ESpecialDamageType Element = ESpecialDamageType::None;
    float ApplyChance = 0.0f;
    float Value = 0.0f;
    float Offset = 0.0f;
    float AdditionalValue = 0.0f;
    int Radius = 0;
    int CastCount = 0;
    ECastType CastType = ECastType::None;
    float ApplyTime = 0.0f;
    // A JSON null clears this text, while a missing key leaves it as it was.
    std::string Icon{};
    std::string FX{};
    bool IgnoreVulnerability = false;
    std::string SoundKind{};

    // Compares all members, with exact equality for the floats.
    bool operator==(const ImpactModel&) const = default;

    // The order of this table is the order of the keys in written JSON. A new member needs an
    // entry here, or its value is lost when the record is saved and read back.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Duration", &ImpactModel::Duration), Field("Cooldown", &ImpactModel::Cooldown),
                               Field("Type", &ImpactModel::Type), Field("Element", &ImpactModel::Element),
                               Field("ApplyChance", &ImpactModel::ApplyChance), Field("Value", &ImpactModel::Value),
                               Field("Offset", &ImpactModel::Offset),
                               Field("AdditionalValue", &ImpactModel::AdditionalValue),
                               Field("Radius", &ImpactModel::Radius), Field("CastCount", &ImpactModel::CastCount),
                               Field("CastType", &ImpactModel::CastType), Field("ApplyTime", &ImpactModel::ApplyTime),
                               Field("Icon", &ImpactModel::Icon), Field("FX", &ImpactModel::FX),
                               Field("IgnoreVulnerability", &ImpactModel::IgnoreVulnerability),
                               Field("SoundKind", &ImpactModel::SoundKind));
    }
};

}  // namespace brindlemark
