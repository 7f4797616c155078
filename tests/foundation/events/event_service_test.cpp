/*
 * Checks the delivery rules of the event bus: order, keys, exact types, and what happens when
 * handlers subscribe, cancel, send or throw during a delivery. Sending is synchronous, and a send
 * walks the subscribers present when it began, so a nested send runs to its end inside the handler
 * that made it. A disposed subscription may still be called by a walk already under way, an
 * abandoned one is not. The table rows each get a fresh bus and are judged by the trace their
 * handlers write; the separate tests cover logging, exceptions and lifetimes.
 */
#include "foundation/events/event_service.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

struct Ping {
    int Value = 0;
};
struct Pong {
    int Value = 0;
};
struct Tick {
    // Marks the message as a value type: handlers take it by mutable reference, and each gets its
    // own copy.
    static constexpr bool VALUE_TYPE = true;
    int Value = 0;
};
// Polymorphic, so that the static and the dynamic type of a message can differ in the exact-type
// case.
struct BasePing {
    virtual ~BasePing() = default;
};
struct DerivedPing : BasePing {};

// Each case drives a bus and writes what the handlers saw into a trace; the trace is compared with the expected
// one. Handlers are named by letters.
struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments.
    void (*run)(EventService& bus, std::string& trace);
    const char* expected;
};

// Makes a handler that appends its name and the message value, so "a" with Ping{1} writes "a1".
// The trace is held by reference and must outlive every send; a false result stops the delivery
// after this handler.
EventHandler<Ping> note(std::string& trace, const char* name, bool result = true) {
    return [&trace, name, result](const Ping& m) {
        trace += name;
        trace += std::to_string(m.Value);
        return result;
    };
}

