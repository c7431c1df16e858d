#include "PaintSceneFixture.h"

#include "game/play/LevelManager.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/XYBounds.h"

#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <vector>

using Vantorra::Game::SectionSelector;
using Vantorra::Game::SelfCenteredBrush;

namespace {

// The "shoe" is one section whose front face lies at z = 1; the brush hovers at 1 + tipOffset.
constexpr float SurfaceZ = 1.0f;

class BrushMovementTest : public painttest::PaintSceneFixture {
protected:
    void SetUp() override {
        PaintSceneFixture::SetUp();
        // The finger's world point lies 10 units in front of the camera: put that plane at the
        // brush's hover height so finger-to-brush distances are plain screen-plane distances.
        camera->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, SurfaceZ + 0.2f - 10.0f));
        shoe = Section("Shoe", 0.0f);
        shoe->transform()->SetLocalScale(engine::Vector3(5.0f, 3.0f, 1.0f)); // x -5..5, y -3..3
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* go = engine::GameObject::Create("Brush");
        go->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, SurfaceZ + 0.2f));
        brush = go->AddComponent<SelfCenteredBrush>();
        brush->moveDamping = 0.0f;
    }
    void TearDown() override {
        brush = nullptr;
        PaintSceneFixture::TearDown();
    }

    /// Loads the brush and lets it settle (Start, the scale-in).
    void Load() {
        Frame();
        brush->LoadBrush();
        Frame();
    }
    /// Puts the finger down at (x, y) and hands the brush over, as the painting input does.
    void Grab(float x, float y) {
        Down(x, y);
        Frame();
        brush->ToggleControl(true);
    }
    engine::Vector3 BrushPosition() const { return brush->transform()->position(); }

    Vantorra::Game::ShoeSection* shoe = nullptr;
    SelfCenteredBrush* brush = nullptr;
};

} // namespace

