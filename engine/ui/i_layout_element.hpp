#pragma once

#include "engine/ui/layout_calculator.hpp"

namespace brindle {

/// A component that tells layout groups how large its element wants to be. Values are in canvas units per axis
/// (0 = width, 1 = height); a negative value means "no opinion". Among the components of one object the highest
/// priority with an opinion wins; ties take the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return -1; }
    virtual float PreferredSize(int /*axis*/) const { return -1; }
    virtual float FlexibleSize(int /*axis*/) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
    /// All six values at once (min, preferred, flexible per axis; negative = no opinion). The default asks the
    /// single getters; elements whose sizes cost a calculation (layout groups, texts) work them out once here.
    virtual LayoutSizes AllSizes() const {
        LayoutSizes sizes;
        for (int axis = 0; axis < 2; ++axis) {
            sizes.Min[axis] = MinSize(axis);
            sizes.Preferred[axis] = PreferredSize(axis);
            sizes.Flexible[axis] = FlexibleSize(axis);
        }
        return sizes;
    }
};

}  // namespace brindle
