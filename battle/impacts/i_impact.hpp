#pragma once

#include "foundation/models/impact_model.hpp"

namespace brindle {
class Object;
}

namespace brindlemark {

/// A running impact (a timed status effect) on one character or on a whole squad, as the impact manager drives it.
class IImpact {
public:
    virtual ~IImpact() = default;

    virtual const ImpactModel& GetModel() const = 0;
    /// One frame of game time.
    virtual void Update() = 0;
    /// True when target (a character or a squad) is what this impact acts on.
    virtual bool CheckTarget(const brindle::Object* target) const = 0;
    virtual bool IsFinished() const = 0;
    /// A repeated cast of the same kind on the same target.
    virtual void UpdateImpact(const ImpactModel& model) = 0;
    /// The target is gone: drop what the impact shows, without its finishing work.
    virtual void Delete() = 0;
    /// Ends the impact now, with its finishing work.
    virtual void Finish() = 0;
};

}  // namespace brindlemark
