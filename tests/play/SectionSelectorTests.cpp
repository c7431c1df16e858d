/*
 * Plays finger and UI actions frame by frame against a section selector and checks its state, the
 * section that takes paint and the change events it raises. An action is queued by Apply,
 * delivered at the start of the next Frame and judged once that frame has run. Configure has to
 * come before the actions, because it sets the press duration and deselection mode, loads both
 * sections and empties the event record. The tests share no scene, but the scripts inside
 * ScriptedFrames reuse one selector and therefore release the touch and the UI between runs.
 */
#include "PaintSceneFixture.h"

#include "game/play/SectionSelector.h"
#include "game/state/BrushConstants.h"

#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Vantorra::Game::SectionSelector;
using Vantorra::Game::ShoeSection;
using State = SectionSelector::SelectionState;

namespace {

// Sections A and B sit left and right of the centre; the gap between them (x = 0) hits nothing.
constexpr float AX = -2.0f;
// The boxes are 2 units wide, so A covers x from -3 to -1 and B from 1 to 3.
constexpr float BX = 2.0f;
constexpr float Gap = 0.0f;
// Like FrameTime this is exact in binary, so four frames sum to precisely this value and the
// fourth held frame reaches the limit without a rounding error deciding it.
constexpr float PressDuration = 0.25f; // four frames of FrameTime

// One action fills one frame. A touch stays down until Release, so Hold means no new pointer
// event, and the Busy actions change the UI selection while leaving the pointer as it was.
enum class Act { Hold, DownA, DownB, MoveA, MoveB, MoveGap, Release, BusyOn, BusyOff };

// One frame of a script: the action going in, and what must hold after that frame has run.
struct Row {
    Act act;
    State expected;
    /// 'A', 'B' or '-' (none): the section that takes paint after the frame.
    char painting;
};

// A named run of frames under one deselection mode; the name appears in the trace of a failing
// check.
struct Script {
    std::string name;
    Vantorra::Data::SectionDeselectionMode mode;
    std::vector<Row> rows;
};

class SectionSelectorTest : public painttest::PaintSceneFixture {
protected:
    void SetUp() override {
        PaintSceneFixture::SetUp();
        a = Section("A", AX);
        b = Section("B", BX);
        engine::GameObject* ui = engine::GameObject::Create("EventSystem");
        events = ui->AddComponent<engine::EventSystem>();
        busyTarget = engine::GameObject::Create("Button");
        selector = engine::GameObject::Create("Selector")->AddComponent<SectionSelector>();
        // The event is static and outlives this fixture, and the handler captures this. The token
        // is kept so that TearDown can remove the handler before the fixture is gone.
        token = SectionSelector::OnSectionSelectionChanged.Add(
            [this](State state, ShoeSection* section) { raised.push_back({state, section}); });
        Frame(); // Start runs
    }
    void TearDown() override {
        // Comes before the base teardown, so that nothing raised while the scene is taken down
        // reaches the recorder.
        SectionSelector::OnSectionSelectionChanged.Remove(token);
        PaintSceneFixture::TearDown();
    }

    // Puts the selector in a known starting state, and can be called repeatedly within a test.
    void Configure(Vantorra::Data::SectionDeselectionMode mode) {
        Vantorra::Data::BrushConstants options;
        options.selectionPressDuration = PressDuration;
        options.deselectionMode = mode;
        selector->SetBrushOptions(options);
        // As a freshly loaded shoe: no section takes paint until one is selected.
        a->ToggleComponents(false, false);
        b->ToggleComponents(false, false);
        selector->Load({a, b});
        // Comes last because Load itself raises an Unselected event, which would otherwise be
        // counted among the events of the test.
        raised.clear();
    }

