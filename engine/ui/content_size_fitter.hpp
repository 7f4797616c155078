#pragma once

#include "engine/scene/component.hpp"

namespace brindle {

/// What a content size fitter sets an axis to.
enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

/// Sizes its own element from the element's layout sizes (a scroll view's content growing with its grid, a
/// label growing with its text). Applied by the canvas pass before the element's children are placed.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    /// Resizes the element now.
    void Fit();
};

}  // namespace brindle
