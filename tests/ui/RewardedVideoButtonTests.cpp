/*
 * Checks that a RewardedVideoButton combines two inputs: the permission its screen gives through
 * SetInteractivity and the ad readiness reported by RewardedAdAvailability. The fixture feeds
 * readiness from a plain bool, so a test flips it and then lets the widget notice by a frame, an
 * availability event, a click or being enabled again. The outcome is read from the button, the
 * loading object and the animator's shine bool.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "tests/ui/ShineController.h"
#include "ui/RewardedAdAvailability.h"
#include "ui/RewardedVideoButton.h"

using Vantorra::UI::RewardedAdAvailability;
using Vantorra::UI::RewardedVideoButton;

namespace {

class RewardedVideoButtonTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        adReady = false;
        // The source reads the field at each query, so changing adReady raises no event and the
        // widget has to ask again to see it.
        RewardedAdAvailability::SetSource([this] { return adReady; });
    }
    // The scene goes first, while the source can still answer its widgets. The source holds this
    // fixture's pointer, so it must be dropped before the fixture is destroyed.
    void TearDown() override {
        SceneFixture::TearDown();
        RewardedAdAvailability::Reset();
    }

    // Builds a fresh button and points the fixture's fields at its parts. The references are
    // assigned while the build scope is open, and tests read the widget's state right after the
    // return, without a frame in between.
    RewardedVideoButton* Build() {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = engine::GameObject::Create("AdButton");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Image>();
        button = root->AddComponent<engine::Button>();
        animator = root->AddComponent<engine::Animator>();
        animator->SetController(uitest::ShineController());
        loading = engine::GameObject::Create("Loading", root->transform());
        loading->AddComponent<engine::RectTransform>();
        auto* widget = root->AddComponent<RewardedVideoButton>();
        widget->button = button;
        widget->loadingObject = loading;
        widget->shineAnimator = animator;
        return widget;
    }

    // Reading the bool back needs a controller that declares it, which is what ShineController
    // supplies.
    bool Shine() const { return animator->GetBool(RewardedVideoButton::Shine_Bool); }

    bool adReady = false;
    engine::Button* button = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* loading = nullptr;
};

struct InteractivityCase {
    bool allowed;
    bool ready;
    bool interactable;
    bool loadingShown;
    bool shine;
};

TEST_F(RewardedVideoButtonTest, ScreenPermissionAndAdReadinessDecideTheState) {
    // Loading shows in the one case where the screen allows the button but no ad is there.
    // Interactable and shine need both inputs.
    const InteractivityCase cases[] = {
        {true, true, true, false, true},
        {true, false, false, true, false},
        {false, true, false, false, false},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "allowed=" << c.allowed << " ready=" << c.ready);
        // Set before Build, because the widget checks for an ad as soon as it is enabled.
        adReady = c.ready;
        RewardedVideoButton* widget = Build();
        Step(1);
        widget->SetInteractivity(c.allowed);
        EXPECT_EQ(button->interactable(), c.interactable);
        EXPECT_EQ(loading->activeSelf(), c.loadingShown);
        EXPECT_EQ(Shine(), c.shine);
        // A frame later the wait (if any) has not changed what the screen asked for.
        Step(2);
        EXPECT_EQ(button->interactable(), c.interactable);
        EXPECT_EQ(loading->activeSelf(), c.loadingShown);
        // Removes the widget at once, so the next row starts with a single button in the scene.
        engine::Object::DestroyImmediate(widget->gameObject());
    }
}

TEST_F(RewardedVideoButtonTest, EnabledWithoutAdShowsLoadingUntilTheFirstReadyFrame) {
    RewardedVideoButton* widget = Build();
    EXPECT_TRUE(widget->IsLoading());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(Shine());

    Step(10);
    EXPECT_TRUE(widget->IsLoading());

    adReady = true;
    // One frame without any event is enough, so a loading widget looks for an ad by itself.
    Step(1);
    EXPECT_FALSE(widget->IsLoading());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(Shine());
}

TEST_F(RewardedVideoButtonTest, ForbiddenButtonThatGetsAnAdStaysNotInteractable) {
    RewardedVideoButton* widget = Build();
    widget->SetInteractivity(false);
    EXPECT_FALSE(loading->activeSelf());
    adReady = true;
    Step(2);
    // The wait ends when the ad arrives even though the button is forbidden. Loading state and
    // permission are separate.
    EXPECT_FALSE(widget->IsLoading());
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(Shine());
}

TEST_F(RewardedVideoButtonTest, AvailabilityEventAndClicksCheckAgain) {
    adReady = true;
    RewardedVideoButton* widget = Build();
    Step(1);
    ASSERT_TRUE(button->interactable());

    // The ad is used up: the ads layer says so and the button goes back to loading.
    adReady = false;
    // The event acts at once; no frame is stepped before the checks.
    RewardedAdAvailability::OnRewardedAdAvailabilityChanged.Raise(false);
    EXPECT_TRUE(widget->IsLoading());
    EXPECT_FALSE(button->interactable());

    adReady = true;
    button->Press(); // not interactable: no click reaches the widget
    // An ad is ready by now, so a click that got through would have checked again and ended the
    // loading.
    EXPECT_TRUE(widget->IsLoading());
    Step(1);
    EXPECT_TRUE(button->interactable());

    adReady = false;
    // No event was raised this time. The button still looks ready, and the click itself finds that
    // the ad is gone.
    button->Press();
    EXPECT_TRUE(widget->IsLoading());
}

TEST_F(RewardedVideoButtonTest, DisablingStopsTheWaitAndEnablingChecksAgain) {
    RewardedVideoButton* widget = Build();
    Step(1);
    widget->gameObject()->SetActive(false);
    adReady = true;
    Step(2);
    EXPECT_TRUE(widget->IsLoading()); // nobody waited while it was off
    widget->gameObject()->SetActive(true);
    // Checked without a step: enabling looks for the ad straight away instead of waiting for the
    // next frame.
    EXPECT_FALSE(widget->IsLoading());
    EXPECT_TRUE(button->interactable());
}

TEST_F(RewardedVideoButtonTest, WithoutAdsLayerNoAdIsReady) {
    // Takes away the source set in SetUp before the widget is built. Having no source counts as
    // having no ad.
    RewardedAdAvailability::Reset();
    RewardedVideoButton* widget = Build();
    Step(3);
    EXPECT_FALSE(widget->IsAdReady());
    EXPECT_TRUE(widget->IsLoading());
    EXPECT_TRUE(loading->activeSelf());
}

} // namespace
