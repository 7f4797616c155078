#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brindlemark {

/// The missions map as start-up sees it: the map implements it and is registered with the container under this
/// interface; until one is, start-up counts the missions as loaded.
class IMissionsPreloader {
public:
    /// The error text of the answer: none on success.
    using Callback = std::function<void(const std::optional<std::string>&)>;

    virtual ~IMissionsPreloader() = default;

    /// Fetches and keeps the offered missions; the callback gets the error text or none, exactly once.
    virtual void Preload(Callback callback) = 0;
};

}  // namespace brindlemark
