/*
 * Runs the in-game HUD against a real level flow and checks its buttons, tabs, trays, reference
 * card, confetti and drawn pixels. The setup builds the HUD into a UI manager, and a shared helper
 * then loads HUD and level and steps frames until painting runs. From there the tests mostly raise
 * the level's static events or press buttons directly in place of real painting, and read the
 * state of the HUD's parts. The last test renders offscreen and samples colours where the layout
 * should have put things.
 */
#include "tests/engine/gl/GLTestScene.h"
#include "tests/play/LevelFlowFixture.h"

#include "content/ui/InGameScreenLayout.h"
#include "ui/BoxTray.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/InGameScreen.h"
#include "ui/InGameTabController.h"
#include "ui/LacesTray.h"
#include "ui/PremiumPaintTray.h"
#include "ui/ReferenceDesignImage.h"
#include "ui/UIManager.h"

#include "game/play/SectionSelector.h"
#include "game/state/LevelConstants.h"

#include "engine/animation/Animator.h"
#include "engine/gl/GLRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using namespace Vantorra;
using UI::InGameTabType;

class InGameScreenTest : public leveltest::LevelFlowFixture {
protected:
    // The base fixture comes first. The canvas size is set before the HUD is built, and the
    // closing step gives the new HUD its first frame, still closed and without a level.
    void SetUp() override {
        LevelFlowFixture::SetUp();
        engine::CanvasScreen::SetSize(540, 960);
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
            uiObject->AddComponent<engine::RectTransform>();
            uiObject->AddComponent<engine::Canvas>();
            registry = uiObject->AddComponent<UI::UIManager>();
            screen = Content::InGameScreenLayout::BuildInto(*registry);
        }
        Step();
    }
    // The canvas size is static, so it is restored for the tests that follow.
    void TearDown() override {
        LevelFlowFixture::TearDown();
        engine::CanvasScreen::SetSize(1080, 1920);
    }

    /// The game manager's order: the HUD first, then the level; then the frames until painting runs
    /// and the HUD has opened.
    void StartLevel(std::size_t designIndex = 0) {
        // The design handed to the HUD and the one loaded into the level come from the same index
        // and have to stay the same, or the HUD would describe another shoe design.
        UI::InGameScreenData data;
        data.DesignData = Design("Shoe_Runner", designIndex);
        screen->Load(data, false);
        Load("Shoe_Runner", designIndex);
        // Stops as soon as painting is active and the HUD has opened. The cap of 300 frames keeps
        // a flow that never gets there from hanging the run; the assertion below then reports it.
        for (int i = 0; i < 300 && !(level->IsActiveState(leveltest::GameState::Painting) && screen->HasFinishedOpening());
             ++i)
            Step();
        Step(30);
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(level->IsActiveState(leveltest::GameState::Painting));
    }

    // Empty references are skipped, and the result is null when no tab has the type.
    UI::InGameTabItem* Tab(InGameTabType type) const {
        for (auto& ref : screen->tabController->InGameTabItems())
            if (ref && ref->TabType() == type) return ref.Get();
        return nullptr;
    }
    // Gives nothing when no tab is current or the current one is not an in-game tab, so a
    // comparison with a tab type fails cleanly in both cases.
    std::optional<InGameTabType> CurrentTab() const {
        auto* tab = dynamic_cast<UI::InGameTabItem*>(screen->tabController->CurrentTab());
        return tab ? std::optional<InGameTabType>(tab->TabType()) : std::nullopt;
    }
    bool Submittable() const { return screen->submitButton->interactable(); }
    bool Discardable() const { return screen->discardButton->interactable(); }

    UI::UIManager* registry = nullptr;
    UI::InGameScreen* screen = nullptr;
};

