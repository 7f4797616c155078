#pragma once

#include <stdexcept>

namespace brindlemark::server {

/// A request or function parameter of the wrong form (missing key, wrong type, not a number). Answered with
/// status 400 and the message; nothing changes.
class BadParameter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brindlemark::server
