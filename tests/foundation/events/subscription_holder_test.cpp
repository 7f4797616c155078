/*
 * Handlers are registered on an event bus through a holder, messages are sent on the bus, and the
 * handlers append short marks to a trace string, so a single comparison shows which of them ran
 * and in what order. The cases cover cancelling everything, cancelling by key or by handler, and
 * tearing a holder down while a message is still being delivered. That last group separates three
 * situations: a disposed holder, a destroyed holder and a destroyed component. The order of
 * registration matters throughout, because handlers run in that order.
 */
#include "foundation/events/subscription_holder.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace brindlemark {
namespace {

struct Ping {
    int Value = 0;
};
struct Tick {
    // This marks Tick as a value message, and its handler below takes it by value, while Ping has
    // no mark and is taken by const reference. The holder has to accept member functions of both
    // shapes.
    static constexpr bool VALUE_TYPE = true;
    int Value = 0;
};

// Each handler uses the comma operator to append its mark and then return true. The letter names
// the handler and the number is the message's value, so Ping{1} arriving at handlePing leaves
// "p1".
struct Client {
    std::string trace;
    bool handlePing(const Ping& m) { return trace += "p" + std::to_string(m.Value), true; }
    bool handleOtherPing(const Ping& m) { return trace += "o" + std::to_string(m.Value), true; }
    bool handleTick(Tick m) { return trace += "t" + std::to_string(m.Value), true; }
};

TEST(SubscriptionHolderTest, DisposeCancelsAllAndRepeatingDoesNothing) {
    EventService bus;
    Client client;
    SubscriptionHolder holder(bus);
    holder.Subscribe(&client, &Client::handlePing);
    holder.Subscribe(&client, &Client::handleTick);
    // This callable listens under "k", so the keyless Ping{1} passes it by, and Ping{3} sent under
    // "k" reaches it but not handlePing. That is why the trace ends in "l" with no "p3".
    holder.Subscribe<Ping>([&](const Ping&) { return client.trace += "l", true; }, "k");
    bus.SendMessage(Ping{1});
    bus.SendMessage(Tick{2});
    bus.SendMessage(Ping{3}, "k");
    // One subscription is cancelled directly first, so the holder must cope with an entry that is
    // already cancelled. The second holder.Dispose() then checks that repeating the call is
    // harmless.
    holder.Subscriptions()[0].Subscription->Dispose();
    holder.Dispose();
    holder.Dispose();
    bus.SendMessage(Ping{4});
    bus.SendMessage(Tick{5});
    bus.SendMessage(Ping{6}, "k");
    EXPECT_EQ(client.trace, "p1t2l");
    // Disposing cancels the entries but keeps them in the list, so its size says how many
    // subscriptions were made, not how many are still active.
    EXPECT_EQ(holder.Subscriptions().size(), 3u);
}

TEST(SubscriptionHolderTest, DestroyingTheHolderCancelsItsSubscriptions) {
    EventService bus;
    Client client;
    {
        // The inner scope ends the holder while the bus and the client live on, so only the
        // holder's destructor can have cancelled the subscription.
        SubscriptionHolder holder(bus);
        holder.Subscribe(&client, &Client::handlePing);
    }
    bus.SendMessage(Ping{1});
    EXPECT_EQ(client.trace, "");
}

// Which subscriptions an Unsubscribe removes. Subscriptions: handlePing with no key, handleOtherPing with no key,
// handlePing under "k", handleOtherPing under "", a callable under "k".
struct UnsubscribeCase {
    const char* name;
    // These are plain function pointers, so the lambdas in the table cannot capture anything and
    // receive the holder and the client as arguments.
    void (*unsubscribe)(SubscriptionHolder&, Client&);
    const char* remaining;  // what one message on each of no key, "k" and "" reaches afterwards
};

// The parts between the bars show what Ping 1 without a key, Ping 2 under "k" and Ping 3 under ""
// reach. Delivery treats no key and the empty key alike, so the first and last parts name the same
// handlers. Unsubscribe does tell them apart: nullopt removes nothing, and "" removes just the one
// entry registered with "". In the last row handleOtherPing has no entry under "k", yet everything
// under "k" goes.
const UnsubscribeCase unsubscribeCases[] = {
    {"nothing", [](SubscriptionHolder&, Client&) {}, "p1o1o1|p2l2|p3o3o3"},
    {"by key: none removes nothing", [](SubscriptionHolder& h, Client&) { h.Unsubscribe(std::nullopt); },
     "p1o1o1|p2l2|p3o3o3"},
    {"by key k", [](SubscriptionHolder& h, Client&) { h.Unsubscribe("k"); }, "p1o1o1||p3o3o3"},
    {"by key '' takes only what was given the empty key", [](SubscriptionHolder& h, Client&) { h.Unsubscribe(""); },
     "p1o1|p2l2|p3o3"},
    {"by handler with no key takes that handler's keyless entries",
     [](SubscriptionHolder& h, Client& c) { h.Unsubscribe(&c, &Client::handlePing, std::nullopt); }, "o1o1|p2l2|o3o3"},
    {"by handler with a key takes every entry under that key",
     [](SubscriptionHolder& h, Client& c) { h.Unsubscribe(&c, &Client::handleOtherPing, "k"); }, "p1o1o1||p3o3o3"},
};

TEST(SubscriptionHolderTest, UnsubscribeSelection) {
    for (const UnsubscribeCase& c : unsubscribeCases) {
        // The bus, client and holder are made anew for each case, because an Unsubscribe
        // permanently changes what the holder has registered.
        EventService bus;
        Client client;
        SubscriptionHolder holder(bus);
        holder.Subscribe(&client, &Client::handlePing);
        holder.Subscribe(&client, &Client::handleOtherPing);
        holder.Subscribe(&client, &Client::handlePing, "k");
        holder.Subscribe(&client, &Client::handleOtherPing, "");
        holder.Subscribe<Ping>([&](const Ping& m) { return client.trace += "l" + std::to_string(m.Value), true; }, "k");
        c.unsubscribe(holder, client);
        bus.SendMessage(Ping{1});
        client.trace += "|";
        bus.SendMessage(Ping{2}, "k");
        client.trace += "|";
        bus.SendMessage(Ping{3}, "");
        EXPECT_EQ(client.trace, c.remaining) << c.name;
    }
}

TEST(SubscriptionHolderTest, HolderDisposedByItsOwnHandlerFinishesTheMessageBeingDelivered) {
    EventService bus;
    Client client;
    SubscriptionHolder holder(bus);
    // This handler disposes the holder while Ping{1} is on its way. handlePing still gets that
    // message, since delivery finishes for a disposed holder, but Ping{2} reaches nobody, which
    // gives "dp1".
    holder.Subscribe<Ping>([&](const Ping&) { return holder.Dispose(), client.trace += "d", true; });
    holder.Subscribe(&client, &Client::handlePing);
    bus.SendMessage(Ping{1});
    bus.SendMessage(Ping{2});
    EXPECT_EQ(client.trace, "dp1");
}

TEST(SubscriptionHolderTest, HolderDestroyedDuringDeliveryIsNotCalledAgain) {
    EventService bus;
    Client client;
    auto holder = std::make_unique<SubscriptionHolder>(bus);
    // This handler sits on the bus directly, so resetting the holder does not remove it, and it is
    // registered first so that it runs before handlePing. Unlike disposal, destruction cuts the
    // holder's handlers off within the current message, so the trace is "d" and not "dp1".
    bus.Subscribe<Ping>([&](const Ping&) { return holder.reset(), client.trace += "d", true; });
    holder->Subscribe(&client, &Client::handlePing);
    bus.SendMessage(Ping{1});
    EXPECT_EQ(client.trace, "d");
}

// A component that is destroyed keeps its holder until the end of the frame; its handlers are skipped from the
// moment it is destroyed, while a live component that unsubscribes still finishes the message being delivered.
class Listener : public brindle::Component {
public:
    std::string trace;
    // The holder needs a bus, which AddComponent is not given here, so the test creates it after
    // the component exists.
    std::unique_ptr<SubscriptionHolder> subscriptions;
    bool handlePing(const Ping& m) { return trace += "p" + std::to_string(m.Value), true; }
};

TEST(SubscriptionHolderTest, HandlersOfADestroyedComponentAreSkipped) {
    brindle::Scene scene;
    EventService bus;
    brindle::GameObject& object = scene.CreateGameObject("listener");
    Listener& destroyed = object.AddComponent<Listener>();
    Listener& unsubscribed = scene.CreateGameObject("other").AddComponent<Listener>();
    // Registering this handler ahead of the listeners makes both changes happen before either
    // listener's turn for Ping{1}. The check on the value keeps Ping{2} from repeating them on an
    // object that is already destroyed.
    bus.Subscribe<Ping>([&](const Ping& m) {
        if (m.Value == 1) object.Destroy(), unsubscribed.subscriptions->Dispose();
        return true;
    });
    for (Listener* listener : {&destroyed, &unsubscribed}) {
        listener->subscriptions = std::make_unique<SubscriptionHolder>(bus);
        listener->subscriptions->Subscribe(listener, &Listener::handlePing);
    }
    bus.SendMessage(Ping{1});
    // The second message shows that disposal did take effect: the trace stays "p1" and does not
    // grow to "p1p2".
    bus.SendMessage(Ping{2});
    EXPECT_EQ(destroyed.trace, "");
    EXPECT_EQ(unsubscribed.trace, "p1");
}

}  // namespace
}  // namespace brindlemark
