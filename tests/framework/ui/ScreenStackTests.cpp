/*
 * Checks the order in which stacked screens are entered, covered, uncovered and closed, and how
 * tabs and the back key depend on screen state. Recording views write each callback to a shared
 * journal before passing it on to the real view, and the tests compare that journal with the
 * expected lines after each action. Closing and animated opening finish only as frames run, so
 * steps between actions are part of what is tested.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/InputSystem.h"
#include "framework/UI/ScreenManager.h"
#include "framework/UI/TabController.h"
#include "framework/UI/UIView.h"
#include "framework/Utils/AndroidBackButtonHelper.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

using namespace engine;
using namespace Kestrion::UI;

namespace {

// Shared by all recording views so that the order of calls across different views is kept. It
// outlives a test, which is why SetUp clears it.
std::vector<std::string> journal;

// Each override logs first and then calls the base, so the view still changes state as usual and
// anything the base call triggers is logged after its cause.
class RecordingView : public UIScreen<> {
public:
    void Enter() override {
        journal.push_back("Enter " + Name());
        UIView::Enter();
    }
    void Exit() override {
        journal.push_back("Exit " + Name());
        UIView::Exit();
    }
    void Refocus(IViewState* from) override {
        journal.push_back("Refocus " + Name());
        UIView::Refocus(from);
    }
    void Defocus(IViewState* to) override {
        journal.push_back("Defocus " + Name());
        UIView::Defocus(to);
    }
};

// Three plain views without an animator sit under the manager's object; tests that need an opening
// animation add their own.
class ScreenStackTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal.clear();
        GameObject* root = GameObject::Create("Screens");
        manager = root->AddComponent<ScreenManager>();
        for (const char* name : {"A", "B", "C"})
            views.push_back(GameObject::Create(name, root->transform())->AddComponent<RecordingView>());
    }
    /// A view whose object carries the screen animator (added first, as a prefab would have it).
    RecordingView* AnimatedView(const char* name) {
        GameObject* go = GameObject::Create(name, manager->transform());
        go->AddComponent<Animator>()->SetController(AnimatorController::Load("Screen"));
        return go->AddComponent<RecordingView>();
    }
    // Emptying the journal along with the copy lets each row compare only the lines its own action
    // produced.
    std::vector<std::string> Take() {
        auto copy = journal;
        journal.clear();
        return copy;
    }
    ScreenManager* manager = nullptr;
    std::vector<RecordingView*> views;
};

using Lines = std::vector<std::string>;

// The rows form one continuous scenario: each starts from the stack the row before it left, so
// reordering or removing a row changes the later expectations. Going to a view ends with that view
// alone on the stack. The bottom view is kept and merely refocused, while one in the middle is
// closed with all the others and entered afresh. In the last row, closing the covered B takes C
// off the top, and B remains as the only view.
TEST_F(ScreenStackTest, PushPopAndGoToFollowTheStackRules) {
    RecordingView *a = views[0], *b = views[1], *c = views[2];
    struct Row {
        const char* what;
        std::function<void()> act;
        Lines expected;
        std::size_t depth;
    };
    const std::vector<Row> steps = {
        {"push on empty: no defocus", [&] { manager->PushView(a); }, {"Enter A"}, 1},
        {"push B", [&] { manager->PushView(b); }, {"Defocus A", "Enter B"}, 2},
        {"push A again: nothing", [&] { manager->PushView(a); }, {}, 2},
        {"push C", [&] { manager->PushView(c); }, {"Defocus B", "Enter C"}, 3},
        {"go to the bottom", [&] { manager->GoToView(a); }, {"Exit C", "Refocus B", "Exit B", "Refocus A"}, 1},
        {"pop the last: nothing", [&] { manager->PopView(); }, {}, 1},
        {"go to the only view: nothing", [&] { manager->GoToView(a); }, {}, 1},
        {"push B, C", [&] { manager->PushView(b); manager->PushView(c); }, {"Defocus A", "Enter B", "Defocus B", "Enter C"}, 3},
        {"go to the middle", [&] { manager->GoToView(b); },
         {"Exit C", "Refocus B", "Exit B", "Refocus A", "Exit A", "Enter B"}, 1},
        {"push C then close the covered B", [&] { manager->PushView(c); b->CloseSelf(); },
         {"Defocus B", "Enter C", "Exit C", "Refocus B"}, 1},
    };
    for (const Row& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.expected) << step.what;
        EXPECT_EQ(manager->Depth(), step.depth) << step.what;
        // Lets a frame finish so that views closed by this row are settled before the next row,
        // and before the active flags are read at the end.
        Step();
    }
    EXPECT_EQ(manager->CurrentView(), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf()) << "a closed view is deactivated";
}

TEST_F(ScreenStackTest, DestroyedViewOnTheStackIsSkippedAndEmptyStackIsSafe) {
    // Nothing has been pushed yet, so this must simply return.
    manager->PopView();
    manager->PushView(views[0]);
    manager->PushView(views[1]);
    Object::Destroy(views[1]->gameObject());
    // The destruction takes effect as the frame runs; after it the stack must pass over the dead
    // entry. The pop that follows changes nothing, because the last view is never popped.
    Step();
    EXPECT_EQ(manager->CurrentView(), views[0]);
    manager->PopView();
    EXPECT_EQ(manager->Depth(), 1u);
}

TEST_F(ScreenStackTest, ViewIsOpenOnlyAfterItsOpeningStateAndClosingKeepsFocusTrue) {
    auto controller = AnimatorController::Load("Screen");
    // The timing checks below depend on this controller's Opening state, so the test stops here if
    // it cannot be loaded.
    ASSERT_TRUE(controller);
    RecordingView* a = AnimatedView("Animated");
    RecordingView* b = views[1];
    manager->PushView(a);
    EXPECT_EQ(a->State(), AnimState::Opening);
    Step(1, 0.05f);
    EXPECT_EQ(a->State(), AnimState::Opening) << "still in the 0.25 s Opening state";
    // Together with the 0.05 s already run this is well past the 0.25 s Opening state.
    StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(a->State(), AnimState::Open);

    manager->PushView(b);
    Step();
    EXPECT_EQ(b->State(), AnimState::Open) << "no animator: open at the first end of frame";
    manager->PopView();
    EXPECT_EQ(b->State(), AnimState::Closing);
    Step();
    EXPECT_EQ(b->State(), AnimState::Closed);

    auto* animator = a->gameObject()->GetComponent<Animator>();
    // B was popped earlier, so it is not on the stack, and A is closed to make room for it.
    // Closing clears only the open flag of the animator; the focus flag that A regained when B was
    // popped stays set.
    manager->GoToView(b); // replaces the stack: A closes
    EXPECT_FALSE(animator->GetBool(UIView::OPEN_PARAM_NAME));
    EXPECT_TRUE(animator->GetBool(UIView::FOCUS_PARAM));
}

TEST_F(ScreenStackTest, TabsHonourCanInteractAndBackKeyWaitsForOpen) {
    GameObject* strip = GameObject::Create("Tabs");
    // The strip stays inactive while it is put together, so the tabs and the first active tab are
    // in place before activation starts the controller.
    strip->SetActive(false);
    auto* controller = strip->AddComponent<TabController>();
    auto* first = GameObject::Create("T1", strip->transform())->AddComponent<TabItem>();
    auto* second = GameObject::Create("T2", strip->transform())->AddComponent<TabItem>();
    controller->firstActiveTab = first;
    int selections = 0;
    // Counts only selections that come through the controller, so a tap that is turned away leaves
    // the count alone.
    class Counting : public TabItem {
    public:
        int* counter = nullptr;
        void SetTab(bool fromController) override {
            if (fromController && counter) ++*counter;
            TabItem::SetTab(fromController);
        }
    };
    auto* third = GameObject::Create("T3", strip->transform())->AddComponent<Counting>();
    third->counter = &selections;
    strip->SetActive(true);
    EXPECT_EQ(first->Controller(), controller);
    controller->CanInteract = false;
    third->OnPressTab();
    EXPECT_EQ(selections, 0) << "a tap is ignored while CanInteract is off";
    controller->SetTab(third, true);
    EXPECT_EQ(selections, 1) << "a forced SetTab still selects";
    controller->CanInteract = true;
    third->OnPressTab();
    // The third tab was already selected; pressing it again still goes through the controller and
    // counts once more.
    EXPECT_EQ(selections, 2);
    (void)second;

    InputSystem input;
    input.MakeCurrent();
    RecordingView* view = AnimatedView("WithBack");
    auto* back = view->gameObject()->AddComponent<Kestrion::Utils::AndroidBackButtonUIView>();
    int presses = 0;
    back->onBackPressed.Add([&] { ++presses; });
    manager->PushView(view);
    Step();
    input.BeginFrame();
    input.InjectKey(KeyCode::Escape, true);
    Step();
    EXPECT_EQ(presses, 0) << "ignored while the view is opening";
    input.BeginFrame();
    StepSeconds(0.5f);
    // The view has now had time to open, but the key is still held from the first press. It is
    // released in one input frame and pressed in the next so that a new press is seen.
    input.BeginFrame();
    input.InjectKey(KeyCode::Escape, false);
    input.BeginFrame();
    input.InjectKey(KeyCode::Escape, true);
    Step();
    EXPECT_EQ(presses, 1);
}

} // namespace
