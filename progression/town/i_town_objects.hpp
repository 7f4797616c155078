#pragma once

namespace brindlemark {

class CityManager;

/// A walker or an animated object that the town made.
class ITownObjects {
public:
    virtual ~ITownObjects() = default;
    /// Starts its life in the town.
    virtual void StartAction(CityManager& cityManager) = 0;
    /// Removes its scene object.
    virtual void Destroy() = 0;
};

}  // namespace brindlemark
