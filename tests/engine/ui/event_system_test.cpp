/*
 * Drives the UI's pointer handling from raw input and checks who receives which event. The fixture
 * builds a canvas at 1920 x 1080, where one unit is one pixel, and places image boxes on it; send
 * feeds pointer phases to the event system, and names lists what lies under a point. Recorder
 * components write into one shared journal, so the order of events across objects can be compared.
 * Tests give y upwards and the helpers turn it into the downward y of the input. ScrollViewTest
 * adds a scrolling list with a button in it, to check how a drag takes over a press.
 */
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/pointer_event_relay.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// Writes every pointer event it receives into a shared journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and used unchecked by note, so it has to be set before the first event; the
    // fixture's record does this.
    std::vector<std::string>* journal = nullptr;
    bool destroyOnDown = false;
    void note(const char* what) { journal->push_back(GetGameObject().Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override {
        note("down");
        if (destroyOnDown) GetGameObject().Destroy();
    }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }
    void OnBeginDrag(PointerEventData&) override { note("begin"); }
    void OnDrag(PointerEventData&) override { note("drag"); }
    void OnEndDrag(PointerEventData&) override { note("end"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() : ui(scene) {
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        ui.SetScreenSize(1920, 1080);
    }
    // An image at a canvas position (pixels from the lower-left) and size.
    GameObject& box(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
        GameObject& go = scene.CreateGameObject(name, parent ? parent : &canvas->GetGameObject());
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.SizeDelta = size;
        // Below a parent the anchors keep their defaults and center is an offset from the parent's
        // middle; on the canvas they go to its lower-left corner, so center is a pixel position.
        if (parent) {
            rect.SetAnchoredPosition(center);
        } else {
            rect.AnchorMin = rect.AnchorMax = {0, 0};
            rect.SetAnchoredPosition(center);
        }
        go.AddComponent<Image>();
        return go;
    }
    Recorder& record(GameObject& go) {
        Recorder& r = go.AddComponent<Recorder>();
        r.journal = &journal;
        return r;
    }
    // Pointer input in output pixels, y downwards.
    void send(PointerInput::Phase phase, float x, float yUp) { ui.Events().Process({phase, 0, x, 1080 - yUp}); }
    void tap(float x, float yUp) {
        // Both at the same point, so a tap has no movement that could turn it into a drag.
        send(PointerInput::Phase::Down, x, yUp);
        send(PointerInput::Phase::Up, x, yUp);
    }
    std::vector<std::string> names(Vector2 pointUp) {
        std::vector<std::string> out;
        for (const UiRaycastHit& hit : ui.RaycastAll({pointUp.x, 1080 - pointUp.y})) out.push_back(hit.Object->Name());
        return out;
    }

    Scene scene;
    UiSystem ui;
    Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, HitsComeTopmostFirst) {
    GameObject& back = box("Back", {500, 500}, {400, 400});
    box("Child", {0, 0}, {100, 100}, &back);
    box("Front", {610, 500}, {200, 200});
    GameObject& ghost = box("Ghost", {500, 500}, {50, 50});
    // Ghost and Faded both lie over Back and Child at (500, 500) and must be missing from the
    // hits, one by its own flag and the other by its group.
    ghost.GetComponent<Image>()->RaycastTarget = false;
    GameObject& faded = box("Faded", {500, 500}, {60, 60});
    faded.AddComponent<CanvasGroup>().BlocksRaycasts = false;

    GameObject& overlay = scene.CreateGameObject("Overlay");
    Canvas& top = overlay.AddComponent<Canvas>();
    top.SortingOrder = 5;
    GameObject& popup = scene.CreateGameObject("Popup", &overlay);
    popup.AddComponent<RectTransform>().SizeDelta = {10, 10};
    popup.AddComponent<Image>();
    popup.GetComponent<RectTransform>()->AnchorMin = popup.GetComponent<RectTransform>()->AnchorMax = {0, 0};
    popup.GetComponent<RectTransform>()->SetAnchoredPosition({520, 500});

    struct Case {
        Vector2 point;
        std::vector<std::string> hits;
    };
    // Back spans 300 to 700 both ways, Child 450 to 550, Front 510 to 710 across and Popup just
    // 515 to 525. So (690, 500) is inside Front and Back but right of Child and Popup.
    const Case cases[] = {
        {{500, 500}, {"Child", "Back"}},
        {{520, 500}, {"Popup", "Front", "Child", "Back"}},
        {{690, 500}, {"Front", "Back"}},
        {{350, 350}, {"Back"}},
        {{100, 100}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.point), c.hits) << c.point.x << "," << c.point.y;
    EXPECT_TRUE(ui.Events().IsPointerOverUi(500, 1080 - 500));
    EXPECT_FALSE(ui.Events().IsPointerOverUi(100, 1080 - 100));

    back.GetComponent<RectTransform>()->GetGameObject().SetTag("DragSlot");
    // Back is the lowest of four hits at this point, yet the tagged search finds it: objects in
    // front do not hide it.
    const auto tagged = ui.Events().RaycastTagged(520, 1080 - 500, "DragSlot");
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0].Object.Get(), &back);
}

