#pragma once

#include <any>
#include <utility>

namespace brindlemark {

/// A screen was closed.
class UiPopBackstack {
public:
    UiPopBackstack(int currentDepth, std::any result) : CurrentDepth(currentDepth), Result(std::move(result)) {}

    /// Stack level of the screen now on top.
    int CurrentDepth = 0;
    /// What the closed screen handed back.
    std::any Result;
};

}  // namespace brindlemark
