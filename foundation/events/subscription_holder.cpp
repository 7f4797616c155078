#include "foundation/events/subscription_holder.hpp"

#include <algorithm>

namespace brindlemark {

void SubscriptionHolder::Unsubscribe(std::optional<std::string_view> key) {
    if (!key) return;
    unsubscribeMatching(HandlerIdentity{}, key);
}

void SubscriptionHolder::unsubscribeMatching(const HandlerIdentity& handler, std::optional<std::string_view> key) {
    // Take the selected records out first: disposing may run while a handler of this holder is being delivered to.
    std::vector<SubscriptionInfo> selected;
    auto keep = std::stable_partition(_subscriptions.begin(), _subscriptions.end(), [&](const SubscriptionInfo& s) {
        const bool byHandler = !key && !s.Key && s.Handler == handler;
        const bool byKey = key && s.Key && *s.Key == *key;
        return !(byHandler || byKey);
    });
    std::move(keep, _subscriptions.end(), std::back_inserter(selected));
    _subscriptions.erase(keep, _subscriptions.end());
    for (SubscriptionInfo& info : selected) info.Subscription->Dispose();
}

SubscriptionHolder::~SubscriptionHolder() {
    // The owner is going away: a delivery under way must not reach its handlers any more.
    for (SubscriptionInfo& info : _subscriptions) info.Subscription->Abandon();
}

void SubscriptionHolder::Dispose() {
    for (SubscriptionInfo& info : _subscriptions) info.Subscription->Dispose();
}

}  // namespace brindlemark
