#pragma once

namespace brindlemark {

/// A building of the town that opens a menu when tapped.
enum class ETownButtonType {
    /// The camp shop on its defenders tab.
    Camp = 0,
    /// The roster.
    Barracks = 1,
    /// The tower menu.
    Tower = 2,
    /// The camp shop on its magic tab.
    Spells = 3,
    /// The camp shop on its weapons tab.
    Weapons = 4,
};

/// The type's name as its sprites are named ("Camp").
const char* TownButtonTypeName(ETownButtonType type);

}  // namespace brindlemark
