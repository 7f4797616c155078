/*
 * Runs HTTP requests through one libcurl multi handle. Send fills a Transfer, points a new easy
 * handle at its buffers and adds it to the multi handle; Poll lets libcurl move data, and
 * appendHeader and appendBody fill those buffers as it arrives. Finished transfers are collected
 * first and then passed to finish, which builds the response, frees the transfer and runs its
 * callback. Cancel and the destructor free transfers without calling back.
 */
#include "engine/net/curl_http_client.hpp"

#include <curl/curl.h>

#include <list>
#include <string_view>
#include <vector>

namespace brindle {
namespace {

// A body may come in several pieces, none null-terminated, so the length is size * count.
// Returning a different number makes libcurl abort the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// One header line at a time: a status line starts the fields of a new answer (after a "100 Continue" or a
// redirect), so that only the final answer's fields are kept.
size_t appendHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splitting at the first colon keeps later ones in the value: "X-Time: 10:30" gives
        // "X-Time" and "10:30". The blank line that ends the fields has no colon and is skipped.
        headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

}  // namespace

struct CurlHttpClient::Impl {
    // libcurl holds raw pointers into a Transfer (body, answerHeaders, errorText, the request's
    // body), so it must not move while its easy handle lives. A std::list ensures this: its
    // elements keep their addresses when others are added or erased.
    struct Transfer {
        RequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        std::string body;
        std::vector<std::pair<std::string, std::string>> answerHeaders;
        char errorText[CURL_ERROR_SIZE] = {};
        Callback callback;
    };

    CURLM* multi = nullptr;
    std::list<Transfer> transfers;
    RequestId lastId = 0;

    std::list<Transfer>::iterator find(RequestId id) {
        for (auto it = transfers.begin(); it != transfers.end(); ++it)
            if (it->id == id) return it;
        return transfers.end();
    }

    // The easy handle leaves the multi handle before its cleanup, and the header list and buffers
    // go last, since the handle refers to them until then.
    void release(std::list<Transfer>::iterator it) {
        curl_multi_remove_handle(multi, it->easy);
        curl_easy_cleanup(it->easy);
        curl_slist_free_all(it->headers);
        transfers.erase(it);
    }

    void finish(std::list<Transfer>::iterator it, CURLcode code) {
        HttpResponse response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(it->easy, CURLINFO_RESPONSE_CODE, &response.Status);
            response.Body = std::move(it->body);
            response.Headers = std::move(it->answerHeaders);
        } else {
            // libcurl may leave errorText empty, so the general text for the code fills in and a
            // failed exchange still has an Error.
            response.Error = it->errorText[0] ? it->errorText : curl_easy_strerror(code);
        }
        Callback callback = std::move(it->callback);
        release(it);
        // The callback may start or cancel requests: it runs after this transfer is gone.
        if (callback) callback(response);
    }
};

CurlHttpClient::CurlHttpClient() : impl(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl->multi = curl_multi_init();
}

// Open transfers are released before the multi handle they belong to is cleaned up.
CurlHttpClient::~CurlHttpClient() {
    while (!impl->transfers.empty()) impl->release(impl->transfers.begin());
    curl_multi_cleanup(impl->multi);
    curl_global_cleanup();
}

IHttpClient::RequestId CurlHttpClient::Send(HttpRequest request, Callback callback) {
    auto& t = impl->transfers.emplace_back();
    // Counting up before use makes the first id 1, which keeps 0 free as "no request".
    t.id = ++impl->lastId;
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
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t.answerHeaders);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    if (t.request.Method == "POST") {
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        // CURLOPT_POSTFIELDS keeps the pointer without copying, so it must point into t.request,
        // which lives as long as the transfer. The explicit size lets a body that contains zero
        // bytes go out whole.
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.request.Body.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.request.Body.size()));
    }
    for (const auto& header : t.request.Headers) t.headers = curl_slist_append(t.headers, header.c_str());
    if (t.headers) curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(impl->multi, t.easy);
    return t.id;
}

void CurlHttpClient::Poll() {
    if (impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    // Every finished transfer is named by its id before any callback runs: a callback may cancel a transfer whose
    // message is still queued, and a new transfer may get the freed handle's address.
    std::vector<std::pair<RequestId, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (const auto& t : impl->transfers) {
            if (t.easy == msg->easy_handle) {
                // The message is valid only until its handle is removed, which release does, so
                // the id and result are copied out here.
                done.emplace_back(t.id, msg->data.result);
                break;
            }
        }
    }
    for (const auto& [id, code] : done) {
        if (const auto it = impl->find(id); it != impl->transfers.end()) impl->finish(it, code);
    }
}

void CurlHttpClient::Wait(int timeoutMs) {
    // With nothing open, curl_multi_poll would sleep for the whole timeout.
    if (impl->transfers.empty()) return;
    curl_multi_poll(impl->multi, nullptr, 0, timeoutMs, nullptr);
}

int CurlHttpClient::Pending() const { return static_cast<int>(impl->transfers.size()); }

bool CurlHttpClient::Cancel(RequestId id) {
    // A transfer whose callback is running has already been released, so cancelling it from there
    // returns false.
    const auto it = impl->find(id);
    if (it == impl->transfers.end()) return false;
    impl->release(it);
    return true;
}

}  // namespace brindle
