#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace brindlemark {

/// Request ids of backend calls. A call that failed in transport is repeated with the same arguments until it
/// succeeds; its repeat takes the id of the failed call, so that the backend applies the call once even when the
/// first attempt reached it and only its answer was lost. Every other call gets a fresh id.
class RequestIds {
public:
    /// The id for a call identified by `callKey` (operation and arguments): the id of an earlier identical call
    /// that failed, else a fresh one.
    std::string Take(const std::string& callKey);
    /// The call failed in transport; its repeat is to take `id` again.
    void Failed(const std::string& callKey, std::string id);

    /// At most this many failed calls are remembered; older ones get fresh ids when they come again.
    static constexpr std::size_t MAX_REMEMBERED = 64;

private:
    std::deque<std::pair<std::string, std::string>> failed;
};

}  // namespace brindlemark
