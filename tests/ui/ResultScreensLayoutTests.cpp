// The built result screens: both screens reach the registry closed and complete, every button
// reaches its handler, the buttons sit on the portrait canvas without covering each other, and the
// two animator controllers drive the objects the layout names (scan line, closing event, price
// state).

#include "tests/ui/PlayerStateScene.h"

#include "content/ui/ResultScreensLayout.h"
#include "ui/DesignCompleteScreen.h"
#include "ui/Header.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/RewardedAdAvailability.h"
#include "ui/RewardedVideoButton.h"
#include "ui/UIManager.h"

#include "game/state/DesignData.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserLevelDesignData.h"

#include "framework/Tally/TallyParticleHelper.h"
#include "framework/UI/ScreenManager.h"
#include "framework/Utils/MainThreadDispatcher.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Vantorra::Content::ResultScreensLayout;
using Vantorra::UI::DesignCompleteScreen;
using Vantorra::UI::LevelCompleteScreen;

// The layout built on a canvas of the reference size, over a player who finished design A1.
class ResultScreensLayoutScene : public uitest::PlayerStateScene {
protected:
    void SetUp() override {
        // Fixed before any UI is built, because the button test compares screen rectangles with
        // these 1080 x 1920 limits.
        engine::CanvasScreen::SetSize(1080, 1920);
        // A rewarded ad is always ready, so the bonus button is offered once the tally allows it.
        Vantorra::UI::RewardedAdAvailability::SetSource([] { return true; });
        PlayerStateScene::SetUp();
        engine::GameObject::Create("Dispatcher")->AddComponent<Kestrion::Utils::MainThreadDispatcher>();
        level = Vantorra::Data::ContentManager::Instance()->LevelLibrary()->GetLevelFromId("Shoe_A");
        // The JSON level has no rating values. A rating of n earns entry n - 1, so 4 stars give 8
        // and 5 stars give 10, the prices the tests below expect.
        level->ratingValues = {2, 4, 6, 8, 10};
        // Gives A1 a completed record, which the Continue case later reads back to check its
        // price.
        CompleteDesigns(1);

        engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
        uiObject->AddComponent<engine::RectTransform>();
        uiObject->AddComponent<engine::Canvas>();
        registry = uiObject->AddComponent<Vantorra::UI::UIManager>();
        engine::GameObject* stack = engine::GameObject::Create("Screens", uiObject->transform());
        auto* stackRect = stack->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the stack over its whole parent,
        // so the screens inside are laid out against the full canvas.
        stackRect->SetAnchorMin({0, 0});
        stackRect->SetAnchorMax({1, 1});
        stackRect->SetSizeDelta({0, 0});
        // Must be set before BuildInto, since the built screens are expected to be children of
        // this stack.
        registry->screenManager = stack->AddComponent<Kestrion::UI::ScreenManager>();
        built = ResultScreensLayout::BuildInto(*registry);
        Step();
    }

    void TearDown() override {
        // The ad source is static and outlives the scene. It is reset after the scene is gone, so
        // the next test does not inherit an ad that is always ready.
        PlayerStateScene::TearDown();
        Vantorra::UI::RewardedAdAvailability::Reset();
    }

    /// A plain view under the result screens, so closing one of them leaves the stack a view to show.
    void OpenViewBelow() {
        engine::GameObject* object =
            engine::GameObject::Create("Below", registry->ScreenManager()->transform());
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Animator>()->SetController(std::string("Screen"));
        object->AddComponent<Kestrion::UI::UIScreen<>>()->Load(false);
        // Gives the view time to open before a result screen is loaded over it.
        StepSeconds(0.5f);
    }

    void LoadDesignComplete(Vantorra::Data::DesignType type, int stars) {
        design.designType = type;
        // The screen data holds the address of the fixture's design, which is why that is a member
        // and not a local: it has to stay alive while the screen is open.
        built.designComplete->Load(Vantorra::UI::DesignCompleteScreenData{&design, stars});
        // The limit of 60 steps keeps a screen that never opens from hanging the run; the assert
        // below then reports it. A failed assert leaves this helper, not the calling test.
        for (int i = 0; i < 60 && !built.designComplete->HasFinishedOpening(); ++i)
            Step();
        ASSERT_TRUE(built.designComplete->HasFinishedOpening());
    }