    // Queues at most one pointer event and then runs exactly one frame, so a row of a script
    // equals 0.0625 s.
    void Apply(Act act) {
        switch (act) {
        case Act::Hold: break;
        case Act::DownA: Down(AX, 0.0f); break;
        case Act::DownB: Down(BX, 0.0f); break;
        case Act::MoveA: MoveTo(AX, 0.0f); break;
        case Act::MoveB: MoveTo(BX, 0.0f); break;
        case Act::MoveGap: MoveTo(Gap, 0.0f); break;
        case Act::Release: Up(); break;
        case Act::BusyOn: events->SetSelectedGameObject(busyTarget); break;
        case Act::BusyOff: events->SetSelectedGameObject(nullptr); break;
        }
        Frame();
    }

    // Reads the paintables themselves instead of asking the selector. Both taking paint at once
    // gives '!', which no row expects, so that state fails whichever section was meant.
    char Painting() const {
        const bool pa = TakesPaint(a);
        const bool pb = TakesPaint(b);
        if (pa && pb) return '!';
        return pa ? 'A' : pb ? 'B' : '-';
    }

    struct Raised {
        State state;
        ShoeSection* section;
    };

    ShoeSection* a = nullptr;
    ShoeSection* b = nullptr;
    engine::EventSystem* events = nullptr;
    engine::GameObject* busyTarget = nullptr;
    SectionSelector* selector = nullptr;
    std::vector<Raised> raised;
    engine::EventToken token = 0;
};

} // namespace

// The press frame counts as zero time held, so a selection comes on the fifth frame: the press and
// four holds of 0.0625 s make 0.25 s. An abort discards the time held, so section B needs its own
// full count after the move. Aborted is not final either: with the finger still down, moving back
// onto a section starts a new hold.
TEST_F(SectionSelectorTest, ScriptedFrames) {
    using Mode = Vantorra::Data::SectionDeselectionMode;
    const std::vector<Script> scripts = {
        {"hold to select, then release",
         Mode::OnRelease,
         {{Act::DownA, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          // Exactly the press duration held: "at least" selects.
          {Act::Hold, State::Selected, 'A'},
          {Act::Hold, State::Selected, 'A'},
          // Dragging off the section once it is selected keeps it.
          {Act::MoveB, State::Selected, 'A'},
          {Act::Release, State::Unselected, '-'}}},
        {"moving to another section aborts, the next frame holds the new one",
         Mode::OnRelease,
         {{Act::DownA, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::MoveB, State::Aborted, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selected, 'B'}}},
        {"nothing under the brush aborts",
         Mode::OnRelease,
         {{Act::DownA, State::Selecting, '-'},
          {Act::MoveGap, State::Aborted, '-'},
          {Act::Hold, State::Aborted, '-'},
          {Act::MoveA, State::Selecting, '-'}}},
        {"release while selecting selects nothing",
         Mode::OnRelease,
         {{Act::DownA, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Release, State::Unselected, '-'},
          {Act::Hold, State::Unselected, '-'}}},
        {"a selected UI element blocks the hold",
         Mode::OnRelease,
         {{Act::BusyOn, State::Unselected, '-'},
          {Act::DownA, State::Unselected, '-'},
          {Act::Hold, State::Unselected, '-'},
          {Act::BusyOff, State::Selecting, '-'},
          {Act::BusyOn, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::BusyOff, State::Selecting, '-'}}},
        {"tap-outside mode keeps the first selection",
         Mode::TapOutside,
         {{Act::DownA, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selecting, '-'},
          {Act::Hold, State::Selected, 'A'},
          {Act::Release, State::Selected, 'A'},
          {Act::DownB, State::Selected, 'A'},
          {Act::Hold, State::Selected, 'A'}}},
    };

    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        Configure(script.mode);
        // The frames depend on each other, so after a first failure the later rows of the same
        // script may fail as a consequence.
        for (std::size_t i = 0; i < script.rows.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            Apply(script.rows[i].act);
            EXPECT_EQ(selector->State(), script.rows[i].expected);
            EXPECT_EQ(Painting(), script.rows[i].painting);
        }
        // Leave the pointer up and the UI free for the next script.
        events->SetSelectedGameObject(nullptr);
        Up();
        Frame();
    }
}

