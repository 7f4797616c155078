#pragma once

#include "engine/ui/linear_layout_group.hpp"

namespace brindle {

/// Children stacked, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace brindle
