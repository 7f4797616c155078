/*
 * Drives cards across a small scene with simulated pointer input and checks where they end up. A
 * pointer relay passes presses to the drag component, which treats a short move as a tap and a
 * longer one as a drag that ends on a slot, in the bin or back home. The outcome reaches a card
 * component that writes to a journal, and drag start events go to the same journal, so one list
 * shows the whole order. Slots must be built before the cards placed in them. The last test checks
 * a slot's glare on a scene of its own.
 */
#include "ui/tower_menu/drag_object_behaviour.hpp"

#include "engine/ui/pointer_event_relay.hpp"
#include "foundation/events/ui_drag_started_event.hpp"
#include "tests/ui/ui_scene.hpp"
#include "ui/tower_menu/delete_bin_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/i_drag_card.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Writes where its card was placed into a shared journal.
class JournalCard : public brindle::Component, public IDragCard {
public:
    // Not owned, and must be set before the card is first placed, because Move writes through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    void Move(DragSlotBehaviour& slot) override {
        journal->push_back(GetGameObject().Name() + ">" + slot.GetGameObject().Name());
    }
    // Writes the entry and leaves the object alone; the bin test still sees its reference go
    // empty, so destroying the card is not this method's task.
    void Remove() override { journal->push_back(GetGameObject().Name() + ">bin"); }
};

// Two drag areas side by side: the defenders' (three slots at x = 200, 400, 600; the last closed) and the spells'
// (one slot at x = 1200); a bin at x = 900 outside both; cards on top, their pointer relays bound to the drag calls.
class DragObjectBehaviourTest : public ::testing::Test {
protected:
    DragObjectBehaviourTest() {
        // Positions are centres: this area spans x from 50 to 750 and the spell area from 1050 to
        // 1350, which leaves the bin, from 825 to 975, in the gap.
        area("DefenderArea", 400, 700);
        area("SpellArea", 1200, 300);
        slot("A", 200);
        slot("B", 400);
        // The helper opens each slot it builds, so this one is closed again afterwards.
        slot("Closed", 600).Open(false);
        slot("Spell", 1200);
        brindle::GameObject& bin = stage.Element("Bin", {900, 500}, {150, 150});
        bin.SetTag("DeleteBin");
        brindle::GameObject& binLight = stage.Element("Light", {0, 0}, {150, 150}, &bin);
        DeleteBinBehaviour& behaviour = bin.AddComponent<DeleteBinBehaviour>();
        behaviour.BackgroundImage = bin.GetComponent<brindle::Image>();
        behaviour.LightImage = binLight.GetComponent<brindle::Image>();
        stage.Live(bin);
        // The local object hides the member of the same name, hence the explicit this.
        this->bin = &behaviour;
        subscriptions.Subscribe<UiDragStartedEvent>([this](const UiDragStartedEvent& e) {
            journal.push_back("drag " + e.DraggedObject->Name());
            return true;
        });
    }