    /// Loads the level-complete screen for A1 and plays its tally to the end.
    void TallyLevelComplete(int rating) {
        Vantorra::UI::LevelCompleteScreenData data;
        data.LevelData = level;
        // The first design in the JSON literal is A1, the one SetUp recorded as completed.
        data.DesignData = level->designs.front().get();
        data.Rating = rating;
        built.levelComplete->Load(data);
        StepSeconds(0.5f);
        // The tally is started by hand after half a second for the opening. It is then stepped
        // until it reports its end, for at most 600 steps.
        built.levelComplete->ShowPriceAndChecklist();
        for (int i = 0; i < 600 && !built.levelComplete->TallyFinished(); ++i)
            Step();
        ASSERT_TRUE(built.levelComplete->TallyFinished());
        // Lets the animation that follows the tally settle, so callers find the price state
        // reached and the footer ready.
        StepSeconds(0.5f);
    }

    // Gives null both for a path that does not exist and for an object without a button, so a test
    // can assert on one result.
    static engine::Button* ButtonAt(engine::Component* screen, const std::string& path) {
        engine::Transform* node = screen->transform()->Find(path);
        return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    }

    static engine::Rect ScreenRect(engine::Component* screen, const std::string& path) {
        // Unlike ButtonAt, this expects the path to exist and to hold a RectTransform.
        engine::Transform* node = screen->transform()->Find(path);
        return engine::RectTransformUtility::GetScreenRect(
            *node->gameObject()->GetComponent<engine::RectTransform>(), nullptr);
    }

    Vantorra::UI::UIManager* registry = nullptr;
    ResultScreensLayout::Screens built;
    Vantorra::Data::LevelData* level = nullptr;
    Vantorra::Data::DesignData design;
};

TEST_F(ResultScreensLayoutScene, BothScreensReachTheRegistryClosedOnTheStackWithEveryReference) {
    ASSERT_NE(built.designComplete, nullptr);
    ASSERT_NE(built.levelComplete, nullptr);
    EXPECT_EQ(registry->DesignCompleteScreen(), built.designComplete);
    EXPECT_EQ(registry->LevelCompleteScreen(), built.levelComplete);
    // The casts give both pointers one common type; without them the braced list has no single
    // element type to loop over.
    for (engine::Component* screen : {static_cast<engine::Component*>(built.designComplete),
                                      static_cast<engine::Component*>(built.levelComplete)}) {
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << screen->gameObject()->GetName();
        EXPECT_EQ(screen->transform()->parent(), registry->ScreenManager()->transform());
    }

    // Within this test the name hides the fixture's design data member and means the screen.
    DesignCompleteScreen& design = *built.designComplete;
    EXPECT_EQ(design.stars.size(), 5u);
    for (const auto& star : design.stars)
        EXPECT_TRUE(star) << "every star object is set";
    EXPECT_TRUE(design.referenceImage);
    EXPECT_TRUE(design.referenceDesign);
    EXPECT_TRUE(design.header);

    LevelCompleteScreen& result = *built.levelComplete;
    // Init throws when a required reference is missing, so one call covers the references that are
    // not checked one by one here.
    EXPECT_NO_THROW(result.Init()) << "every required reference is assigned";
    EXPECT_TRUE(result.sellToCustomerButton);
    ASSERT_TRUE(result.particleHelper);
    EXPECT_NE(result.particleHelper->Attractor(), nullptr);
    EXPECT_NE(result.particleHelper->ParticleSystem(), nullptr);
    EXPECT_GT(result.bonusTextGrowSize.x, 0.0f) << "the bonus text visibly punches";

    struct Parameter {
        engine::Component* screen;
        const char* name;
    };
    // The screens address these parameters by name, so a rename on one side alone would leave the
    // animation without its trigger. IsOpen is needed on both screens.
    for (const Parameter& p :
         {Parameter{&design, "Trig_Scan"}, Parameter{&design, "Trig_NoScan"},
          Parameter{&result, "Trig_ShowPrice"}, Parameter{&design, "IsOpen"}, Parameter{&result, "IsOpen"}}) {
        auto* animator = p.screen->gameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(p.name)) << p.screen->gameObject()->GetName() << " " << p.name;
    }
}