TEST_F(BrushMovementTest, MovesByTheRelativeDragTimesTheMultiplier) {
    Load();
    ASSERT_FLOAT_EQ(brush->DeltaMultiplier(), 1.3f);
    Grab(0.5f, 0.5f); // 0.5 units from the brush: no teleport
    EXPECT_NEAR(BrushPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(BrushPosition().y, 0.0f, 1e-4f);

    struct Drag {
        float toX, toY;
        float expectX, expectY;
    };
    // Each drag moves the brush by (finger delta) x 1.3 from where it is, not to the finger.
    const std::vector<Drag> drags = {
        {1.5f, 0.5f, 1.3f, 0.0f},
        {1.5f, -0.5f, 1.3f, -1.3f},
        {0.5f, 0.5f, 0.0f, 0.0f},
    };
    for (const Drag& drag : drags) {
        MoveTo(drag.toX, drag.toY);
        Frame();
        EXPECT_NEAR(BrushPosition().x, drag.expectX, 1e-4f);
        EXPECT_NEAR(BrushPosition().y, drag.expectY, 1e-4f);
        EXPECT_NEAR(BrushPosition().z, SurfaceZ + brush->tipOffset, 1e-4f);
    }
}

TEST_F(BrushMovementTest, FirstFrameOfATouchTeleportsOnlyWhenFarAndOverTheShoe) {
    struct Case {
        const char* name;
        float fingerX, fingerY;
        bool canTeleport;
        float expectX, expectY;
    };
    const std::vector<Case> cases = {
        {"far, over the shoe", 3.0f, 2.0f, true, 3.0f, 2.0f},
        {"far, teleport off", 3.0f, 2.0f, false, 0.0f, 0.0f},
        {"near the brush", 0.8f, 0.0f, true, 0.0f, 0.0f},
        {"far, off the shoe", 0.0f, 4.5f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        brush->SetCanTeleport(c.canTeleport);
        Grab(c.fingerX, c.fingerY);
        Frame();
        EXPECT_NEAR(BrushPosition().x, c.expectX, 1e-4f);
        EXPECT_NEAR(BrushPosition().y, c.expectY, 1e-4f);
        brush->ToggleControl(false);
        Up();
        Frame();
    }
}

TEST_F(BrushMovementTest, OutsideTheSafeAreaTheBrushNeitherMovesNorPaints) {
    Load();
    brush->safeArea = engine::Rect(0.1f, 0.1f, 0.8f, 0.8f); // viewport x 0.1..0.9 = world -4..4
    brush->OnSectionSelectionChanged(SectionSelector::SelectionState::Selected, shoe);
    Grab(0.5f, 0.0f);
    MoveTo(1.5f, 0.0f);
    Frame();
    ASSERT_NEAR(BrushPosition().x, 1.3f, 1e-4f);
    EXPECT_TRUE(brush->IsPainting());

    MoveTo(4.6f, 0.0f); // outside the safe area
    Frame();
    EXPECT_NEAR(BrushPosition().x, 1.3f, 1e-4f);
    EXPECT_FALSE(brush->IsPainting());
    Frame();
    EXPECT_NEAR(BrushPosition().x, 1.3f, 1e-4f);
}

TEST_F(BrushMovementTest, TargetIsClampedToTheBrushBoundsBeforeTheBrushMoves) {
    engine::GameObject* levelObject = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        levelObject = engine::GameObject::Create("Level");
        auto* level = levelObject->AddComponent<Vantorra::Game::LevelManager>();
        auto edge = [](const char* name, float x, float y) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
            return go->transform();
        };
        Vantorra::Game::XYBounds bounds;
        bounds.left = edge("Left", -1.0f, 0.0f);
        bounds.right = edge("Right", 1.0f, 0.0f);
        bounds.top = edge("Top", 0.0f, 1.0f);
        bounds.bottom = edge("Bottom", 0.0f, -1.0f);
        level->brushBounds = bounds;
    }
    ASSERT_NE(Vantorra::Game::LevelManager::Instance(), nullptr);
    Frame();
    brush->SetEnabled(false); // drive SetPosition alone
    brush->moveDamping = 1.0f; // FrameTime world units per call

    const engine::Vector3 start = BrushPosition();
    brush->SetPosition(engine::Vector3(5.0f, 0.5f, start.z));
    // Heading for the clamped point (1, 0.5), not for (5, 0.5).
    const engine::Vector3 step = BrushPosition() - start;
    EXPECT_NEAR(step.magnitude(), FrameTime, 1e-5f);
    EXPECT_NEAR(step.y / step.x, 0.5f, 1e-4f);

    for (int i = 0; i < 40; ++i) brush->SetPosition(engine::Vector3(5.0f, 0.5f, start.z));
    EXPECT_NEAR(BrushPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(BrushPosition().y, 0.5f, 1e-5f);

    brush->moveDamping = 0.0f; // reaches the (clamped) target in one call
    brush->SetPosition(engine::Vector3(-3.0f, -3.0f, start.z));
    EXPECT_NEAR(BrushPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(BrushPosition().y, -1.0f, 1e-5f);
}

TEST_F(BrushMovementTest, ASelectedUIElementHoldsTheBrush) {
    Frame();
    engine::EventSystem* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->SetSelectedGameObject(engine::GameObject::Create("Button"));
    brush->SetEnabled(false);
    const engine::Vector3 start = BrushPosition();
    brush->SetPosition(engine::Vector3(2.0f, 2.0f, start.z));
    EXPECT_NEAR((BrushPosition() - start).magnitude(), 0.0f, 1e-6f);
    events->SetSelectedGameObject(nullptr);
    brush->SetPosition(engine::Vector3(2.0f, 2.0f, start.z));
    EXPECT_NEAR(BrushPosition().x, 2.0f, 1e-6f);
}

TEST_F(BrushMovementTest, StillnessNeedsFiveStoredPositionsWithinTheThreshold) {
    Frame();
    brush->SetEnabled(false);
    struct Case {
        int positions;
        float step;
        bool still;
    };
    const std::vector<Case> cases = {
        {4, 0.0f, false},   // too few to tell
        {5, 0.0f, true},
        {5, 0.045f, true},  // steps just under the threshold
        {5, 0.06f, false},
        {9, 0.0f, true},    // only the last five count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions << " positions, step " << c.step);
        brush->ResetToDefaultPosition();
        for (int i = 0; i < c.positions; ++i) {
            brush->transform()->SetPosition(engine::Vector3(c.step * static_cast<float>(i), 0.0f, 1.2f));
            brush->StoreCurrentPosition();
        }
        EXPECT_EQ(brush->HasBrushStayedStill(), c.still);
        // An only-while-moving brush paints exactly while it has not stayed still.
        EXPECT_EQ(brush->IsBrushPainting(), !c.still);
    }
}

TEST_F(BrushMovementTest, AStillBrushStopsPaintingUntilItMovesAgain) {
    Load();
    brush->OnSectionSelectionChanged(SectionSelector::SelectionState::Selected, shoe);
    Grab(0.5f, 0.0f);
    MoveTo(1.0f, 0.0f);
    Frame();
    EXPECT_TRUE(brush->IsPainting());
    for (int i = 0; i < 6; ++i) Frame(); // finger held still
    EXPECT_FALSE(brush->IsPainting());
    // The frame that starts moving still sees the still positions; the next one paints.
    MoveTo(2.0f, 0.0f);
    Frame();
    MoveTo(3.0f, 0.0f);
    Frame();
    EXPECT_TRUE(brush->IsPainting());
}

TEST_F(BrushMovementTest, SelectionEventsDriveTheBrushOnlyWhileLoaded) {
    using State = SectionSelector::SelectionState;
    Load();
    SectionSelector::OnSectionSelectionChanged.Raise(State::Selecting, shoe);
    EXPECT_FALSE(brush->HasSectionSelected());
    SectionSelector::OnSectionSelectionChanged.Raise(State::Selected, shoe);
    EXPECT_TRUE(brush->HasSectionSelected());

    // Loading twice (a level left without submitting, then a new one) must not add a second
    // handler: one HideBrush then silences the brush completely.
    brush->LoadBrush();
    EXPECT_FALSE(brush->HasSectionSelected());
    brush->HideBrush();
    EXPECT_FALSE(brush->IsListeningToSelection());
    SectionSelector::OnSectionSelectionChanged.Raise(State::Selected, shoe);
    EXPECT_FALSE(brush->HasSectionSelected());

    brush->LoadBrush();
    brush->UnloadBrush();
    SectionSelector::OnSectionSelectionChanged.Raise(State::Selected, shoe);
    EXPECT_FALSE(brush->HasSectionSelected());
}
