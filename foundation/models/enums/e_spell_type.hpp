#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Families of spells. The numbers are fixed: they appear in saved and received JSON.
enum class ESpellType { Damage = 0, Buff = 1, Debuff = 2, Heal = 3 };

template <>
struct EnumInfo<ESpellType> {
    static constexpr std::array<EnumEntry<ESpellType>, 4> Entries{{
        {"Damage", ESpellType::Damage},
        {"Buff", ESpellType::Buff},
        {"Debuff", ESpellType::Debuff},
        {"Heal", ESpellType::Heal},
    }};
};

}  // namespace brindlemark