TEST_F(EventSystemTest, ComponentsAddedOrRemovedLaterTakePartAtOnce) {
    GameObject& back = box("Back", {500, 500}, {200, 200});
    GameObject& front = scene.CreateGameObject("Front", &canvas->GetGameObject());
    RectTransform& rect = front.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = {0, 0};
    rect.SetAnchoredPosition({500, 500});
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Back"}));
    front.AddComponent<Image>();
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Front", "Back"}));
    CanvasGroup& group = back.AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    // This point is inside Back, which reaches from 400 to 600, and outside Front, so blocking
    // Back leaves the list empty.
    EXPECT_EQ(names({550, 560}), (std::vector<std::string>{}));
    // The group stops counting as soon as Destroy is called; the check comes before the tick and
    // again after it.
    group.Destroy();
    EXPECT_EQ(names({550, 560}), (std::vector<std::string>{"Back"}));
    scene.Tick(0.016f);
    EXPECT_EQ(names({550, 560}), (std::vector<std::string>{"Back"}));
}

TEST_F(EventSystemTest, MasksClipHitsOfTheirChildren) {
    GameObject& view = box("View", {500, 500}, {100, 100});
    view.AddComponent<Mask>();
    box("Inside", {0, 0}, {300, 40}, &view);
    // Inside runs from 350 to 650 across but its mask ends at 550: at 540 both are hit, at 600
    // neither, though Inside reaches there.
    EXPECT_EQ(names({540, 500}), (std::vector<std::string>{"Inside", "View"}));
    EXPECT_TRUE(names({600, 500}).empty());
}

TEST_F(EventSystemTest, PressClickAndDragGoToTheirReceivers) {
    GameObject& panel = box("Panel", {500, 500}, {400, 400});
    record(panel);
    GameObject& label = box("Label", {0, 0}, {100, 100}, &panel);  // no handlers: events go up to the panel
    (void)label;
    GameObject& other = box("Other", {900, 500}, {100, 100});
    record(other);

    tap(500, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));

    // Released over another element: the way there is a drag, and there is no click.
    journal.clear();
    // No Move is sent: the Up is 400 pixels away, so it produces the begin and the drag itself,
    // before the up.
    send(PointerInput::Phase::Down, 500, 500);
    send(PointerInput::Phase::Up, 900, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"}));

    // 9 pixels is still a press; 10 begins the drag on the same object, which keeps its click.
    journal.clear();
    send(PointerInput::Phase::Down, 500, 500);
    send(PointerInput::Phase::Move, 509, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:down"}));
    send(PointerInput::Phase::Move, 510, 500);
    // The release is another 10 pixels on, which gives the second drag. It is still over Panel, so
    // the click comes, between up and end.
    send(PointerInput::Phase::Up, 520, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag", "Panel:drag", "Panel:up",
                                                 "Panel:click", "Panel:end"}));
}