TEST_F(ResultScreensLayoutScene, ButtonsSitOnTheCanvasBelowTheHeaderWithoutCoveringEachOther) {
    struct Placed {
        engine::Component* screen;
        std::string path;
    };
    // Buttons are compared within one group only. Continue and sell share a place, so they sit in
    // separate groups and are not tested against each other.
    const std::vector<std::vector<Placed>> screens = {
        {{built.designComplete, ResultScreensLayout::ContinueButtonName},
         {built.designComplete, ResultScreensLayout::DiscardButtonName}},
        {{built.levelComplete, ResultScreensLayout::FooterReplayPath},
         {built.levelComplete, ResultScreensLayout::FooterContinuePath},
         {built.levelComplete, ResultScreensLayout::FooterSharePath},
         {built.levelComplete, ResultScreensLayout::ClaimBonusPath}},
        // Sell takes continue's place on a VIP level; it must not cover the others either.
        {{built.levelComplete, ResultScreensLayout::FooterReplayPath},
         {built.levelComplete, ResultScreensLayout::FooterSellPath},
         {built.levelComplete, ResultScreensLayout::FooterSharePath},
         {built.levelComplete, ResultScreensLayout::ClaimBonusPath}},
    };
    // Screen y runs upwards, so the 180 high header leaves 1920 - 180 = 1740 as the highest edge a
    // button may reach.
    constexpr float headerBottom = 1920.0f - 180.0f;
    for (const auto& placed : screens) {
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].path);
            ASSERT_NE(ButtonAt(placed[i].screen, placed[i].path), nullptr);
            const engine::Rect a = ScreenRect(placed[i].screen, placed[i].path);
            EXPECT_GE(a.xMin(), 0.0f);
            EXPECT_LE(a.xMax(), 1080.0f);
            EXPECT_GE(a.yMin(), 0.0f);
            EXPECT_LE(a.yMax(), headerBottom);
            EXPECT_GE(a.width, 100.0f) << "big enough for a thumb";
            EXPECT_GE(a.height, 100.0f);
            // Starting at i + 1 tests each pair once: four buttons make six pairs.
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(a.Overlaps(ScreenRect(placed[j].screen, placed[j].path)))
                    << "and " << placed[j].path;
        }
    }
}

TEST_F(ResultScreensLayoutScene, TheDesignCompleteButtonsReachTheirHandlers) {
    // The screen opens over the HUD in the game.
    OpenViewBelow();
    const char* buttons[] = {ResultScreensLayout::ContinueButtonName, ResultScreensLayout::DiscardButtonName};
    for (const char* path : buttons) {
        SCOPED_TRACE(path);
        engine::LogCapture capture; // without a level the handlers log what they could not do
        LoadDesignComplete(Vantorra::Data::DesignType::FreeStyle, 3);
        // The same screen is loaded in both rounds, so in the second one this also proves that
        // Load cleared the flag set by the first press.
        ASSERT_FALSE(built.designComplete->HasActed());
        ButtonAt(built.designComplete, path)->Press();
        EXPECT_TRUE(built.designComplete->HasActed());
        // Lets the screen close before the next round loads it again.
        StepSeconds(0.5f);
    }
}

// One row per button: the name becomes the test's suffix, the path finds the button under the
// screen, and the check looks for the effect of its handler.
struct FooterCase {
    const char* name;
    const char* path;
    /// Observes the handler's effect after the press; `shows` counts bonus videos.
    std::function<void(LevelCompleteScreen&, int shows)> check;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const FooterCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelCompleteButtons : public ResultScreensLayoutScene,
                             public ::testing::WithParamInterface<FooterCase> {};

TEST_P(LevelCompleteButtons, ReachTheirHandler) {
    int shows = 0;
    // Stands in for the ad service: it counts the request and reports failure straight away, so
    // the bonus case sees that a video was asked for without earning the reward.
    gameManager->SetRewardedAdShow([&shows](auto onClose, auto) {
        ++shows;
        onClose(Vantorra::Ads::ShowResult::Failed);
    });
    engine::LogCapture capture;
    // A rating of 5 selects the last rating value, 10, which the Continue case finds as the stored
    // price.
    TallyLevelComplete(5);
    LevelCompleteScreen& screen = *built.levelComplete;
    if (std::string(GetParam().path) == ResultScreensLayout::FooterSellPath)
        screen.sellToCustomerButton->gameObject()->SetActive(true); // shown for a VIP level only
    // A running share leaves the footer usable again when it ends; it starts from a disabled footer
    // so its end is seen.
    screen.footerButtons->SetInteractable(std::string(GetParam().path) !=
                                          ResultScreensLayout::FooterSharePath);
    engine::Button* button = ButtonAt(&screen, GetParam().path);
    ASSERT_NE(button, nullptr);
    if (std::string(GetParam().path) == ResultScreensLayout::FooterSharePath) {
        // Press() honours the footer's group; the share's effect is what re-enables it.
        button->onClick.Invoke();
    } else {
        ASSERT_TRUE(button->IsInteractable());
        button->Press();
    }
    // Two frames let work that the handler put off to a later frame finish before the effect is
    // checked.
    Step(2);
    GetParam().check(screen, shows);
}

// Each row becomes its own test, named by the lambda at the end. GoogleTest needs these names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Footer, LevelCompleteButtons,
    ::testing::Values(FooterCase{"Continue", ResultScreensLayout::FooterContinuePath,
                                 [](LevelCompleteScreen& screen, int) {
                                     EXPECT_TRUE(screen.IsEnding());
                                     auto* user = Vantorra::Game::GameManager::Instance()->UserData();
                                     // The price is read from the player's data, not from the
                                     // screen: pressing continue must have stored it with the
                                     // completed design.
                                     EXPECT_FLOAT_EQ(user->GetCompletedDesign("Shoe_A", "A1")->Price, 10.0f);
                                 }},
                      FooterCase{"Sell", ResultScreensLayout::FooterSellPath,
                                 [](LevelCompleteScreen& screen, int) { EXPECT_TRUE(screen.IsEnding()); }},
                      FooterCase{"Replay", ResultScreensLayout::FooterReplayPath,
                                 [](LevelCompleteScreen& screen, int) { EXPECT_TRUE(screen.IsEnding()); }},
                      FooterCase{"Bonus", ResultScreensLayout::ClaimBonusPath,
                                 [](LevelCompleteScreen& screen, int shows) {
                                     EXPECT_EQ(shows, 1) << "the bonus video was asked for";
                                     // The ad reported failure, so the screen has to stay open for
                                     // the player.
                                     EXPECT_FALSE(screen.IsEnding());
                                 }},
                      FooterCase{"Share", ResultScreensLayout::FooterSharePath,
                                 [](LevelCompleteScreen& screen, int) {
                                     EXPECT_TRUE(screen.footerButtons->interactable()) << "the share ended";
                                     EXPECT_FALSE(screen.IsEnding());
                                 }}),
    [](const ::testing::TestParamInfo<FooterCase>& info) { return std::string(info.param.name); });

