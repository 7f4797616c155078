#pragma once

#include <optional>
#include <string>
#include <utility>

namespace brindlemark {

/// Start-up loading completed, or failed.
class LoadedPlayerModelEvent {
public:
    explicit LoadedPlayerModelEvent(std::optional<std::string> error) : Error(std::move(error)) {}

    /// The error text; none on success.
    std::optional<std::string> Error;
};

}  // namespace brindlemark
