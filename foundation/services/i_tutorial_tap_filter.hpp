#pragma once

#include <string>

namespace brindlemark {

/// What the tutorial's presenter lets through of the player's battle taps on floors and sectors. The presenter
/// component on the scene object named TUTORIAL_OBJECT_NAME implements it; the floor selectors and the battle
/// sectors look it up there at each tap, so that without a tutorial on stage every tap goes through.
class ITutorialTapFilter {
public:
    /// The scene object that carries the tutorial's presenter.
    static constexpr const char* TUTORIAL_OBJECT_NAME = "Tutorial";

    virtual ~ITutorialTapFilter() = default;
    /// The speech cloud is still typing its text (asked without completing it): taps wait until it is done.
    virtual bool IsWritingText() const = 0;
    /// The playing stage ignores taps on the floor selector of this name ("BowFloorSelector").
    virtual bool HasSkipFloorClick(const std::string& selectorName) const = 0;
    /// The playing stage ignores the attack order on the sector of this name ("Sector1" .. "Sector6").
    virtual bool HasSkipSectorClick(const std::string& sectorName) const = 0;
    /// The playing stage waits for a tap on a sector: taps on anything but a floor selector leave the sectors as
    /// they are.
    virtual bool HasWaitSectorClick() const = 0;
};

}  // namespace brindlemark
