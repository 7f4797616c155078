/*
 * Checks that a Ref gives null as soon as its target is destroyed and can still be asked and
 * copied once the memory is gone. Receiver is reached through its own class, its Component base
 * and an interface, so handles of different types must agree about one object. The message loop
 * shows the use of this: handlers may destroy receivers that the loop has yet to reach.
 */
#include "engine/scene/ref.hpp"

#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brindle {
namespace {

// Has no tie to Component, so a Ref must also work for a type that knows nothing of scene objects.
class IReceiver {
public:
    virtual ~IReceiver() = default;
    virtual void Receive(int message) = 0;
};

// A receiver that may destroy others when it receives a message.
class Receiver : public Component, public IReceiver {
public:
    std::vector<int> received;
    // Handles, not pointers: the second message walks this list again after its targets were
    // freed.
    std::vector<Ref<GameObject>> destroyOnReceive;
    void Receive(int message) override {
        received.push_back(message);
        for (auto& r : destroyOnReceive) {
            if (GameObject* go = r.Get()) go->Destroy();
        }
    }
};

TEST(RefTest, SeesDestructionAtOnceAndStaysSafeAfterTheMemoryIsFreed) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("A");
    Receiver& receiver = go.AddComponent<Receiver>();
    Ref<GameObject> object = go;
    Ref<Receiver> component = receiver;
    // The interface is the second base of Receiver, so its address can differ from that of the
    // component. The handle must give back exactly this pointer.
    Ref<IReceiver> asInterface = static_cast<IReceiver*>(&receiver);
    Ref<Component> asBase = component;
    EXPECT_EQ(asInterface.Get(), static_cast<IReceiver*>(&receiver));
    EXPECT_TRUE(asBase == component);
    EXPECT_TRUE(asBase.IsAlive());

    go.Destroy();
    // The first pass asks while the object is destroyed but still in memory; the Tick at its end
    // frees it, and the second pass repeats the questions.
    for (bool freed : {false, true}) {
        EXPECT_FALSE(object) << "freed " << freed;
        EXPECT_EQ(component.Get(), nullptr);
        EXPECT_EQ(asInterface.Get(), nullptr);
        EXPECT_EQ(asBase.GetObject(), nullptr);
        scene.Tick(0.016f);
    }
    Ref<GameObject> copy = object;  // copying a handle to freed memory is safe too
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(Ref<Receiver>(nullptr).Get(), nullptr);
}

TEST(RefTest, DeliveryLoopSkipsReceiversThatAHandlerDestroyed) {
    Scene scene;
    std::vector<Ref<IReceiver>> subscribers;
    std::vector<Receiver*> raw;
    for (int i = 0; i < 4; ++i) {
        Receiver& r = scene.CreateGameObject("R" + std::to_string(i)).AddComponent<Receiver>();
        raw.push_back(&r);
        subscribers.emplace_back(static_cast<IReceiver*>(&r));
    }
    // The second receiver destroys the third and the fourth while the message is being delivered.
    raw[1]->destroyOnReceive = {Ref<GameObject>(raw[2]->GetGameObject()), Ref<GameObject>(raw[3]->GetGameObject())};

    auto deliver = [&](int message) {
        int delivered = 0;
        for (const auto& s : subscribers) {
            if (IReceiver* target = s.Get()) {
                target->Receive(message);
                ++delivered;
            }
        }
        return delivered;
    };
    // Receivers 0 and 1 get the message; 1 destroys 2 and 3 before the loop reaches them.
    EXPECT_EQ(deliver(1), 2);
    EXPECT_EQ(raw[0]->received, std::vector<int>{1});
    // The plain pointer may still be read here, as the memory goes only with the Tick below.
    EXPECT_TRUE(raw[2]->received.empty());
    scene.Tick(0.016f);  // frees the destroyed ones; the handles must not reach them
    EXPECT_EQ(deliver(2), 2);
    EXPECT_EQ(raw[1]->received, (std::vector<int>{1, 2}));
}

TEST(RefTest, FromObjectChecksTheClass) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("A");
    Receiver& r = go.AddComponent<Receiver>();
    EXPECT_EQ(Ref<Receiver>::FromObject(&r).Get(), &r);
    EXPECT_EQ(Ref<IReceiver>::FromObject(&r).Get(), static_cast<IReceiver*>(&r));
    // An object of another class gives an empty handle, not a wrongly cast one.
    EXPECT_FALSE(Ref<Receiver>::FromObject(&go));
    EXPECT_EQ(Ref<GameObject>::FromObject(&go).Get(), &go);
}

}  // namespace
}  // namespace brindle