TEST_F(InGameScreenTest, SubmitOpensOnlyAboveTheMinimumAndDiscardClosesItAgain) {
    StartLevel();
    const float minimum = content->LevelLibrary()->GetConstants().minLevelCompletion;
    // The steps below are written around 0.2; if the constant changes, this stops the test before
    // its table gives misleading failures.
    ASSERT_FLOAT_EQ(minimum, 0.2f);
    // Inside this test the name hides the fixture's Step method, so no frames are stepped here and
    // the buttons have to react within the event itself.
    struct Step {
        const char* what;
        std::optional<float> painted; // nothing: press discard
        bool discard;
        bool submit;
    };
    // The order matters, because submit latches: 0.21 opens it and 0.15 leaves it open, yet 0.1
    // after a discard leaves it closed. Exactly 0.2 is not enough. Discard opens with the first
    // paint and stays open even after it has been pressed.
    const Step steps[] = {
        {"nothing painted", 0.0f, false, false},     {"first paint", 0.1f, true, false},
        {"exactly the minimum", 0.2f, true, false},  {"just above", 0.21f, true, true},
        {"less again keeps submit", 0.15f, true, true}, {"discard", std::nullopt, true, false},
        {"after discard, below", 0.1f, true, false}, {"after discard, above", 0.3f, true, true},
    };
    EXPECT_FALSE(Discardable());
    EXPECT_FALSE(Submittable());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.painted)
            leveltest::LevelManager::OnPaintUpdated.Raise(*step.painted);
        else
            screen->OnPressDiscard();
        EXPECT_EQ(Discardable(), step.discard);
        EXPECT_EQ(Submittable(), step.submit);
    }
}

TEST_F(InGameScreenTest, SubmitLeavesPaintingOnceAndFinishesItAFrameLater) {
    StartLevel();
    leveltest::LevelManager::OnPaintUpdated.Raise(0.5f);
    screen->submitButton->Press();
    EXPECT_TRUE(screen->HasSubmitted());
    EXPECT_FALSE(level->IsActiveState(leveltest::GameState::Painting));
    // The press leaves the painting state at once, while the finishing event is recorded on a
    // later frame.
    EXPECT_EQ(std::count(events.begin(), events.end(), "FinishPainting"), 0) << "never inside the press";
    // A second press before any frame has run must add nothing: five frames later the event has
    // still been recorded once.
    screen->submitButton->Press();
    Step(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "FinishPainting"), 1);
    EXPECT_FALSE(screen->brushTray->trayCanvas->interactable());
    EXPECT_FALSE(screen->brushTray->IsOpen());
}

TEST_F(InGameScreenTest, TabsFollowTheStage) {
    StartLevel();
    struct Case {
        const char* stage;
        std::function<void()> enter;
        std::set<InGameTabType> open;
        InGameTabType current;
    };
    // The cases build on each other in one running level. Painting needs no event because
    // StartLevel ends there; lacing and boxing then start from the stage before.
    const Case cases[] = {
        {"painting", [] {}, {InGameTabType::Colours, InGameTabType::PremiumPaints}, InGameTabType::Colours},
        {"lacing", [] { leveltest::LevelManager::OnStartLacing.Raise(nullptr, nullptr); }, {InGameTabType::Laces},
         InGameTabType::Laces},
        {"boxing", [] { leveltest::LevelManager::OnStartBoxing.Raise(); }, {InGameTabType::Boxes},
         InGameTabType::Boxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        c.enter();
        // All four tabs are compared with the open set, so one left open from the previous stage
        // fails as surely as one that never opened.
        for (InGameTabType type : {InGameTabType::Colours, InGameTabType::PremiumPaints, InGameTabType::Laces,
                                   InGameTabType::Boxes}) {
            UI::InGameTabItem* tab = Tab(type);
            ASSERT_NE(tab, nullptr);
            const bool open = c.open.count(type) > 0;
            EXPECT_EQ(tab->IsLocked(), !open) << static_cast<int>(type);
            EXPECT_EQ(tab->button()->interactable(), open) << static_cast<int>(type);
        }
        EXPECT_EQ(CurrentTab(), c.current);
    }
    // In boxing only the box tray is open, and pressing a locked tab changes nothing.
    EXPECT_TRUE(screen->boxTray->rootRect->gameObject()->activeSelf());
    EXPECT_FALSE(screen->colorTray->rootRect->gameObject()->activeSelf());
    // Tries both ways in, a press and a forced switch, on tabs that are locked in this stage. The
    // box tab has to stay current through both.
    Tab(InGameTabType::Colours)->OnPressTab();
    screen->tabController->ForceSetTab(InGameTabType::Laces);
    EXPECT_EQ(CurrentTab(), InGameTabType::Boxes);
}

TEST_F(InGameScreenTest, SelectionAndBrushFollowTheFingerOnlyWhileTheHudIsTheActiveView) {
    EXPECT_FALSE(Game::SectionSelector::IsInGameScreenActiveView()) << "the HUD is closed before a level";
    StartLevel();
    EXPECT_TRUE(Game::SectionSelector::IsInGameScreenActiveView());

    engine::GameObject* popupObject = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        // The pop-up is placed under the screen manager's transform, so its view opens within the
        // same hierarchy that decides which view is active.
        popupObject = engine::GameObject::Create("Popup", registry->ScreenManager()->transform());
    }
    auto* popup = popupObject->AddComponent<Kestrion::UI::UIView>();
    popup->OpenSelf(true);
    Step(5);
    // The HUD itself was never closed, so the answer depends on which view is active and not on
    // whether the HUD is open. It turns true again once the pop-up has closed.
    EXPECT_FALSE(Game::SectionSelector::IsInGameScreenActiveView()) << "a pop-up over the HUD takes the finger";
    popup->CloseSelf();
    Step(5);
    EXPECT_TRUE(Game::SectionSelector::IsInGameScreenActiveView());
}