const Case cases[] = {
    {"delivers in subscription order",
     [](EventService& bus, std::string& t) {
         // The returned subscription is dropped here and the handler still runs: letting go of the
         // pointer does not unsubscribe.
         bus.Subscribe<Ping>(note(t, "a"));
         bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
     },
     "a1b1"},
    {"the same handler twice runs twice",
     [](EventService& bus, std::string& t) {
         auto h = note(t, "a");
         bus.Subscribe<Ping>(h);
         bus.Subscribe<Ping>(h);
         bus.SendMessage(Ping{1});
     },
     "a1a1"},
    {"false stops later subscribers of that message only",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<Ping>(note(t, "a", false));
         bus.Subscribe<Ping>(note(t, "b"));
         // The comma operator appends to the trace first and then returns true.
         bus.Subscribe<Pong>([&t](const Pong& m) { return t += "p" + std::to_string(m.Value), true; });
         bus.SendMessage(Ping{1});
         bus.SendMessage(Pong{2});
         bus.SendMessage(Ping{3});
     },
     "a1p2a3"},
    {"no key and the empty key are one channel",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<Ping>(note(t, "a"), "");
         bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{2}, "");
     },
     "a1b1a2b2"},
    {"keys are separate channels",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<Ping>(note(t, "a"), "left");
         bus.Subscribe<Ping>(note(t, "b"), "right");
         // Reaches b only. The next two sends reach nobody: one has no key, and "Left" differs
         // from "left" by case.
         bus.SendMessage(Ping{1}, "right");
         bus.SendMessage(Ping{2});
         bus.SendMessage(Ping{3}, "Left");
     },
     "b1"},
    {"only the exact type sent is delivered",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<BasePing>([&t](const BasePing&) { return t += "base", true; });
         bus.Subscribe<DerivedPing>([&t](const DerivedPing&) { return t += "derived", true; });
         bus.SendMessage(DerivedPing{});
         const BasePing& asBase = DerivedPing{};
         // The type is taken from the reference, BasePing, although the object is a DerivedPing,
         // so only the base handler runs. The send before it shows the reverse: a derived message
         // does not reach base subscribers.
         bus.SendMessage(asBase);
     },
     "derivedbase"},
    {"a subscription made during delivery gets only later messages",
     [](EventService& bus, std::string& t) {
         bool once = false;
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             // The comma puts both steps under the if, so "n" is subscribed once, during Ping 1,
             // and first hears Ping 2.
             if (!once) bus.Subscribe<Ping>(note(t, "n")), once = true;
             return true;
         });
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{2});
     },
     "a1a2n2"},
    {"a later subscriber disposed during delivery still gets that message, not the next",
     [](EventService& bus, std::string& t) {
         EventService::SubscriptionPtr later;
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             // The walk for Ping 1 already includes b, so b1 is still written. Ping 2 starts after
             // the disposal and skips b; disposing it again then changes nothing.
             later->Dispose();
             return true;
         });
         later = bus.Subscribe<Ping>(note(t, "b"));
         bus.Subscribe<Ping>(note(t, "c"));
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{2});
     },
     "a1b1c1a2c2"},
    {"a later subscriber abandoned during delivery is not called",
     [](EventService& bus, std::string& t) {
         EventService::SubscriptionPtr later;
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             // Unlike Dispose, this takes effect within the running walk: b is missing already
             // from Ping 1.
             later->Abandon();
             return true;
         });
         later = bus.Subscribe<Ping>(note(t, "b"));
         bus.Subscribe<Ping>(note(t, "c"));
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{2});
     },
     "a1c1a2c2"},
    {"a disposal inside a nested send: the outer delivery still reaches it, the nested one too",
     [](EventService& bus, std::string& t) {
         EventService::SubscriptionPtr later;
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             if (m.Value == 1) bus.SendMessage(Ping{2});
             // Both walks began before this disposal, so b gets 2 from the nested one and then 1
             // from the outer one. Only Ping 3, sent afterwards, misses it.
             if (m.Value == 2) later->Dispose();
             return true;
         });
         later = bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{3});
     },
     "a1a2b2b1a3"},
    {"a send that starts after a disposal inside an outer delivery skips it",
     [](EventService& bus, std::string& t) {
         EventService::SubscriptionPtr later;
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             if (m.Value == 1) {
                 later->Dispose();
                 // This walk begins after the disposal and writes only a2; the outer walk, begun
                 // before it, still goes on to b1.
                 bus.SendMessage(Ping{2});
             }
             return true;
         });
         later = bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
     },
     "a1a2b1"},
    {"a handler disposing itself finishes and is not called again",
     [](EventService& bus, std::string& t) {
         EventService::SubscriptionPtr self;
         self = bus.Subscribe<Ping>([&](const Ping& m) {
             // The handler goes on using its captures afterwards, so a disposal may not destroy
             // the function while it runs. The second call checks that repeating it does no harm.
             self->Dispose();
             self->Dispose();
             t += "a" + std::to_string(m.Value);
             return true;
         });
         bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
         bus.SendMessage(Ping{2});
     },
     "a1b1b2"},
    {"a nested send finishes before the outer one goes on",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             // The value check ends the recursion: Ping 2 sends nothing more.
             if (m.Value == 1) bus.SendMessage(Ping{2});
             return true;
         });
         bus.Subscribe<Ping>(note(t, "b"));
         bus.SendMessage(Ping{1});
     },
     "a1a2b2b1"},
    {"a nested send sees a subscriber added by the outer walk, the outer walk does not",
     [](EventService& bus, std::string& t) {
         bus.Subscribe<Ping>([&](const Ping& m) {
             t += "a" + std::to_string(m.Value);
             if (m.Value == 1) {
                 bus.Subscribe<Ping>(note(t, "n"));
                 // This walk starts after "n" was added and includes it, hence n2; the outer walk
                 // never calls it, so there is no n1.
                 bus.SendMessage(Ping{2});
             }
             return true;
         });
         bus.SendMessage(Ping{1});
     },
     "a1a2n2"},
    {"a value-type message reaches each handler as sent",
     [](EventService& bus, std::string& t) {
         // The changes to 99 and 98 must not show: b still reads 5, and so does the sender's own
         // object.
         bus.Subscribe<Tick>([&t](Tick& m) { return t += "a" + std::to_string(m.Value), m.Value = 99, true; });
         bus.Subscribe<Tick>([&t](Tick& m) { return t += "b" + std::to_string(m.Value), m.Value = 98, true; });
         Tick sent{5};
         bus.SendMessage(sent);
         t += "s" + std::to_string(sent.Value);
     },
     "a5b5s5"},
    {"a disposed subscription stays cancelled after the bus walked it",
     [](EventService& bus, std::string& t) {
         auto a = bus.Subscribe<Ping>(note(t, "a"));
         // Writes nothing itself. It disposes a after a1 was written, and the later Subscribe and
         // send must not bring a back.
         bus.Subscribe<Ping>([&](const Ping&) { return a->Dispose(), true; });
         bus.SendMessage(Ping{1});
         bus.Subscribe<Ping>(note(t, "c"));
         bus.SendMessage(Ping{2});
     },
     "a1c2"},
};

