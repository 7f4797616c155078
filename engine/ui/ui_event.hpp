#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace brindle {

/// A list of listeners called in the order they were added (a button's click, a slider's value change).
/// Listeners bind their own arguments (lambdas). Adding or removing listeners while the event is being invoked
/// is safe: the invocation calls the listeners that were there when it began, skipping the ones removed since.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        entries.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    /// Removes one listener; unknown ids are ignored.
    void RemoveListener(int id) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id == id) {
                entries.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { entries.clear(); }
    size_t ListenerCount() const { return entries.size(); }

    /// Calls every listener with the arguments.
    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) {
            if (!contains(entry.id)) continue;
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    bool contains(int id) const {
        for (const Entry& e : entries)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries;
    int lastId = 0;
};

}  // namespace brindle
