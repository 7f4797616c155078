/*
 * Keeps the ids of failed calls in a queue, oldest first, and hands each out once to a matching
 * repeat.
 */
#include "progression/backend/request_ids.hpp"

#include "engine/core/guid.hpp"

#include <algorithm>

namespace brindlemark {

std::string RequestIds::Take(const std::string& callKey) {
    const auto it =
        std::find_if(failed.begin(), failed.end(), [&](const auto& entry) { return entry.first == callKey; });
    if (it == failed.end()) return brindle::Guid::NewGuid().ToString();
    // Moved out before the erase destroys the entry; a repeat that fails again needs a new Failed
    // call.
    std::string id = std::move(it->second);
    failed.erase(it);
    return id;
}

void RequestIds::Failed(const std::string& callKey, std::string id) {
    failed.emplace_back(callKey, std::move(id));
    if (failed.size() > MAX_REMEMBERED) failed.pop_front();
}

}  // namespace brindlemark
