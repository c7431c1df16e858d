// Painting with the mouse on the real level rig and a real shoe model: the brush tip must follow the
// pointer one to one on screen (times the drag factor), hover on the camera's side of the surface and
// read as moving during an ordinary drag.

#include "LevelFlowFixture.h"

#include "content/brushes/BrushPrefabs.h"
#include "game/play/BrushVisual.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/BrushLibrary.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vantorra::Game::SelfCenteredBrush;

namespace {

class BrushFeelTest : public leveltest::LevelFlowFixture {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void SetUp() override {
        LevelFlowFixture::SetUp();
        input.SetScreenSize(engine::Screen::width(), engine::Screen::height());
        input.MakeCurrent();
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        brush = rig.brush;
        ASSERT_NE(brush, nullptr);
        Load("Shoe_Runner");
        ASSERT_NE(level->CurrentShoe(), nullptr);
        Frames(20); // the brush's scale-in
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += FrameTime;
            input.BeginFrame(clock);
            input.InjectMouseMove(mouseX, mouseY);
            Step(1, FrameTime);
        }
    }

    /// Presses the mouse at a pixel and hands the brush over, as the painting input does on a press.
    void Press(float x, float y) {
        mouseX = x;
        mouseY = y;
        clock += FrameTime;
        input.BeginFrame(clock);
        input.InjectMouseMove(x, y);
        input.InjectMouseButton(0, true);
        Step(1, FrameTime);
        brush->ToggleControl(true);
    }

    /// Moves the mouse by (dx, dy) pixels in `frames` equal steps, one per frame.
    void Drag(float dx, float dy, int frames) {
        for (int i = 0; i < frames; ++i) {
            mouseX += dx / static_cast<float>(frames);
            mouseY += dy / static_cast<float>(frames);
            Frames(1);
        }
    }

    engine::Vector3 TipOnScreen() const { return camera->WorldToScreenPoint(brush->transform()->position()); }
    engine::Vector3 ShoeOnScreen() const {
        return camera->WorldToScreenPoint(level->CurrentShoe()->transform()->position());
    }

    engine::InputSystem input;
    engine::Camera* camera = nullptr;
    SelfCenteredBrush* brush = nullptr;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float clock = 0.0f;
};

struct DragCase {
    const char* name;
    float dx, dy; // pixels
    int frames;
};

} // namespace

TEST_F(BrushFeelTest, ADragOfNPixelsMovesTheTipAboutNPixelsTimesTheDragFactor) {
    const float factor = brush->DeltaMultiplier();
    ASSERT_FLOAT_EQ(factor, 1.3f);
    // Drags that stay over the shoe's side, from its middle, at ordinary speeds.
    const std::vector<DragCase> drags = {
        {"right", 60.0f, 0.0f, 12},       {"left", -60.0f, 0.0f, 12},      {"up", 0.0f, 25.0f, 10},
        {"down-left", -40.0f, -15.0f, 8}, {"slow right", 20.0f, 0.0f, 20},
    };
    for (const DragCase& drag : drags) {
        SCOPED_TRACE(drag.name);
        const engine::Vector3 centre = ShoeOnScreen();
        Press(centre.x, centre.y);
        Frames(3);
        const engine::Vector3 before = TipOnScreen();
        Drag(drag.dx, drag.dy, drag.frames);
        Frames(2);
        const engine::Vector3 after = TipOnScreen();
        const float expected = std::hypot(drag.dx, drag.dy) * factor;
        const float moved = std::hypot(after.x - before.x, after.y - before.y);
        EXPECT_NEAR(moved, expected, expected * 0.1f);
        // Along the drag, not across it.
        const float along =
            ((after.x - before.x) * drag.dx + (after.y - before.y) * drag.dy) / std::hypot(drag.dx, drag.dy);
        EXPECT_GT(along, 0.9f * moved);
        brush->ToggleControl(false);
        input.InjectMouseButton(0, false);
        Frames(2);
    }
}

TEST_F(BrushFeelTest, TheTipHoversJustOnTheCamerasSideOfTheSurface) {
    const engine::Vector3 centre = ShoeOnScreen();
    Press(centre.x, centre.y);
    for (const DragCase& drag :
         {DragCase{"right", 50.0f, 0.0f, 10}, DragCase{"up-left", -80.0f, 10.0f, 10}}) {
        SCOPED_TRACE(drag.name);
        Drag(drag.dx, drag.dy, drag.frames);
        const engine::Vector3 tip = brush->transform()->position();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(engine::Vector3(tip.x, tip.y, 0.0f), engine::Vector3::forward(),
                                             hit, 100.0f, brush->PaintMask(),
                                             engine::QueryTriggerInteraction::Ignore));
        EXPECT_LT(tip.z, hit.point.z) << "the tip must stay out of the shoe";
        EXPECT_GT(tip.z, hit.point.z - 0.02f) << "the tip must stay close enough to paint";
    }
}

TEST_F(BrushFeelTest, AnOrdinaryDragReadsAsMovingAndARestAsStill) {
    const engine::Vector3 centre = ShoeOnScreen();
    Press(centre.x - 60.0f, centre.y);
    Frames(6);
    EXPECT_TRUE(brush->HasBrushStayedStill());
    // Pixels per frame at 60 frames a second: from a slow, careful stroke to a quick one.
    for (float pixelsPerFrame : {1.5f, 3.0f, 8.0f}) {
        SCOPED_TRACE(pixelsPerFrame);
        Drag(pixelsPerFrame * 6.0f, 0.0f, 6);
        EXPECT_FALSE(brush->HasBrushStayedStill());
        EXPECT_TRUE(brush->IsBrushPainting());
        Frames(6);
        EXPECT_TRUE(brush->HasBrushStayedStill());
        EXPECT_FALSE(brush->IsBrushPainting());
    }
}

TEST_F(BrushFeelTest, EveryCatalogueBrushGetsItsModelWithTheTipInThePaintColour) {
    const engine::Color paint(0.1f, 0.6f, 0.3f, 1.0f);
    brush->ApplyColor(paint);
    const auto& records = content->BrushLibrary()->Content();
    ASSERT_EQ(records.size(), 4u);
    for (const auto& record : records) {
        SCOPED_TRACE(record->Id());
        brush->ApplyConfig(*record);
        Vantorra::Game::BrushVisual* model = brush->CurrentBrush();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->PaintColourMaterial());
        EXPECT_EQ(model->PaintColourMaterial()->color(), paint);
        EXPECT_EQ(brush->visualContainer->childCount(), 1) << "the previous model is replaced";
    }
}