TEST_F(EventSystemTest, AReceiverDestroyedByItsPressGetsNothingMore) {
    GameObject& card = box("Card", {500, 500}, {100, 100});
    record(card).destroyOnDown = true;
    tap(500, 500);
    // The card is destroyed but the scene has not ticked yet; a new press must pass it by already.
    send(PointerInput::Phase::Down, 500, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Card:down"}));
    scene.Tick(0.016f);
    send(PointerInput::Phase::Up, 500, 500);
    EXPECT_EQ(journal, (std::vector<std::string>{"Card:down"}));
}

class Flag : public Component {
public:
    std::vector<std::string> touches;
    void HandleTouch(const std::string& argument) { touches.push_back(argument); }
};

TEST_F(EventSystemTest, TemplateBoundCallsReachTheirMethods) {
    UiMethodRegistry methods;
    methods.Register<Flag>("Flag", "HandleTouch", [](Flag& f, const std::string& a) { f.HandleTouch(a); });
    GameObject& go = box("Tab", {500, 500}, {200, 80});
    Flag& flag = go.AddComponent<Flag>();
    GameObject& stranger = scene.CreateGameObject("Stranger");
    Button& button = go.AddComponent<Button>();
    button.SetMethods(&methods);
    // The three lists are matched by index. Entry 0 reaches flag with the argument 2, entry 1 has
    // no Flag on its target, and entry 2 names a method that was not registered. The last two log
    // a warning, and the failure of one does not stop the next.
    button.ClickTargets = {Ref<GameObject>(&go), Ref<GameObject>(&stranger), Ref<GameObject>(&go)};
    button.ClickMethods = {"Flag.HandleTouch", "Flag.HandleTouch", "Flag.Missing"};
    button.ClickArguments = {"2"};
    // The warnings are expected, so they are kept off the console; the capture still gets them.
    // The switch is not tied to this test's objects, so it is turned on again at the end.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    tap(500, 500);
    EXPECT_EQ(flag.touches, (std::vector<std::string>{"2"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Stranger' has no such component"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Flag.Missing'"));
    Log::SetConsoleEnabled(true);
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    GameObject& go = box("Buy", {500, 500}, {200, 80});
    Button& button = go.AddComponent<Button>();
    std::vector<int> clicks;
    const int id = 7;
    button.OnClick.AddListener([&clicks, id] { clicks.push_back(id); });

    tap(500, 500);
    EXPECT_EQ(clicks, (std::vector<int>{7}));

    send(PointerInput::Phase::Down, 500, 500);
    EXPECT_TRUE(button.IsPressed());
    scene.Tick(0.016f);
    EXPECT_EQ(go.GetComponent<Image>()->StateTint, button.PressedColor);
    send(PointerInput::Phase::Up, 500, 500);

    button.Interactable = false;
    tap(500, 500);
    go.AddComponent<CanvasGroup>();
    button.Interactable = true;
    // The button itself is interactable again, so it is the group that blocks the next tap.
    go.GetComponent<CanvasGroup>()->Interactable = false;
    tap(500, 500);
    scene.Tick(0.016f);
    EXPECT_EQ(go.GetComponent<Image>()->StateTint, button.DisabledColor);
    EXPECT_EQ(clicks, (std::vector<int>{7, 7}));
}

class ScrollViewTest : public EventSystemTest {
protected:
    ScrollViewTest() {
        // The viewport covers x 400 to 600 and y 350 to 650; the content is 900 tall, which leaves
        // 600 to scroll.
        view = &box("View", {500, 500}, {200, 300});
        view->AddComponent<Mask>();
        scroll = &view->AddComponent<ScrollRect>();
        GameObject& contentObject = scene.CreateGameObject("Content", view);
        content = &contentObject.AddComponent<RectTransform>();
        // Pinned by its top-left corner, the content has y = 0 when the list is at the top, and y
        // grows as it scrolls down.
        content->AnchorMin = content->AnchorMax = content->Pivot = {0, 1};
        content->SizeDelta = {200, 900};
        content->SetAnchoredPosition({0, 0});
        scroll->Content = content;
        GameObject& item = box("Item", {0, 0}, {200, 100}, &contentObject);
        // box leaves the item centred in its parent, so it is moved to the top edge; with its
        // centre 50 below that, its 100 units fill the first stretch of the list.
        item.GetComponent<RectTransform>()->AnchorMin = item.GetComponent<RectTransform>()->AnchorMax = {0.5f, 1};
        item.GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
        itemButton = &item.AddComponent<Button>();
        itemButton->OnClick.AddListener([this] { ++clicks; });
        ui.UpdateLayout();
    }
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* itemButton = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingTheListTakesThePressFromItsButton) {
    // The item covers the top 100 units of the viewport (y 550..650).
    send(PointerInput::Phase::Down, 500, 600);
    // 100 pixels is far past the drag threshold, so the list takes the press over and the button
    // is released without a click.
    send(PointerInput::Phase::Move, 500, 700);
    send(PointerInput::Phase::Up, 500, 750);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(itemButton->IsPressed());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 150.0f / 600.0f, 1e-5);

    // Dragging past the end stops at the bottom of the content.
    send(PointerInput::Phase::Down, 500, 500);
    // Asks for 1000 more on top of the 150, and the content is held at 900 - 300 = 600.
    send(PointerInput::Phase::Move, 500, 1500);
    send(PointerInput::Phase::Up, 500, 1500);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

    // The wheel moves the content back up; the top is the limit.
    ui.Events().Scroll(500, 1080 - 500, {0, 20});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    // The item is at y 600 again, and an earlier drag must not keep the button from being clicked.
    tap(500, 600);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ADragOnARelayedItemScrollsTheListUnlessTheRelayListensToDrags) {
    // With the button gone, the relay takes its place as the item's receiver; itemButton is not to
    // be used from here on.
    itemButton->Destroy();
    GameObject& item = *scene.Find("Item");
    PointerEventRelay& relay = item.AddComponent<PointerEventRelay>();
    std::vector<std::string> heard;
    relay.On(PointerEventRelay::EventKind::Down).AddListener([&](PointerEventData&) { heard.push_back("down"); });
    relay.On(PointerEventRelay::EventKind::Up).AddListener([&](PointerEventData&) { heard.push_back("up"); });
    relay.On(PointerEventRelay::EventKind::Click).AddListener([&](PointerEventData&) { heard.push_back("click"); });
    scene.FlushDestroyed();

    send(PointerInput::Phase::Down, 500, 600);
    send(PointerInput::Phase::Move, 500, 700);
    send(PointerInput::Phase::Up, 500, 700);
    // The relay has no drag listener yet, so the drag goes past it up to the list: 700 - 600 =
    // 100.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));  // the list took the press: no click

    // A card that is dragged itself keeps its drags.
    int drags = 0;
    // Adding this listener is what makes the relay keep drags, so a drag on the item now leaves
    // the list at 0.
    relay.On(PointerEventRelay::EventKind::Drag).AddListener([&](PointerEventData&) { ++drags; });
    scroll->SetNormalizedPosition({0, 1});  // back to the top: the item at y 550..650 again
    send(PointerInput::Phase::Down, 500, 600);
    send(PointerInput::Phase::Move, 500, 640);
    send(PointerInput::Phase::Up, 500, 640);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_GT(drags, 0);
}

TEST_F(ScrollViewTest, SwitchedContentStartsAtTheTopAndTheScrollbarFollows) {
    GameObject& bar = box("Bar", {650, 500}, {20, 300});
    GameObject& handle = scene.CreateGameObject("Handle", &bar);
    RectTransform& handleRect = handle.AddComponent<RectTransform>();
    // With no size of its own the handle is exactly as large as its anchors span, and the scroll
    // position sets those.
    handleRect.SizeDelta = {0, 0};
    scroll->VerticalScrollbar = &bar;
    scroll->VerticalScrollbarHandle = &handleRect;
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(handleRect.AnchorMin.y, 0, 1e-6);
    // At the bottom the handle starts at 0 and covers the visible share of the content, 300 of
    // 900.
    EXPECT_FLOAT_EQ(handleRect.AnchorMax.y, 300.0f / 900.0f);
    EXPECT_TRUE(bar.ActiveSelf());

    GameObject& shortObject = scene.CreateGameObject("Short", view);
    RectTransform& shortContent = shortObject.AddComponent<RectTransform>();
    shortContent.AnchorMin = shortContent.AnchorMax = shortContent.Pivot = {0, 1};
    shortContent.SizeDelta = {200, 100};
    // The offset of -80 has to be gone after the switch. At 100 tall this content is shorter than
    // the 300 of the viewport, so there is nothing to scroll and the bar is hidden.
    shortContent.SetAnchoredPosition({0, -80});
    scroll->SetContent(&shortContent);
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(shortContent.AnchoredPosition().y, 0);
    EXPECT_FALSE(bar.ActiveSelf());
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsTrack) {
    GameObject& go = box("Volume", {500, 500}, {400, 40});
    Slider& slider = go.AddComponent<Slider>();
    GameObject& fillObject = scene.CreateGameObject("Fill", &go);
    RectTransform& fill = fillObject.AddComponent<RectTransform>();
    slider.FillRect = &fill;
    std::vector<float> reported;
    slider.OnValueChanged.AddListener([&](float v) { reported.push_back(v); });
    slider.SetRange(0, 10);
    slider.WholeNumbers = true;

    // The track runs from x = 300 to 700: 100 of 400 pixels on a range of 10 is 2.5 before
    // rounding.
    send(PointerInput::Phase::Down, 300 + 100, 500);
    EXPECT_FLOAT_EQ(slider.Value(), 2);  // 2.5 rounds to the even neighbour
    send(PointerInput::Phase::Move, 300 + 400, 500);
    send(PointerInput::Phase::Up, 300 + 400, 500);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 1);
    // The Up repeats the value of the Move and is not reported again.
    EXPECT_EQ(reported, (std::vector<float>{2, 10}));
    // Limited to 10, which is already the value, so the listener hears nothing.
    slider.SetValue(30);
    EXPECT_EQ(reported.size(), 2u);
    slider.SetValue(4);
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 0.4f);

    // A bound call receives the new value.
    UiMethodRegistry methods;
    methods.Register<Flag>("Flag", "HandleTouch", [](Flag& f, const std::string& a) { f.HandleTouch(a); });
    Flag& settings = go.AddComponent<Flag>();
    slider.SetMethods(&methods);
    slider.ChangeTargets = {Ref<GameObject>(&go)};
    slider.ChangeMethods = {"Flag.HandleTouch"};
    // Needed for 2.5 to stay as it is; the bound method gets it as text.
    slider.WholeNumbers = false;
    slider.SetValue(2.5f);
    EXPECT_EQ(settings.touches, (std::vector<std::string>{"2.5"}));
}

}  // namespace
}  // namespace brindle