TEST_F(ResultScreensLayoutScene, TheStarsAndTheScanLineFollowTheDesign) {
    struct Case {
        Vantorra::Data::DesignType type;
        int stars;
        bool scans;
    };
    // The scan depends on the design type and not on the stars: guided designs scan with 3 stars
    // and with 0, a free-style one does not even with 5.
    for (const Case& c : {Case{Vantorra::Data::DesignType::Guided, 3, true},
                          Case{Vantorra::Data::DesignType::FreeStyle, 5, false},
                          Case{Vantorra::Data::DesignType::Guided, 0, true}}) {
        SCOPED_TRACE(c.stars);
        LoadDesignComplete(c.type, c.stars);
        DesignCompleteScreen& screen = *built.designComplete;
        // With 3 stars the objects 0, 1 and 2 are on while 3 and 4 are off; with 0 stars each of
        // them is off.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(screen.stars[i]->activeSelf(), i < c.stars) << "star " << i;
        engine::GameObject* scanLine = screen.transform()->Find("ScanArea/ScanLine")->gameObject();
        bool seen = false;
        for (int i = 0; i < 60; ++i) {
            Step();
            // The line shows for a part of the scan, so one sample could miss it. The flag stays
            // true once the line was active in one of the 60 frames.
            seen = seen || scanLine->activeSelf();
        }
        EXPECT_EQ(seen, c.scans);
        StepSeconds(2.0f);
        EXPECT_FALSE(scanLine->activeSelf()) << "the line is gone once the scan is over";
        // Closes the screen and waits, so the next row loads it from the closed state.
        screen.CloseSelf();
        StepSeconds(0.5f);
    }
}

TEST_F(ResultScreensLayoutScene, DiscardWaitsForTheClosingAnimationsEvent) {
    OpenViewBelow();
    LoadDesignComplete(Vantorra::Data::DesignType::Guided, 4);
    engine::LogCapture capture;
    // Calls the handler directly; that the button leads to it is tested above. The first check
    // runs before a frame has passed, when the closing animation cannot have sent its event.
    built.designComplete->OnPressDiscard();
    EXPECT_FALSE(built.designComplete->HasClosed()) << "closing takes its animation's time";
    StepSeconds(0.5f);
    EXPECT_TRUE(built.designComplete->HasClosed());
}

TEST_F(ResultScreensLayoutScene, ThePriceStateGrowsTheBonusStripIn) {
    TallyLevelComplete(4);
    LevelCompleteScreen& screen = *built.levelComplete;
    auto* animator = screen.gameObject()->GetComponent<engine::Animator>();
    // The state name comes from the screen's own constant, so the controller and the code have to
    // agree on it.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(LevelCompleteScreen::Price_Showing_State));
    // A scale of 1 is the end of the growth; a smaller value would mean that the animation stopped
    // early or did not drive this object.
    EXPECT_FLOAT_EQ(screen.transform()->Find("BonusPanel")->localScale().x, 1.0f);
    // A rating of 4 selects the fourth of the values 2, 4, 6, 8, 10.
    EXPECT_FLOAT_EQ(screen.PriceTagValue(), 8.0f);
    EXPECT_EQ(screen.bonusText->text(), "$0.00") << "without checklist lines there is no bonus to share out";
}

} // namespace
