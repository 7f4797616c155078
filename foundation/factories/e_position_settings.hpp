#pragma once

namespace brindlemark {

/// How a factory places a new copy.
enum class EPositionSettings {
    /// The description's position is local to the parent (the default).
    OverridePosition = 0,
    /// The description's position is a world position.
    OverrideWorldPosition = 1,
    /// The template's own position; no position needed.
    UseTemplatePosition = 2,
    /// x from the template, y from the description.
    UseTemplateX = 3,
    /// x from the description, y from the template.
    UseTemplateY = 4,
};

}  // namespace brindlemark
