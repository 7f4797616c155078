#pragma once

#include "foundation/models/character_model.hpp"
#include "foundation/models/enums/e_quality.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/skill_model.hpp"
#include "foundation/util/clone_ptr.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// Balance record of a defender kind at one upgrade level. Copies are deep (skills included).
struct DefenderModel : public CharacterModel {
    /// A fresh identifier; replaced by the owned record's identifier (`DefenderPersistentModel::ApplyToModel`).
    std::string Id;
    int PlayerLevel = 0;
    /// Castle level needed for this upgrade level.
    int PlayerLevelRequired = 0;
    EQuality Quality = EQuality::Common;
    std::vector<ClonePtr<SkillModel>> Skills{};

    DefenderModel();

    bool operator==(const DefenderModel&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple_cat(
            CharacterModel::JsonFields(),
            std::make_tuple(Field("Id", &DefenderModel::Id), Field("PlayerLevel", &DefenderModel::PlayerLevel),
                            Field("PlayerLevelRequired", &DefenderModel::PlayerLevelRequired),
                            Field("Quality", &DefenderModel::Quality), Field("Skills", &DefenderModel::Skills)));
    }
};

}  // namespace brindlemark
