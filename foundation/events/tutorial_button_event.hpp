#pragma once

#include "foundation/models/enums/e_tutorial_click_type.hpp"

#include <string>
#include <utility>

namespace brindlemark {

/// The player pressed something a tutorial stage may wait for.
class TutorialButtonEvent {
public:
    TutorialButtonEvent(ETutorialClickType clickType, std::string subject)
        : ClickType(clickType), Subject(std::move(subject)) {}

    ETutorialClickType ClickType{};
    /// The name of what was pressed.
    std::string Subject;
};

}  // namespace brindlemark
