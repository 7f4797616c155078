#include "engine/net/http_client.hpp"

namespace brindle {

void NullHttpClient::Send(HttpRequest, Callback callback) { queued.push_back(std::move(callback)); }

void NullHttpClient::Poll() {
    std::vector<Callback> finished;
    finished.swap(queued);
    HttpResponse response;
    response.Error = "network unavailable";
    for (auto& callback : finished) callback(response);
}

}  // namespace brindle
