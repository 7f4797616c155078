#pragma once

#include <string>
#include <utility>

namespace brindlemark {

/// The player did something that quests count.
class QuestUpdateEvent {
public:
    QuestUpdateEvent(std::string kind, int value) : Kind(std::move(kind)), Value(value) {}

    /// The quest kind.
    std::string Kind;
    /// The amount, usually 1.
    int Value = 0;
};

}  // namespace brindlemark
