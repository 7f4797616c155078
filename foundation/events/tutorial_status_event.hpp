/*
 * Reports a tutorial status together with either a stage number and skip flag or a town button
 * name; each constructor fills at most one of these sets and leaves the rest at their defaults.
 */
#pragma once

#include "foundation/models/enums/e_tutorial_status.hpp"

#include <string>
#include <utility>

namespace brindlemark {

/// Tutorial progress; members not given are 0, false or empty.
class TutorialStatusEvent {
public:
    explicit TutorialStatusEvent(ETutorialStatus status) : Status(status) {}
    TutorialStatusEvent(ETutorialStatus status, int stageNum, bool skip)
        : Status(status), StageNum(stageNum), Skip(skip) {}
    TutorialStatusEvent(ETutorialStatus status, std::string townButton)
        : Status(status), TownButton(std::move(townButton)) {}

    ETutorialStatus Status{};
    int StageNum = 0;
    bool Skip = false;
    std::string TownButton;
};

}  // namespace brindlemark
