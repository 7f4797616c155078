#pragma once

#include <stdexcept>
#include <string>

namespace brindlemark::server {

/// A cloud function refused what it was asked (the player cannot afford it, does not own it, ...). The call is
/// answered as a success that carries this error and no result; nothing of the player's state changes.
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string name, const std::string& message) : std::runtime_error(message), name(std::move(name)) {}
    /// A short code: "NotEnoughResources", "NotOwned", ...
    const std::string& Name() const { return name; }

private:
    std::string name;
};

}  // namespace brindlemark::server
