/*
 * Joins the three parts into the message for what() while they are still intact, because the base
 * class is constructed first, then moves them into the members.
 */
#include "engine/assets/resource_error.hpp"

namespace brindle {
namespace {

std::string compose(const std::string& resource, const std::string& where, const std::string& detail) {
    return where.empty() ? resource + ": " + detail : resource + ": " + where + ": " + detail;
}

}  // namespace

ResourceError::ResourceError(std::string resource_, std::string where_, std::string detail_)
    : std::runtime_error(compose(resource_, where_, detail_)),
      resource(std::move(resource_)),
      where(std::move(where_)),
      detail(std::move(detail_)) {}

}  // namespace brindle
