#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// The player's tutorial progress as the backend keeps it.
struct TutorialData {
    /// 1 once the tutorial was finished, else 0.
    int Finished = 0;
    /// The stage to resume at.
    int StageNum = 0;

    bool operator==(const TutorialData&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Finished", &TutorialData::Finished), Field("StageNum", &TutorialData::StageNum));
    }
};

}  // namespace brindlemark
