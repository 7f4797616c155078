#pragma once

#include "engine/ui/linear_layout_group.hpp"

namespace brindle {

/// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace brindle
