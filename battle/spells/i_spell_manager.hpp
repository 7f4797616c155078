#pragma once

#include "foundation/util/date_time.hpp"

namespace brindlemark {

/// The spell manager as start-up sees it. The spell manager implements it and is registered with the container
/// under this interface; until one is, start-up goes on without it.
class ISpellManager {
public:
    virtual ~ISpellManager() = default;

    /// Takes the moment at which the loaded spell records were exact; refills count from it. Called once per
    /// completed player-model load, on the main thread.
    virtual void Initialize(const DateTime& persistentsLastUpdated) = 0;
};

}  // namespace brindlemark
