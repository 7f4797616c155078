#pragma once

#include <string>
#include <utility>

namespace brindlemark {

/// Parameter of the trainer's message screen ("TrainerMessage"): the localisation key of what the trainer says.
struct TrainerMessageParams {
    explicit TrainerMessageParams(std::string text) : Text(std::move(text)) {}

    std::string Text;
};

}  // namespace brindlemark
