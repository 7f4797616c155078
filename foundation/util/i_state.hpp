#pragma once

#include <any>

namespace brindlemark {

/// One state of a StateMachine.
class IState {
public:
    virtual ~IState() = default;
    /// The state is entered, with the parameter of the request that chose it (empty when none was given).
    virtual void OnStart(const std::any& parameter) = 0;
    /// One step while the state runs.
    virtual void OnUpdate() = 0;
    /// The state is left because it requested a change during its own start or step.
    virtual void OnStop() = 0;
};

}  // namespace brindlemark
