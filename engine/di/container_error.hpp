#pragma once

#include <stdexcept>
#include <string>

namespace brindle {

/// A binding that cannot be satisfied: no binding for a type, two candidates for one, a dependency cycle, a type
/// bound twice. The message names the types involved.
class ContainerError : public std::runtime_error {
public:
    explicit ContainerError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace brindle
