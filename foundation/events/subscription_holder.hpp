#pragma once

#include "foundation/events/event_service.hpp"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace brindlemark {

/// A client's bus subscriptions, cancelled together. Every client subscribes through one. Destroying the holder
/// abandons its subscriptions (not even a delivery under way reaches them), so a client that owns its holder is
/// never called after it is gone. A handler that is a member of a scene component is not called once that
/// component is destroyed, even before the component disposes its holder.
class SubscriptionHolder {
public:
    /// Identifies a handler for Unsubscribe: an object and one of its member functions. Handlers given as plain
    /// callables have no identity and match no Unsubscribe by handler.
    struct HandlerIdentity {
        const void* Owner = nullptr;
        std::array<unsigned char, 16> Method{};
        std::optional<std::type_index> Type;

        bool operator==(const HandlerIdentity& other) const {
            return Type && other.Type && *Type == *other.Type && Owner == other.Owner && Method == other.Method;
        }
    };

    struct SubscriptionInfo {
        /// The key exactly as the client passed it (none when it passed none).
        std::optional<std::string> Key;
        HandlerIdentity Handler;
        EventService::SubscriptionPtr Subscription;
    };

    /// The holder subscribes on eventService, which must outlive every Subscribe call (disposal is safe after it).
    explicit SubscriptionHolder(EventService& eventService) : _eventService(&eventService) {}
    ~SubscriptionHolder();
    SubscriptionHolder(const SubscriptionHolder&) = delete;
    SubscriptionHolder& operator=(const SubscriptionHolder&) = delete;

    /// Subscribes a callable to messages sent as T and records the subscription.
    template <class T>
    void Subscribe(EventHandler<T> handler, std::optional<std::string> key = std::nullopt) {
        record<T>(std::move(handler), HandlerIdentity{}, std::move(key));
    }

    /// Subscribes owner->method (a handler taking the message, as `const T&` or, for value types, `T&` or `T`).
    /// The message type is the method's parameter type. owner must outlive the holder, or dispose it when it goes
    /// away; an owner that is a scene object is skipped by deliveries from the moment it is destroyed.
    template <class Owner, class Param>
    void Subscribe(Owner* owner, bool (Owner::*method)(Param), std::optional<std::string> key = std::nullopt) {
        using T = std::remove_cvref_t<Param>;
        static_assert(std::is_invocable_r_v<bool, bool (Owner::*)(Param), Owner*, EventArg<T>>,
                      "a handler of a shared message takes it as const T&");
        record<T>([owner, method](EventArg<T> message) { return (owner->*method)(message); },
                  identity<T>(owner, method), std::move(key));
        if constexpr (std::is_base_of_v<brindle::Object, Owner>)
            _subscriptions.back().Subscription->SetOwner(brindle::Ref<brindle::Object>(owner));
    }

    /// Removes and disposes every recorded subscription whose key is not none and equals key; none removes nothing.
    void Unsubscribe(std::optional<std::string_view> key);

    /// Removes and disposes the subscriptions of owner->method made with no key when key is none, or every
    /// subscription recorded under key (whatever its handler) when key is given.
    template <class Owner, class Param>
    void Unsubscribe(Owner* owner, bool (Owner::*method)(Param), std::optional<std::string_view> key) {
        using T = std::remove_cvref_t<Param>;
        unsubscribeMatching(identity<T>(owner, method), key);
    }

    /// Disposes every recorded subscription in order (a delivery under way still reaches those standing later in
    /// it). The records stay; repeating does nothing more.
    void Dispose();

    const std::vector<SubscriptionInfo>& Subscriptions() const { return _subscriptions; }

private:
    template <class T>
    void record(EventHandler<T> handler, HandlerIdentity id, std::optional<std::string> key) {
        auto subscription = _eventService->Subscribe<T>(std::move(handler), key ? std::string_view(*key) : "");
        _subscriptions.push_back(SubscriptionInfo{std::move(key), id, std::move(subscription)});
    }

    template <class T, class Method>
    static HandlerIdentity identity(const void* owner, Method method) {
        static_assert(sizeof(Method) <= 16, "member function pointer too large");
        HandlerIdentity id;
        id.Owner = owner;
        std::memcpy(id.Method.data(), &method, sizeof(Method));
        id.Type = typeid(T);
        return id;
    }

    void unsubscribeMatching(const HandlerIdentity& handler, std::optional<std::string_view> key);

    EventService* _eventService;
    std::vector<SubscriptionInfo> _subscriptions;
};

}  // namespace brindlemark
