#pragma once

#include "engine/scene/ref.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindlemark {

/// A message class that is a value type declares `static constexpr bool VALUE_TYPE = true;`: every handler then
/// receives its own copy, so a handler cannot change what later handlers see.
template <class T>
concept ValueTypeEvent = requires {
    requires T::VALUE_TYPE;
};

/// What a handler of T receives: a mutable copy of a value-type message, else the sender's message, read-only.
template <class T>
using EventArg = std::conditional_t<ValueTypeEvent<T>, T&, const T&>;

/// A handler of T: true lets delivery go on to later subscribers, false stops it for this message.
template <class T>
using EventHandler = std::function<bool(EventArg<T>)>;

/// The game's publish/subscribe bus (a container singleton living as long as the scene).
///
/// A message is filed under a key (none is the empty key) and the exact type it is sent as. Delivery runs at once,
/// on the sender's call, in subscription order, over the subscribers present when sending started: a subscription
/// made during delivery receives only later messages, and one disposed during delivery still receives the message
/// being delivered when it stands later. Only a subscription whose subscriber is gone (abandoned, or tied to a
/// scene object that was destroyed) is skipped. A handler may send messages; the inner delivery finishes first.
/// An exception from a handler stops delivery and passes to the sender; the bus stays consistent.
/// Sending allocates nothing. Main thread only.
class EventService {
    struct Channel;

public:
    /// One subscription, shared by the bus and its holder. Disposing cancels it.
    class Subscription {
    public:
        virtual ~Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        /// Cancels the subscription: messages sent from now on no longer reach it; a delivery already under way
        /// still reaches it when it stands later in that delivery. Harmless when repeated, during delivery and
        /// after the bus is gone.
        void Dispose();
        /// Cancels the subscription because its subscriber is gone: nothing reaches it any more, not even a
        /// delivery under way. For owners that are being freed (a SubscriptionHolder's destructor).
        void Abandon();
        /// Ties the subscription to a scene object: from the moment that object is destroyed nothing reaches the
        /// subscription, even before it is disposed (destroyed objects are freed only at the end of the frame).
        void SetOwner(brindle::Ref<brindle::Object> owner) {
            _owner = std::move(owner);
            _hasOwner = true;
        }
        bool IsDisposed() const { return _disposed; }
        /// The subscriber is gone: abandoned, or its owning scene object was destroyed.
        bool IsAbandoned() const { return _abandoned || (_hasOwner && !_owner.IsAlive()); }
        /// The normalised key (never none).
        const std::string& Key() const { return _key; }
        /// The message type subscribed to.
        std::type_index Type() const { return _type; }

        /// Calls the handler with message, as a delivery does (a value-type message is copied first) and answers
        /// its result. message must be of the subscribed type (another throws std::invalid_argument). A
        /// subscription whose subscriber is gone calls nothing and answers true.
        template <class T>
        bool Handle(const T& message) {
            if (std::type_index(typeid(T)) != _type)
                throw std::invalid_argument(std::string("a subscription to ") + _type.name() + " handed a " +
                                            typeid(T).name());
            return IsAbandoned() || handle(&message);
        }

    protected:
        Subscription(std::string key, std::type_index type) : _key(std::move(key)), _type(type) {}

    private:
        friend class EventService;
        /// Calls the handler with a message of the subscribed type.
        virtual bool handle(const void* message) = 0;

        std::weak_ptr<Channel> _channel;
        std::string _key;
        std::type_index _type;
        brindle::Ref<brindle::Object> _owner;
        bool _hasOwner = false;
        bool _disposed = false;
        bool _abandoned = false;
        // The channel's count of disposals when this one was disposed: deliveries that started before still
        // reach it.
        std::uint64_t _disposedAt = 0;
    };
    using SubscriptionPtr = std::shared_ptr<Subscription>;

    EventService() = default;
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    /// Subscribes handler to messages sent as T under key. The same handler subscribed twice runs twice.
    template <class T>
    SubscriptionPtr Subscribe(EventHandler<T> handler, std::string_view key = {}) {
        auto subscription = std::make_shared<TypedSubscription<T>>(std::string(key), std::move(handler));
        attach(subscription, typeid(T));
        return subscription;
    }

    /// Delivers message to the subscribers of T under key. A key that nobody ever subscribed under writes the
    /// debug line "No subscribers to key '<key>'".
    template <class T>
    void SendMessage(const T& message, std::string_view key = {}) {
        deliver(key, typeid(T), &message);
    }

private:
    template <class T>
    class TypedSubscription final : public Subscription {
    public:
        TypedSubscription(std::string key, EventHandler<T> handler)
            : Subscription(std::move(key), typeid(T)), _handler(std::move(handler)) {}

    private:
        bool handle(const void* message) override {
            const T& typed = *static_cast<const T*>(message);
            if constexpr (ValueTypeEvent<T>) {
                T copy = typed;
                return _handler(copy);
            } else {
                return _handler(typed);
            }
        }
        EventHandler<T> _handler;
    };

    struct Channel {
        std::vector<SubscriptionPtr> subscriptions;
        int sending = 0;              // deliveries in progress over this list
        bool hasDisposed = false;     // disposed entries wait until no delivery runs
        std::uint64_t disposals = 0;  // disposals so far, so that a delivery tells earlier ones from later ones
        void compact();
    };

    void attach(const SubscriptionPtr& subscription, std::type_index type);
    void deliver(std::string_view key, std::type_index type, const void* message);

    std::map<std::string, std::unordered_map<std::type_index, std::shared_ptr<Channel>>, std::less<>> _dictionary;
};

}  // namespace brindlemark
