#include "engine/net/curl_http_client.hpp"

#include <curl/curl.h>

#include <list>

namespace brindle {
namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        std::string body;
        char errorText[CURL_ERROR_SIZE] = {};
        Callback callback;
    };

    CURLM* multi = nullptr;
    std::list<Transfer> transfers;

    void finish(std::list<Transfer>::iterator it, CURLcode code) {
        HttpResponse response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(it->easy, CURLINFO_RESPONSE_CODE, &response.Status);
            response.Body = std::move(it->body);
        } else {
            response.Error = it->errorText[0] ? it->errorText : curl_easy_strerror(code);
        }
        Callback callback = std::move(it->callback);
        curl_multi_remove_handle(multi, it->easy);
        curl_easy_cleanup(it->easy);
        curl_slist_free_all(it->headers);
        transfers.erase(it);
        // The callback may start new requests: it runs after this transfer is gone.
        if (callback) callback(response);
    }
};

CurlHttpClient::CurlHttpClient() : impl(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& t : impl->transfers) {
        curl_multi_remove_handle(impl->multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
    }
    curl_multi_cleanup(impl->multi);
    curl_global_cleanup();
}

void CurlHttpClient::Send(HttpRequest request, Callback callback) {
    auto& t = impl->transfers.emplace_back();
    t.request = std::move(request);
    t.callback = std::move(callback);
    t.easy = curl_easy_init();
    curl_easy_setopt(t.easy, CURLOPT_URL, t.request.Url.c_str());
    // Only web protocols: a URL from a setting must not reach files or other schemes.
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT, t.request.TimeoutSeconds);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t.body);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    if (t.request.Method == "POST") {
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.request.Body.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.request.Body.size()));
    }
    for (const auto& header : t.request.Headers) t.headers = curl_slist_append(t.headers, header.c_str());
    if (t.headers) curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(impl->multi, t.easy);
}

void CurlHttpClient::Poll() {
    if (impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto it = impl->transfers.begin(); it != impl->transfers.end(); ++it) {
            if (it->easy == msg->easy_handle) {
                impl->finish(it, msg->data.result);
                break;
            }
        }
    }
}

int CurlHttpClient::Pending() const { return static_cast<int>(impl->transfers.size()); }

}  // namespace brindle
