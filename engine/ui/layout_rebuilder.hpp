#pragma once

#include "engine/core/rect.hpp"

namespace brindle {

class RectTransform;
class Transform;

/// Lays out interface elements top-down: for each active element, its content size fitter, then its rectangle
/// (RectTransform::Apply), then its layout group places the children, then the children in order; a scroll view
/// clamps its content after its subtree is done. Canvases do this every pass; screens that need finished
/// positions at once (a list just filled) call ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    /// Lays out the element and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// The same from any transform (elements below objects without a rectangle are reached too).
    static void LayoutSubtree(Transform& root);

private:
    static void walk(Transform& root, const Rect& parentRect);
};

}  // namespace brindle
