/*
 * Feeds pointer positions and button states into the fixture's event system frame by frame and
 * checks which objects react, and in what order. Recorder components append their callbacks to one
 * shared log, while buttons bump counters owned by the test. The tests go from plain clicks and
 * drags to what redirects or stops them: groups, masks, canvas order and scroll views. The last
 * ones cover selection, colour fades and toggle groups.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using Log = std::vector<std::string>;

/// Logs "<object>:<callback>" for every pointer callback it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // The pointer is borrowed and never freed here. Several recorders can share one log, which
    // then shows the order of callbacks across objects.
    explicit Recorder(Log* log) : log(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("initdrag"); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override {
        // The check looks at the last entry of the shared log, so a callback of any other recorder
        // also ends a run. In "A:drag", "B:enter", "A:drag" the second drag entry is kept because
        // B wrote in between.
        if (log->empty() || log->back() != GetName() + ":drag") Add("drag"); // one entry per run of drags
    }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

private:
    void Add(const char* what) { log->push_back(GetName() + ":" + what); }
    Log* log;
};

/// Only press callbacks (so it does not take drags).
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    explicit PressRecorder(Log* log) : log(log) {}
    void OnPointerDown(PointerEventData&) override { log->push_back(GetName() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(GetName() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(GetName() + ":click"); }

private:
    Log* log;
};

/// Only hover callbacks.
class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverRecorder(Log* log) : log(log) {}
    void OnPointerEnter(PointerEventData&) override { log->push_back(GetName() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(GetName() + ":exit"); }

private:
    Log* log;
};

class EventRoutingTest : public UiFixture {
protected:
    // The listener copies the pointer, not the count, and writes through it on every click. The
    // counter must therefore be non-null and stay alive for as long as the button can be clicked.
    Button* MakeButton(const std::string& name, RectTransform* parent, float x, float y, float w, float h,
                       int* clicks) {
        RectTransform* rt = MakeBox(name, parent, x, y, w, h);
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Press and release are two frames at the same position, so the pointer never travels and no
    // drag can start.
    void Click(Vector2 at) {
        PointerFrame(at, true);
        PointerFrame(at, false);
    }
    Log log;
};

TEST_F(EventRoutingTest, PressAndReleaseOnAButtonInvokesOnClick) {
    int clicks = 0;
    MakeButton("Play", nullptr, 100, 100, 200, 80, &clicks);
    Click(Vector2(150, 130));
    EXPECT_EQ(clicks, 1);
    // Released outside the button: no click.
    PointerFrame(Vector2(150, 130), true);
    PointerFrame(Vector2(150, 132), true);
    // The pointer leaves the button in the same frame in which it is released, so the release
    // position decides and the count stays at 1.
    PointerFrame(Vector2(600, 600), false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, ClickBubblesFromAChildWithoutHandlers) {
    int clicks = 0;
    Button* button = MakeButton("Play", nullptr, 100, 100, 200, 80, &clicks);
    // The icon covers 110 to 140 on both axes, so the click at (115, 115) lands on it first. It
    // has no click handler, and the button above it in the tree takes the click.
    MakeBox("Icon", dynamic_cast<RectTransform*>(button->transform()), 10, 10, 30, 30);
    Click(Vector2(115, 115));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, DragThatEndsElsewhereEndsAtItsOriginWithoutClick) {
    RectTransform* a = MakeBox("A", nullptr, 100, 100, 200, 100);
    RectTransform* b = MakeBox("B", nullptr, 500, 100, 100, 100);
    a->gameObject()->AddComponent<Recorder>(&log);
    b->gameObject()->AddComponent<Recorder>(&log);
    // A spans x 100 to 300 and B 500 to 600, so the path leaves A, crosses a gap and ends on B.
    DragFrames(Vector2(150, 150), Vector2(550, 150), 8);
    // A keeps getting drags after the pointer has left it; the exit from A and the enter on B
    // split them into three runs. On release the order is up on the pressed object, drop on the
    // one under the pointer, then enddrag on the origin. A gets no click because the release is
    // not on it.
    EXPECT_THAT(log, ElementsAre("A:enter", "A:down", "A:initdrag", "A:begindrag", "A:drag", "A:exit",
                                 "A:drag", "B:enter", "A:drag", "A:up", "B:drop", "A:enddrag"));
}

// The rows handle only hover, so press and drag go to their parent List. List logs no exit when
// the pointer goes from Row1 to the gap or on to Row2, because it still lies under the pointer.
TEST_F(EventRoutingTest, HoverEnterAndExitKeepComingDuringADrag) {
    RectTransform* list = MakeBox("List", nullptr, 0, 0, 1000, 800);
    list->gameObject()->AddComponent<Recorder>(&log);
    RectTransform* row1 = MakeBox("Row1", list, 0, 0, 1000, 100);
    RectTransform* row2 = MakeBox("Row2", list, 0, 200, 1000, 100);
    row1->gameObject()->AddComponent<HoverRecorder>(&log);
    row2->gameObject()->AddComponent<HoverRecorder>(&log);
    PointerFrame(Vector2(50, 50), true);
    PointerFrame(Vector2(50, 150), true);
    PointerFrame(Vector2(50, 250), true);
    PointerFrame(Vector2(50, 260), true);
    PointerFrame(Vector2(50, 260), false);
    // Enter runs from the child up to the parent, and hover changes come before the drag callbacks
    // of the same frame. The drags at y 250 and 260 merge into one entry. The release is still on
    // List, the object pressed, so it logs a click even after a drag, and no drop.
    EXPECT_THAT(log, ElementsAre("Row1:enter", "List:enter", "List:down", "List:initdrag", "Row1:exit",
                                 "List:begindrag", "List:drag", "Row2:enter", "List:drag", "List:up",
                                 "List:click", "List:enddrag"));
}

TEST_F(EventRoutingTest, MovementBelowTheDragThresholdStillClicks) {
    RectTransform* a = MakeBox("A", nullptr, 100, 100, 200, 200);
    a->gameObject()->AddComponent<Recorder>(&log);
    // The pointer travels 7 pixels in all, which is too little for begindrag. The initdrag entry
    // still appears because it comes with the press, before any movement.
    DragFrames(Vector2(150, 150), Vector2(157, 150), 3);
    EXPECT_THAT(log, ElementsAre("A:enter", "A:down", "A:initdrag", "A:up", "A:click"));
}

TEST_F(EventRoutingTest, GroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("Back", nullptr, 100, 100, 300, 300, &backClicks);
    // Front has the same rect as Back but is created later, so it is drawn on top and is hit
    // first.
    Button* front = MakeButton("Front", nullptr, 100, 100, 300, 300, &frontClicks);
    Click(Vector2(200, 200));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // Front stays visible and enabled but is no longer hit, so the second click reaches Back and
    // the front count stays at 1.
    group->SetBlocksRaycasts(false);
    Click(Vector2(200, 200));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventRoutingTest, NonInteractableGroupBlocksTheClickWithoutPassingIt) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("Back", nullptr, 100, 100, 300, 300, &backClicks);
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Button* front = MakeButton("Front", panel, 100, 100, 300, 300, &frontClicks);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Unlike a group that does not block raycasts, this one still catches the click. Neither
    // counter moves, and Front reports the Disabled state although its own flag was not touched.
    group->SetInteractable(false);
    Click(Vector2(200, 200));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(front->currentSelectionState(), Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    Step();
    Click(Vector2(200, 200));
    EXPECT_EQ(frontClicks, 1);
    // The button's own flag is enough to refuse the click, even though the group allows
    // interaction again.
    front->SetInteractable(false);
    Click(Vector2(200, 200));
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventRoutingTest, RaycastRespectsTargetFlagActiveStateMasksAndCanvasOrder) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("Back", nullptr, 0, 0, 400, 400, &backClicks);
    Button* front = MakeButton("Front", nullptr, 0, 0, 400, 400, &frontClicks);
    // Without its raycast target Front is skipped and the click falls through to Back. The flag is
    // set again before the next case so that each case tests one cause alone.
    front->targetGraphic()->SetRaycastTarget(false);
    Click(Vector2(50, 50));
    EXPECT_EQ(backClicks, 1);

    // An inactive object is not hit.
    front->targetGraphic()->SetRaycastTarget(true);
    front->gameObject()->SetActive(false);
    Click(Vector2(50, 50));
    EXPECT_EQ(backClicks, 2);
    front->gameObject()->SetActive(true);

    // A button masked away where the pointer is does not get it.
    RectTransform* viewport = MakeRect("Viewport", nullptr, {0, 0}, {0, 0}, {600, 0}, {100, 100}, {0, 0});
    // The viewport shows x 600 to 700, while the button inside it spans 600 to 900. The click at
    // 650 is inside both; the one at 850 is on the button but outside the mask, so only one click
    // counts.
    viewport->gameObject()->AddComponent<Mask>();
    int maskedClicks = 0;
    MakeButton("Masked", viewport, 0, 0, 300, 100, &maskedClicks);
    Click(Vector2(650, 50));
    Click(Vector2(850, 50));
    EXPECT_EQ(maskedClicks, 1);

    // A second canvas with a higher sorting order is in front of the first.
    GameObject* popupRoot = GameObject::Create("Popup");
    auto* popup = popupRoot->AddComponent<Canvas>();
    popup->SetSortingOrder(10);
    int popupClicks = 0;
    MakeButton("Ok", popup->rectTransform(), 0, 0, 100, 100, &popupClicks);
    Click(Vector2(50, 50));
    EXPECT_EQ(popupClicks, 1);
    // Front was not a raycast target or was inactive during the earlier clicks at this point, so
    // its count is still 0.
    EXPECT_EQ(frontClicks, 0);
    // With the popup behind the first canvas, the same point belongs to Front again and the popup
    // count stays at 1.
    popup->SetSortingOrder(-10);
    Click(Vector2(50, 50));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(EventRoutingTest, DraggingAButtonInsideAScrollViewCancelsItsClick) {
    RectTransform* view = MakeBox("Scroll", nullptr, 0, 0, 400, 400);
    // The content is 1000 high and hangs from the top edge of the 400 high view, so its lower 600
    // units are out of sight. The item at 800 to 900 from the content's bottom shows at 200 to 300
    // in the view, where the press at y 250 finds it.
    RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    int clicks = 0;
    Button* item = MakeButton("Item", content, 0, 800, 400, 100, &clicks);
    // A full Recorder here would take the drag itself and keep it from the ScrollRect, so only
    // press callbacks are recorded.
    item->gameObject()->AddComponent<PressRecorder>(&log);
    DragFrames(Vector2(100, 250), Vector2(100, 350), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(log, IsSupersetOf({"Item:down", "Item:up"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 0);
    // The pointer moves up by 100, and the bound of 50 leaves room for movement that does not
    // scroll.
    EXPECT_GT(content->anchoredPosition().y, 50);
}

TEST_F(EventRoutingTest, PointerOverAndSelection) {
    int clicks = 0;
    Button* button = MakeButton("Play", nullptr, 100, 100, 200, 80, &clicks);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
    PointerFrame(Vector2(150, 130), false);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::Current(), eventSystem);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    PointerFrame(Vector2(150, 130), true);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    PointerFrame(Vector2(150, 130), false);
    // The selection made by the click outlasts the release.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), button->gameObject());
    // Pressing empty space clears the selection.
    Click(Vector2(900, 700));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
    // Once a pointer is removed, asking for its data gives null rather than a stale record.
    eventSystem->RemovePointer(0);
    EXPECT_EQ(eventSystem->GetPointerData(0), nullptr);
}

TEST_F(EventRoutingTest, ColorTintFadesTheTargetGraphicToTheStateColour) {
    int clicks = 0;
    Button* button = MakeButton("Play", nullptr, 100, 100, 200, 80, &clicks);
    auto* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->rendererColor(), button->colors().normalColor);
    // The press goes straight to the event system, and the Steps that follow advance the fade in
    // known amounts.
    eventSystem->ProcessPointer(0, Vector2(150, 130), true);
    Step(3, 0.02f); // halfway through the 0.1 s fade (and a bit)
    EXPECT_NE(graphic->rendererColor(), button->colors().pressedColor);
    // Together with the first three steps this makes 0.16 s, past the end of the 0.1 s fade, so
    // the colour must match exactly.
    Step(5, 0.02f);
    EXPECT_EQ(graphic->rendererColor(), button->colors().pressedColor);
    button->SetInteractable(false);
    Step(10, 0.02f);
    EXPECT_EQ(graphic->rendererColor(), button->colors().disabledColor);
}

TEST_F(EventRoutingTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    Log changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = MakeBox("T" + std::to_string(i), nullptr, 100.0f + 150.0f * i, 100, 100, 100);
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The first toggle is switched on before it joins the group and before it has a listener,
        // so the change log starts empty with exactly one toggle on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is copied because it changes with the loop, while the log is shared by
        // reference and must outlive the clicks.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Click(Vector2(450, 150)); // the third
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The group switches the old toggle off before the new one reports that it is on.
    EXPECT_THAT(changes, ElementsAre("0-", "2+"));
    Click(Vector2(450, 150)); // switching the only one off is refused
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set, the click that was just refused goes through and may leave the group with no
    // toggle on.
    group->allowSwitchOff = true;
    Click(Vector2(450, 150));
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
} // namespace uitest
