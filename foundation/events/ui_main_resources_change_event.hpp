#pragma once

#include <optional>
#include <utility>

namespace brindlemark {

/// The player's gold, food or scrolls changed; each is the new total, none when unchanged.
class UIMainResourcesChangeEvent {
public:
    UIMainResourcesChangeEvent(std::optional<int> gold, std::optional<int> food, std::optional<int> scrolls)
        : Gold(std::move(gold)), Food(std::move(food)), Scrolls(std::move(scrolls)) {}

    std::optional<int> Gold;
    std::optional<int> Food;
    std::optional<int> Scrolls;
};

}  // namespace brindlemark
