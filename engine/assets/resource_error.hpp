#pragma once

#include <stdexcept>
#include <string>

namespace brindle {

/// A fault in a built-in resource or data file: names the resource and the place inside it.
/// what() reads "<resource>: <where>: <detail>" ("<resource>: <detail>" when the place is unknown).
class ResourceError : public std::runtime_error {
public:
    /// `where` is a JSON path ("/Waves/2/Count") or a text position ("line 3, column 7"); may be empty.
    ResourceError(std::string resource, std::string where, std::string detail);

    const std::string& Resource() const { return resource; }
    const std::string& Where() const { return where; }
    const std::string& Detail() const { return detail; }

private:
    std::string resource;
    std::string where;
    std::string detail;
};

}  // namespace brindle