    void area(const char* name, float x, float width) {
        brindle::GameObject& go = stage.Element(name, {x, 500}, {width, 300});
        go.SetTag("DragArea");
        // Alpha 0 keeps the area out of sight while its image still gives it a rectangle.
        go.GetComponent<brindle::Image>()->Tint = {1, 1, 1, 0};
        stage.Live(go);
    }
    DragSlotBehaviour& slot(const std::string& name, float x) {
        // The slot's own image is its hit area; what it shows are children.
        brindle::GameObject& go = stage.Element(name, {x, 500}, {120, 120});
        go.SetTag("DragSlot");
        brindle::GameObject& background = stage.Element("Background", {0, 0}, {120, 120}, &go);
        brindle::GameObject& plus = stage.Element("Plus", {0, 0}, {60, 60}, &go);
        brindle::GameObject& light = stage.Element("Light", {0, 0}, {130, 130}, &go);
        DragSlotBehaviour& behaviour = go.AddComponent<DragSlotBehaviour>();
        behaviour.BackgroundImage = background.GetComponent<brindle::Image>();
        behaviour.PlusImage = plus.GetComponent<brindle::Image>();
        behaviour.LightImage = light.GetComponent<brindle::Image>();
        stage.Live(go);
        behaviour.Open(true);
        slots[name] = &behaviour;
        return behaviour;
    }
    // Builds a card at the origin and then places it in the named slot, which must exist, since
    // at() throws for an unknown name. Placing the card adds the journal entry that most tests
    // clear before they drag.
    DragObjectBehaviour& card(const std::string& name, const std::string& slotName) {
        brindle::GameObject& go = stage.Element(name, {0, 0}, {110, 110});
        DragObjectBehaviour& drag = go.AddComponent<DragObjectBehaviour>();
        drag.Tag = "defender_key|" + name;
        auto& relay = go.AddComponent<brindle::PointerEventRelay>();
        relay.DownTargets = {go.GetRef()};
        // The relay finds its target by this text, so renaming the method means changing the
        // string as well.
        relay.DownMethods = {"DragObjectBehaviour.PointerDown"};
        relay.UpTargets = {go.GetRef()};
        relay.UpMethods = {"DragObjectBehaviour.PointerUp"};
        go.AddComponent<JournalCard>().journal = &journal;
        stage.Live(go);
        // Comes last, as placing the card calls Move and so needs the journal pointer set above.
        drag.MoveToSlot(*slots.at(slotName));
        return drag;
    }
    // Presses at from, moves to to in steps and waits until the card has glided there, then releases.
    void drag(brindle::Vector2 from, brindle::Vector2 to) {
        stage.Press(from.x, from.y);
        stage.Frame();
        // Quarter steps: from 200 to 400 the pointer stops at 250, 300, 350 and 400, so the first
        // step already passes the 20 unit tap limit.
        for (int i = 1; i <= 4; ++i) {
            stage.Move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            stage.Frame();
        }
        for (int i = 0; i < 30; ++i) stage.Frame();
        stage.Release(to.x, to.y);
        stage.Frame();
    }

    testing::UiScene stage;
    std::map<std::string, DragSlotBehaviour*> slots;
    DeleteBinBehaviour* bin = nullptr;
    std::vector<std::string> journal;
    // Built from the stage's events, so it must be declared after the stage. Being last it is
    // destroyed first, before the journal its handler writes to.
    SubscriptionHolder subscriptions{stage.events};
};

TEST_F(DragObjectBehaviourTest, APressWithin20UnitsIsATapAndBeyondADrag) {
    DragObjectBehaviour& first = card("Knight", "A");
    stage.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Knight>A"}));
    EXPECT_FLOAT_EQ(first.GetTransform().Position().x, 200);

    stage.Press(200, 500);
    stage.Frame();
    // 19 units from the press, still a tap, which publishes the card's Tag.
    stage.Move(219, 500);
    stage.Frame();
    stage.Release(219, 500);
    stage.Frame();
    EXPECT_EQ(stage.pressed, (std::vector<std::string>{"defender_key|Knight"}));
    EXPECT_FALSE(first.Dragging());

    stage.Press(200, 500);
    stage.Frame();
    // 21 units, one past the limit, so this press becomes a drag.
    stage.Move(221, 500);
    stage.Frame();
    EXPECT_TRUE(first.Dragging());
    EXPECT_TRUE(bin->Background()) << "the bin shows during a drag";
    EXPECT_TRUE(slots["A"]->Light()) << "the home slot is lit";
    stage.Release(221, 500);
    stage.Frame();
    EXPECT_EQ(stage.pressed.size(), 1u) << "a drag publishes no tap";
    // x = 221 still lies in slot A, which spans 140 to 260, and the return home is reported
    // through Move like any other placement.
    EXPECT_EQ(journal, (std::vector<std::string>{"Knight>A", "drag Knight", "Knight>A"}));
    EXPECT_FALSE(bin->Background());
}

