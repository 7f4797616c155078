#include "foundation/events/event_service.hpp"

#include "foundation/util/log_util.hpp"

#include <algorithm>

namespace brindlemark {

void EventService::Channel::compact() {
    std::erase_if(subscriptions, [](const SubscriptionPtr& s) { return s->_disposed; });
    hasDisposed = false;
}

void EventService::Subscription::Abandon() {
    _abandoned = true;
    Dispose();
}

void EventService::Subscription::Dispose() {
    if (_disposed) return;
    _disposed = true;
    std::shared_ptr<Channel> channel = _channel.lock();
    if (!channel) return;
    _disposedAt = ++channel->disposals;
    if (channel->sending > 0) {
        // Entries of a list being walked stay in place: the walks that started before still reach them, later
        // walks skip them, and the last walk removes them.
        channel->hasDisposed = true;
        return;
    }
    auto& list = channel->subscriptions;
    auto it = std::find_if(list.begin(), list.end(), [this](const SubscriptionPtr& s) { return s.get() == this; });
    if (it != list.end()) list.erase(it);
}

void EventService::attach(const SubscriptionPtr& subscription, std::type_index type) {
    auto keyIt = _dictionary.find(subscription->Key());
    if (keyIt == _dictionary.end()) keyIt = _dictionary.emplace(subscription->Key(), decltype(keyIt->second){}).first;
    std::shared_ptr<Channel>& channel = keyIt->second[type];
    if (!channel) channel = std::make_shared<Channel>();
    subscription->_channel = channel;
    channel->subscriptions.push_back(subscription);
}

void EventService::deliver(std::string_view key, std::type_index type, const void* message) {
    const auto keyIt = _dictionary.find(key);
    if (keyIt == _dictionary.end()) {
        LogUtil::Debug("No subscribers to key '{0}'", key);
        return;
    }
    const auto typeIt = keyIt->second.find(type);
    if (typeIt == keyIt->second.end()) return;

    // Held for the whole walk: a handler may tear down the bus itself.
    const std::shared_ptr<Channel> channel = typeIt->second;
    struct Walk {
        Channel& channel;
        explicit Walk(Channel& c) : channel(c) { ++channel.sending; }
        ~Walk() {
            if (--channel.sending == 0 && channel.hasDisposed) channel.compact();
        }
    } walk(*channel);

    // While a walk runs, entries are only appended (removal is deferred), so the first `count` entries are the
    // subscribers present when this send started, less those disposed before it (an outer walk may have left
    // them in place).
    const std::size_t count = channel->subscriptions.size();
    const std::uint64_t disposalsAtStart = channel->disposals;
    for (std::size_t i = 0; i < count; ++i) {
        Subscription* subscription = channel->subscriptions[i].get();
        if (subscription->_disposed && subscription->_disposedAt <= disposalsAtStart) continue;
        // A subscriber that is gone is skipped; a live one that unsubscribed meanwhile still gets this message.
        if (subscription->IsAbandoned()) continue;
        if (!subscription->handle(message)) break;
    }
}

}  // namespace brindlemark
