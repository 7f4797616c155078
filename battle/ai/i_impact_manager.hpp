#pragma once

#include <vector>

namespace brindlemark {

class ISquad;
struct ImpactModel;

/// Casts an enemy impact (a support squad's cast or a special skill) on the squads it acts on.
class IImpactManager {
public:
    virtual ~IImpactManager() = default;
    /// Applies impact to every squad of targets (not owned; valid for the call).
    virtual void Cast(const ImpactModel& impact, const std::vector<ISquad*>& targets) = 0;
};

}  // namespace brindlemark
