#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// When a spell takes effect after its button is pressed. The numbers are fixed: they appear in saved and received
/// JSON.
enum class ESpellWhenToUse { RightNow = 0, AfterChoosingFloor = 1 };

template <>
struct EnumInfo<ESpellWhenToUse> {
    static constexpr std::array<EnumEntry<ESpellWhenToUse>, 2> Entries{{
        {"RightNow", ESpellWhenToUse::RightNow},
        {"AfterChoosingFloor", ESpellWhenToUse::AfterChoosingFloor},
    }};
};

}  // namespace brindlemark
