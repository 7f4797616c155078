#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Marks of a resumable block of tutorial stages. The numbers are fixed: they appear in saved and received JSON.
enum class ETutorialCheckpointType { None = 0, Start = 1, Finish = 2 };

template <>
struct EnumInfo<ETutorialCheckpointType> {
    static constexpr std::array<EnumEntry<ETutorialCheckpointType>, 3> Entries{{
        {"None", ETutorialCheckpointType::None},
        {"Start", ETutorialCheckpointType::Start},
        {"Finish", ETutorialCheckpointType::Finish},
    }};
};

}  // namespace brindlemark