TEST_F(DragObjectBehaviourTest, DroppedOnAnOccupiedSlotTheCardsSwap) {
    DragObjectBehaviour& knight = card("Knight", "A");
    DragObjectBehaviour& archer = card("Archer", "B");
    stage.Frame();
    journal.clear();
    drag({200, 500}, {400, 500});
    // The dragged card is placed first and the displaced one second. Home and Content are checked
    // for both, because card and slot each refer to the other and must agree.
    EXPECT_EQ(journal, (std::vector<std::string>{"drag Knight", "Knight>B", "Archer>A"}));
    EXPECT_EQ(knight.Home(), slots["B"]);
    EXPECT_EQ(archer.Home(), slots["A"]);
    EXPECT_EQ(slots["A"]->Content(), &archer);
    EXPECT_EQ(slots["B"]->Content(), &knight);
    for (int i = 0; i < 30; ++i) stage.Frame();
    EXPECT_NEAR(archer.GetTransform().Position().x, 200, 0.5f) << "the displaced card glides to the other slot";
}

TEST_F(DragObjectBehaviourTest, ClosedSlotsOtherAreasAndEmptySpaceSendTheCardHome) {
    DragObjectBehaviour& knight = card("Knight", "A");
    stage.Frame();
    // In turn: the closed slot in the card's own area, an open slot in the other area, and a point
    // below the areas and the bin.
    const brindle::Vector2 drops[] = {{600, 500}, {1200, 500}, {900, 850}};
    for (brindle::Vector2 drop : drops) {
        journal.clear();
        // Starts from the card's present position, so the press lands on it in each round.
        drag({knight.GetTransform().Position().x, 500}, drop);
        EXPECT_EQ(journal, (std::vector<std::string>{"drag Knight", "Knight>A"})) << drop.x << "," << drop.y;
        EXPECT_EQ(knight.Home(), slots["A"]);
        // Lets the card glide home before the next round picks it up.
        for (int i = 0; i < 30; ++i) stage.Frame();
    }
}

TEST_F(DragObjectBehaviourTest, TheBinRemovesTheCardAndItsSlotShowsItsBackground) {
    // A Ref rather than a plain reference, because the card is destroyed by the drop and the Ref
    // can then be tested for empty.
    brindle::Ref<DragObjectBehaviour> knight = &card("Knight", "B");
    stage.Frame();
    EXPECT_FALSE(slots["B"]->Background()) << "covered by its card";
    journal.clear();
    drag({400, 500}, {900, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"drag Knight", "Knight>bin"}));
    EXPECT_FALSE(knight);
    EXPECT_TRUE(slots["B"]->Background());
    EXPECT_FALSE(bin->Background());
    EXPECT_FALSE(bin->Light());
}

TEST_F(DragObjectBehaviourTest, WithoutExchangeEveryDropGoesHome) {
    DragObjectBehaviour& knight = card("Knight", "A");
    // Slot B is open, free and in the same area, so this flag alone sends the card back; the drag
    // itself still starts and is announced.
    knight.Exchange = false;
    stage.Frame();
    journal.clear();
    drag({200, 500}, {400, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"drag Knight", "Knight>A"}));
    EXPECT_FALSE(slots["B"]->Light());
}

TEST(DragSlotBehaviourTest, TheGlarePulsesOnRealTimeWhileTheGameIsStopped) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.Element("Slot", {100, 100}, {100, 100});
    brindle::GameObject& glare = stage.Element("Glare", {0, 0}, {100, 100}, &go);
    DragSlotBehaviour& slot = go.AddComponent<DragSlotBehaviour>();
    slot.GlareImage = glare.GetComponent<brindle::Image>();
    stage.Live(go);
    // With scaled time at a standstill a glare that used it would give four equal values.
    stage.scene.GetTime().SetTimeScale(0);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        stage.Frame(0.7853982f);  // a quarter of the pulse's period of pi seconds
        alphas.push_back(glare.GetComponent<brindle::Image>()->Tint.a);
    }
    // The four values fit (1 + sin 2t) / 2 at t = pi/4, pi/2, 3pi/4 and pi: 1, 0.5, 0, 0.5.
    EXPECT_NEAR(alphas[0], 1.0f, 1e-3f);
    EXPECT_NEAR(alphas[1], 0.5f, 1e-3f);
    EXPECT_NEAR(alphas[2], 0.0f, 1e-3f);
    EXPECT_NEAR(alphas[3], 0.5f, 1e-3f);
    EXPECT_TRUE(slot.Plus()) << "no plus image: reads as shown";
}

}  // namespace
}  // namespace brindlemark
