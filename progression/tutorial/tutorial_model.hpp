#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/mission.hpp"
#include "progression/tutorial/tutorial_stage_model.hpp"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace brindle {
class TextResources;
}

namespace brindlemark {

/// The tutorial script: its stages in playing order (a stage's number is its index) and its two battles.
struct TutorialModel {
    /// The resource the script is read from.
    static constexpr std::string_view RESOURCE = "Balance/Tutorial";

    std::vector<TutorialStageModel> Stages{};
    /// Index 0: the first tutorial battle; index 1: the second.
    std::vector<Mission> Missions{};

    bool operator==(const TutorialModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Stages", &TutorialModel::Stages), Field("Missions", &TutorialModel::Missions));
    }

    /// Reads the script from RESOURCE. A missing or malformed script, or one without two missions, is an error
    /// line naming RESOURCE and the place of the fault, and gives none.
    static std::optional<TutorialModel> Load(const brindle::TextResources& resources);
    /// Reads a script from JSON text; faults as for Load.
    static std::optional<TutorialModel> Parse(std::string_view text);
};

}  // namespace brindlemark