TEST_F(InGameScreenTest, PressingTheOtherPaintTabSwapsTheTrays) {
    StartLevel();
    EXPECT_TRUE(screen->colorTray->rootRect->gameObject()->activeSelf());
    Tab(InGameTabType::PremiumPaints)->OnPressTab();
    // No frame is stepped after the press, so the current tab and both trays have to change within
    // the call.
    EXPECT_EQ(CurrentTab(), InGameTabType::PremiumPaints);
    EXPECT_TRUE(screen->premiumPaintTray->rootRect->gameObject()->activeSelf());
    EXPECT_FALSE(screen->colorTray->rootRect->gameObject()->activeSelf());
}

TEST_F(InGameScreenTest, AFreeStyleDesignHidesTheReferenceAndLowersNothing) {
    const Data::LevelConstants& constants = content->LevelLibrary()->GetConstants();
    struct Case {
        std::size_t design;
        bool reference;
        float environmentY;
    };
    // Design1 is guided, Design2 free style.
    const Case cases[] = {{0, true, constants.unlockEnvironmentButtonReferenceYPos},
                          {1, false, constants.unlockEnvironmentButtonDefaultYPos}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        StartLevel(c.design);
        EXPECT_EQ(screen->referenceDesign->activeSelf(), c.reference);
        EXPECT_FLOAT_EQ(screen->environmentUnlockTransform->anchoredPosition().y, c.environmentY);
    }
}

TEST_F(InGameScreenTest, TheReferenceZoomsInForThreeSecondsOrUntilPressedAgain) {
    StartLevel();
    UI::ReferenceDesignImage* reference = screen->referenceDesignImage.Get();
    auto* animator = screen->gameObject()->GetComponent<engine::Animator>();
    reference->OnPressShoeReference();
    EXPECT_TRUE(reference->IsZoomed());
    EXPECT_TRUE(animator->GetBool(UI::InGameScreen::Bool_ZoomReference));
    // 2.5 seconds falls short of the three and 2.5 + 1.0 = 3.5 passes them, which leaves half a
    // second of room on either side for the frame length.
    StepSeconds(2.5f);
    EXPECT_TRUE(reference->IsZoomed());
    StepSeconds(1.0f);
    EXPECT_FALSE(reference->IsZoomed());
    EXPECT_FALSE(animator->GetBool(UI::InGameScreen::Bool_ZoomReference));

    reference->OnPressShoeReference();
    // The second press follows with no time passing, so it is the press that zooms out and not the
    // timer.
    reference->OnPressShoeReference();
    EXPECT_FALSE(reference->IsZoomed());
    EXPECT_FALSE(animator->GetBool(UI::InGameScreen::Bool_ZoomReference));

    // A long press inside the zoomed card keeps it; one elsewhere zooms out.
    reference->OnPressShoeReference();
    const engine::Rect card = engine::RectTransformUtility::GetScreenRect(*reference->zoomRect, nullptr);
    reference->OnLongPress(card.center());
    EXPECT_TRUE(reference->IsZoomed());
    // The point lies 100 units beyond the card on both axes, well clear of its edges.
    reference->OnLongPress({card.xMax() + 100.0f, card.yMin() - 100.0f});
    EXPECT_FALSE(reference->IsZoomed());
}