TEST(EventServiceTest, DeliveryRules) {
    for (const Case& c : cases) {
        EventService bus;
        std::string trace;
        c.run(bus, trace);
        EXPECT_EQ(trace, c.expected) << c.name;
    }
}

TEST(EventServiceTest, UnknownKeyWritesTheDebugLineUntilTheKeyIsSeen) {
    brindle::LogCapture log;
    EventService bus;
    bus.SendMessage(Ping{}, "menu");
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "No subscribers to key 'menu'"));
    bus.SendMessage(Ping{});
    EXPECT_EQ(log.Count("No subscribers to key ''"), 1);

    // Disposed at once, yet the key stays known, so sends to it no longer log even though nobody
    // listens.
    bus.Subscribe<Ping>([](const Ping&) { return true; }, "menu")->Dispose();
    log.Clear();
    bus.SendMessage(Ping{}, "menu");
    bus.SendMessage(Pong{}, "menu");  // a type nobody subscribed to under a known key: silent too
    EXPECT_TRUE(log.Lines().empty());
}

TEST(EventServiceTest, HandlerExceptionStopsDeliveryAndLeavesTheBusUsable) {
    EventService bus;
    std::string trace;
    EventService::SubscriptionPtr b;
    bus.Subscribe<Ping>([&](const Ping& m) {
        trace += "a";
        if (m.Value == 1) {
            // The walk is cut short by the exception, but the disposal has to hold: Ping 1 writes
            // only "a", and Ping 2 writes "a" and "c" without "b".
            b->Dispose();
            throw std::runtime_error("boom");
        }
        return true;
    });
    b = bus.Subscribe<Ping>([&](const Ping&) { return trace += "b", true; });
    bus.Subscribe<Ping>([&](const Ping&) { return trace += "c", true; });
    EXPECT_THROW(bus.SendMessage(Ping{1}), std::runtime_error);
    bus.SendMessage(Ping{2});
    EXPECT_EQ(trace, "aac");
}

TEST(EventServiceTest, SubscriptionOutlivingTheBusDisposesSafely) {
    EventService::SubscriptionPtr subscription;
    {
        EventService bus;
        subscription = bus.Subscribe<Ping>([](const Ping&) { return true; });
    }
    // The bus is already gone, so the subscription may not reach back into it.
    subscription->Dispose();
    EXPECT_TRUE(subscription->IsDisposed());
}

TEST(EventServiceTest, HandlerMayDestroyTheObjectOwningLaterSubscriptions) {
    struct Listener {
        explicit Listener(EventService& bus, std::string& trace)
            : subscription(bus.Subscribe<Ping>([&trace](const Ping&) { return trace += "l", true; })) {}
        // Abandon rather than Dispose, because a disposed handler could still be called by the
        // current walk after its owner has died.
        ~Listener() { subscription->Abandon(); }
        EventService::SubscriptionPtr subscription;
    };
    EventService bus;
    std::string trace;
    auto first = std::make_unique<Listener>(bus, trace);
    std::unique_ptr<Listener> later;
    // Sits between the two listeners in the order. On the first message it destroys the later one
    // before its turn; on the second the pointer is already null and reset does nothing.
    auto killer = bus.Subscribe<Ping>([&](const Ping&) { return trace += "k", later.reset(), true; });
    later = std::make_unique<Listener>(bus, trace);
    bus.SendMessage(Ping{});
    bus.SendMessage(Ping{});
    EXPECT_EQ(trace, "lklk");
}

TEST(EventServiceTest, HandleCallsTheHandlerWithAMessageOfTheSubscribedType) {
    EventService bus;
    std::string trace;
    auto subscription = bus.Subscribe<Ping>(note(trace, "a", false));
    // Handle calls the handler directly, without a send, and passes on its result, here false.
    EXPECT_FALSE(subscription->Handle(Ping{4}));
    EXPECT_EQ(trace, "a4");
    EXPECT_THROW(subscription->Handle(Pong{5}), std::invalid_argument);

    auto tick = bus.Subscribe<Tick>([](Tick& m) { return m.Value = 9, true; });
    const Tick sent{3};
    // The handler sets its copy to 9; the const original keeps 3.
    EXPECT_TRUE(tick->Handle(sent));
    EXPECT_EQ(sent.Value, 3);

    subscription->Abandon();
    // An abandoned handler is not run, and the answer is true, the same as from a handler that
    // lets delivery go on.
    EXPECT_TRUE(subscription->Handle(Ping{6}));
    EXPECT_EQ(trace, "a4");
}

}  // namespace
}  // namespace brindlemark
