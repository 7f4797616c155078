#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace brindlemark {

/// One cell of the path grid: column X, row Y.
struct GridCoordinates {
    int X = 0;
    int Y = 0;

    bool operator==(const GridCoordinates&) const = default;
    /// "{X}x{Y}", as logs write a cell.
    std::string ToString() const { return std::to_string(X) + "x" + std::to_string(Y); }
};

}  // namespace brindlemark

/// Cells hash as X + Y.
template <>
struct std::hash<brindlemark::GridCoordinates> {
    std::size_t operator()(const brindlemark::GridCoordinates& c) const noexcept {
        return static_cast<std::size_t>(c.X + c.Y);
    }
};
