/*
 * Picks the backend mode from flags first and the environment second, and checks and trims a
 * remote URL before handing it on.
 */
#include "engine/net/backend_endpoint.hpp"

#include "engine/di/container.hpp"

namespace brindle {
namespace {

bool webUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// Check Error before Kind, because a refused URL leaves Kind at Embedded. A backend flag with an
// empty value still hides the variable and ends in an error, whereas an empty variable counts as
// unset.
BackendEndpoint::Choice BackendEndpoint::Choose(const std::map<std::string, std::string>& flags,
                                                const Environment& environment) {
    Choice choice;
    if (flags.contains(OFFLINE_FLAG)) {
        choice.Kind = Mode::Offline;
        return choice;
    }
    std::string source;
    if (const auto it = flags.find(BACKEND_FLAG); it != flags.end()) {
        choice.Url = it->second;
        source = std::string("--") + BACKEND_FLAG;
    } else if (const auto value = environment ? environment(URL_VARIABLE) : std::nullopt; value && !value->empty()) {
        choice.Url = *value;
        source = URL_VARIABLE;
    } else {
        return choice;
    }
    if (!webUrl(choice.Url)) {
        choice.Error = source + " must be an http:// or https:// URL";
        return choice;
    }
    // The calls go to paths under the base URL.
    while (choice.Url.ends_with('/')) choice.Url.pop_back();
    // A base ending in "/api//" now ends in "/api", so adding "/login" gives "/api/login".
    choice.Kind = Mode::Remote;
    return choice;
}

void BackendEndpoint::BindTo(Container& container) { container.BindInstance(settings); }

}  // namespace brindle
