/*
 * Looks up header fields of an answer, and provides a client without a network that queues
 * callbacks and fails each one at the next Poll unless it was cancelled first.
 */
#include "engine/net/http_client.hpp"

#include <algorithm>
#include <cctype>

namespace brindle {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    const auto sameName = [name](const std::string& other) {
        // This form of std::equal is false for different lengths, so "Content" does not match
        // "Content-Type". The casts matter because tolower is undefined for negative char values.
        return std::equal(other.begin(), other.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (const auto& [key, value] : Headers)
        if (sameName(key)) return value;
    return std::nullopt;
}

IHttpClient::RequestId NullHttpClient::Send(HttpRequest, Callback callback) {
    queued.emplace_back(++lastId, std::move(callback));
    return lastId;
}

void NullHttpClient::Poll() {
    // Only the requests open now; each is looked up again, since a callback may cancel another one.
    std::vector<RequestId> due;
    for (const auto& entry : queued) due.push_back(entry.first);
    HttpResponse response;
    response.Error = "network unavailable";
    for (RequestId id : due) {
        const auto it =
            std::find_if(queued.begin(), queued.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == queued.end()) continue;
        // The callback is moved out and its entry erased before the call, because a callback that
        // sends or cancels changes queued and would invalidate the iterator.
        Callback callback = std::move(it->second);
        queued.erase(it);
        callback(response);
    }
}

bool NullHttpClient::Cancel(RequestId id) {
    const auto it = std::find_if(queued.begin(), queued.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == queued.end()) return false;
    queued.erase(it);
    return true;
}

}  // namespace brindle