// Follows one complete hold through the accessors and the events. PreselectedSection names the
// section during the hold, while CurrentSection stays null until the hold is complete.
TEST_F(SectionSelectorTest, HoldTimeAndCandidateFollowTheScript) {
    Configure(Vantorra::Data::SectionDeselectionMode::OnRelease);
    Apply(Act::DownA);
    EXPECT_EQ(selector->Candidate(), a);
    EXPECT_FLOAT_EQ(selector->ElapsedSelectionTime(), 0.0f);
    Apply(Act::Hold);
    Apply(Act::Hold);
    EXPECT_FLOAT_EQ(selector->ElapsedSelectionTime(), 2 * FrameTime);
    EXPECT_EQ(selector->PreselectedSection(), a);
    EXPECT_EQ(selector->CurrentSection(), nullptr);

    Apply(Act::Hold);
    Apply(Act::Hold);
    EXPECT_EQ(selector->CurrentSection(), a);

    // Five frames raised two events: frames that stay in Selecting add none, so listeners hear of
    // changes and not of every frame.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].state, State::Selecting);
    EXPECT_EQ(raised[0].section, a);
    EXPECT_EQ(raised.back().state, State::Selected);
    EXPECT_EQ(raised.back().section, a);

    Apply(Act::Release);
    EXPECT_EQ(raised.back().state, State::Unselected);
    // Deselecting passes null, so a listener has to check the section before using it.
    EXPECT_EQ(raised.back().section, nullptr);
    EXPECT_EQ(selector->CurrentSection(), nullptr);
}

TEST_F(SectionSelectorTest, ReleasingMidHoldWindsTheZoomBackOverTheTimeHeld) {
    Configure(Vantorra::Data::SectionDeselectionMode::OnRelease);
    Apply(Act::DownA);
    Apply(Act::Hold);
    Apply(Act::Hold); // two frames held
    Apply(Act::Release);
    EXPECT_FLOAT_EQ(selector->ElapsedSelectionTime(), 0.0f);
    // The hold time drops to zero at once, while the zoom is still on its way back; the two are
    // tracked separately.
    EXPECT_TRUE(selector->IsResettingZoom());
    // The wind-back takes as long as the hold lasted: the release frame's end and one more frame.
    Frame();
    EXPECT_FALSE(selector->IsResettingZoom());
}

// An unloaded selector ignores a press, and neither Unload nor the press raises an event here.
TEST_F(SectionSelectorTest, NothingRunsOutsidePaintingOrWhileDisabled) {
    Configure(Vantorra::Data::SectionDeselectionMode::OnRelease);
    selector->Unload();
    Apply(Act::DownA);
    EXPECT_EQ(selector->State(), State::Unselected);
    EXPECT_TRUE(raised.empty());

    selector->Load({a, b});
    selector->SetEnabled(false);
    Apply(Act::Hold);
    EXPECT_EQ(selector->State(), State::Unselected);
    selector->SetEnabled(true);
    // The finger has been down since the press made while unloaded. A touch that is already held
    // therefore starts a hold as soon as the selector is loaded and enabled, with no new press.
    Apply(Act::Hold);
    EXPECT_EQ(selector->State(), State::Selecting);
}

TEST_F(SectionSelectorTest, LoadForcesUnselectedAndPreselectDimsTheOthers) {
    Configure(Vantorra::Data::SectionDeselectionMode::TapOutside);
    // Selects directly, without a hold or a frame; the paintables have switched by the time the
    // call returns.
    selector->Select(a);
    EXPECT_EQ(Painting(), 'A');
    selector->Preselect(b);
    // A hold on another section stops painting everywhere.
    EXPECT_EQ(Painting(), '-');
    EXPECT_EQ(selector->PreselectedSection(), b);

    raised.clear();
    selector->Load({a, b});
    // Load raises Unselected exactly once, although one section was selected and another
    // preselected before it.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].state, State::Unselected);
    EXPECT_EQ(selector->AllSections().size(), 2u);
}
