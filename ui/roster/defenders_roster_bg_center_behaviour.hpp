#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <vector>

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// A centre row of a roster tab's background: side borders that vary from row to row and mirror each other.
class DefendersRosterBgCenterBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> Left;
    brindle::Ref<brindle::Image> Right;
    /// Side-border sprites (resource keys).
    std::vector<std::string> SideBorderSprites;

    /// The row's place from the top (0 first).
    void SetIndex(int index);
};

}  // namespace brindlemark
