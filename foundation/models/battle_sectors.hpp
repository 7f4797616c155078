#pragma once

#include <cstddef>

namespace brindlemark {

/// Sectors of the battle zone: every enemy's AttackSectors and every weapon's Range hold one entry per sector.
inline constexpr std::size_t BATTLE_SECTOR_COUNT = 6;

}  // namespace brindlemark
