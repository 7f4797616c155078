#pragma once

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
};

}  // namespace brindle
