#pragma once

#include "foundation/models/defender_model.hpp"

#include <utility>

namespace brindlemark {

/// The defender chosen in the selector roster, handed back to the tower menu.
class DefenderSelectorResult {
public:
    explicit DefenderSelectorResult(DefenderModel model) : Defender(std::move(model)) {}

    DefenderModel Defender;
};

}  // namespace brindlemark
