#pragma once

namespace brindlemark {

/// What a state reported when it finished: the id of the state and its exit code.
struct StateFinishedEventArgs {
    int StateId = 0;
    int Code = 0;
};

}  // namespace brindlemark