// The HUD over the shoe, drawn offscreen at a quarter of the reference phone screen.
TEST_F(InGameScreenTest, TheClosedBoxRainsConfettiOverTheScreenAndTheScanBringsTheRays) {
    StartLevel();
    engine::ParticleSystem* confetti = screen->confettiParticles.Get();
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->particleCount(), 0);
    // Calls the level's handler directly, straight from painting, so the confetti is tested
    // without lacing or boxing the shoe first.
    level->OnBoxClosed();
    Step(10);
    ASSERT_GT(confetti->particleCount(), 20) << "the lid closing plays the confetti";
    // Drawn by the interface pass in screen pixels: the pieces are on screen and big enough to see.
    std::vector<engine::ParticleSystem::RenderParticle> pieces;
    confetti->GetRenderParticles(pieces);
    int onScreen = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size, 6.0f);
        if (piece.position.x >= 0 && piece.position.x <= 540 && piece.position.y >= 0 && piece.position.y <= 960)
            ++onScreen;
    }
    // Pieces may fly off the sides, so just over half is enough. The division drops the fraction:
    // of 41 pieces at least 21 must be on screen.
    EXPECT_GT(onScreen, static_cast<int>(pieces.size()) / 2);

    engine::SpriteRenderer* rays = level->rays.Get();
    ASSERT_NE(rays, nullptr) << "the level has rays to show";
    EXPECT_FALSE(rays->gameObject()->activeInHierarchy()) << "hidden while painting";
    ASSERT_NE(rays->sprite(), nullptr);
    level->ScanComplete();
    // After 0.6 seconds the alpha must be within 0.01 of full, so any fade has to be finished by
    // then and not merely started.
    StepSeconds(0.6f);
    EXPECT_TRUE(rays->gameObject()->activeInHierarchy());
    EXPECT_NEAR(rays->color.a, 1.0f, 0.01f);
}

TEST_F(InGameScreenTest, ScreenshotShowsTabsTraysAndSubmitWhereTheLayoutPutsThem) {
    std::string reason;
    engine::OffscreenContext* context = gltest::SharedContext(&reason);
    if (context == nullptr) GTEST_SKIP() << "no EGL display for offscreen rendering: " << reason;
    constexpr int width = 270;
    constexpr int height = 480;
    gltest::ScreenSizedRenderer frame(*context, width, height);
    std::string error;
    ASSERT_TRUE(frame.Initialize(&error)) << error;
    engine::GLRenderer& renderer = frame.renderer;
    StartLevel();
    leveltest::LevelManager::OnPaintUpdated.Raise(0.5f); // submit drawn at full strength
    // Gives the submit button time to reach its full look after the paint event before its colour
    // is sampled.
    Step(30);
    renderer.RenderFrame();
    std::vector<engine::Color32> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(renderer.ReadFrame(pixels, w, h));
    // The sampling below uses the expected width as its row length, so a frame of another size
    // would be read at the wrong places.
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    // Canvas units of the 1080 x 1920 layout to pixels, bottom-left origin.
    auto at = [&](float x, float y) {
        const int px = static_cast<int>(x / 4.0f);
        const int py = static_cast<int>(y / 4.0f);
        return pixels[static_cast<std::size_t>(py * width + px)];
    };
    // The panel's dark background under the trays, right of the last swatch column.
    const engine::Color32 panel = at(1060, 40);
    EXPECT_LT(panel.r, 60);
    EXPECT_LT(panel.b, 80);
    // The active Colours tab (indigo) left in the tab strip.
    const engine::Color32 tab = at(30 + 200, 600 - 130 + 18);
    // The colour checks compare channels with a margin instead of exact values, so shading or
    // blending does not break them.
    EXPECT_GT(tab.b, tab.r + 40) << int(tab.r) << "," << int(tab.g) << "," << int(tab.b);
    // A swatch in the colour tray's first row differs from the panel.
    const engine::Color32 swatch = at(540, 600 - 130 - 20 - 60);
    // Adds up the differences of the three channels. The bytes are promoted to int first, so a
    // darker swatch gives a negative difference that abs can turn round.
    EXPECT_GT(std::abs(swatch.r - panel.r) + std::abs(swatch.g - panel.g) + std::abs(swatch.b - panel.b), 60);
    // The submit button, green, top right under the header.
    const engine::Color32 submit = at(1080 - 30 - 40, 1920 - 180 - 20 - 20);
    EXPECT_GT(submit.g, submit.r + 60) << int(submit.r) << "," << int(submit.g) << "," << int(submit.b);
    EXPECT_GT(submit.g, submit.b + 40);
}

} // namespace
