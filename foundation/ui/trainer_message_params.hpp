#pragma once

#include <string>

namespace brindlemark {

/// The parameter of the "TrainerMessage" screen: the localisation key of the trainer's line.
struct TrainerMessageParams {
    std::string Text;
};

}  // namespace brindlemark
