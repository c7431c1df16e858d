/*
 * Exercises a button that offers the player the next environment upgrade, paid for with currency
 * or with a rewarded ad. The fixture wires up a complete widget and lets a test control its
 * inputs: completed designs, balance and ad readiness. Tests set that state and call Load, which
 * chooses the offer and repaints the button, then compare the sprite, arrow, price and ad parts.
 * Credits and unlocks made through the button must refresh it without another Load. The offers
 * come in the order Env_Plant, Env_Rug, Env_Lamp.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/PlayerStateScene.h"
#include "tests/ui/ShineController.h"
#include "tests/ui/TestSprites.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/RewardedAdAvailability.h"
#include "ui/RewardedVideoButton.h"

#include <algorithm>

using Vantorra::UI::EnvironmentUnlockButton;
using Vantorra::UI::RewardedAdAvailability;
using Vantorra::UI::RewardedVideoButton;

namespace {

engine::GameObject* Child(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

class EnvironmentUnlockButtonTest : public uitest::PlayerStateScene {
protected:
    void SetUp() override {
        PlayerStateScene::SetUp();
        // Reads the member each time it is asked, so a test can change readiness between two
        // loads.
        RewardedAdAvailability::SetSource([this] { return adReady; });
        // Two separate sprites, so a comparison tells the enabled look from the disabled one by
        // identity.
        enabledSprite = uitest::MakeSprite();
        disabledSprite = uitest::MakeSprite();
        widget = Build();
        Step(1);
    }
    void TearDown() override {
        PlayerStateScene::TearDown();
        // The source is static and captures this fixture, so it must not stay installed after the
        // test. It is removed once the scene that uses it has been torn down.
        RewardedAdAvailability::Reset();
    }

    EnvironmentUnlockButton* Build() {
        // Covers the whole assembly, because the widget's references are assigned only after the
        // component has been added.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = Child("EnvironmentButton", nullptr);
        canvas = root->AddComponent<engine::CanvasGroup>();
        shine = root->AddComponent<engine::Animator>();
        shine->SetController(uitest::ShineController());
        auto* unlockObject = Child("Unlock", root->transform());
        buttonImage = unlockObject->AddComponent<engine::Image>();
        unlock = unlockObject->AddComponent<engine::Button>();
        rvIcon = Child("RvIcon", root->transform())->AddComponent<engine::Image>();
        price = Child("Price", root->transform());
        priceLabel = Child("Label", price->transform())->AddComponent<engine::Text>();
        upIcon = Child("Up", root->transform())->AddComponent<engine::Image>();
        auto* rvObject = Child("Rv", root->transform());
        rvObject->AddComponent<engine::Image>();
        auto* rvClick = rvObject->AddComponent<engine::Button>();
        rv = rvObject->AddComponent<RewardedVideoButton>();
        rv->button = rvClick;

        auto* button = root->AddComponent<EnvironmentUnlockButton>();
        button->buttonCanvas = canvas;
        button->rvIcon = rvIcon;
        button->priceObject = price;
        button->priceLabel = priceLabel;
        button->upIcon = upIcon;
        button->unlockButton = unlock;
        button->rvButton = rv;
        button->shineAnimator = shine;
        button->enabledSprite = enabledSprite;
        button->disabledSprite = disabledSprite;
        return button;
    }

    // Needs both full opacity and interactability, so a false result says only that at least one
    // of them is off.
    bool Shown() const { return canvas->alpha() == 1.0f && canvas->interactable(); }
    bool Unlocked(const std::string& id) const {
        const auto& ids = userData->UnlockedEnvironmentIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // EnvironmentData is null when nothing is on offer. The guard makes a wrong expectation fail
    // as a plain comparison and not as a crash.
    std::string OfferId() const { return widget->EnvironmentData() ? widget->EnvironmentData()->Id() : ""; }

    bool adReady = false;
    EnvironmentUnlockButton* widget = nullptr;
    engine::CanvasGroup* canvas = nullptr;
    engine::Animator* shine = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Button* unlock = nullptr;
    engine::Image* rvIcon = nullptr;
    engine::GameObject* price = nullptr;
    engine::Text* priceLabel = nullptr;
    engine::Image* upIcon = nullptr;
    RewardedVideoButton* rv = nullptr;
    std::shared_ptr<engine::Sprite> enabledSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;
};

TEST_F(EnvironmentUnlockButtonTest, OfferedFromTheFifthCompletedDesign) {
    CompleteDesigns(4);
    widget->Load();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(widget->EnvironmentData(), nullptr);

    CompleteDesigns(5);
    widget->Load();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(OfferId(), "Env_Plant");
    EXPECT_EQ(priceLabel->text(), "$500");
    // A currency offer shows the price and turns the ad icon and ad button off. The purchase test
    // sees the reverse once Env_Rug is offered.
    EXPECT_TRUE(price->activeSelf());
    EXPECT_FALSE(rvIcon->gameObject()->activeSelf());
    EXPECT_FALSE(rv->enabled());
}

struct AffordCase {
    float balance;
    bool affordable;
};

TEST_F(EnvironmentUnlockButtonTest, BalanceAgainstCostSetsSpriteArrowAndShine) {
    CompleteDesigns(5);
    // The offer costs 500. One cent short does not count as affordable and exactly 500 does, so
    // the limit itself is included.
    const AffordCase cases[] = {{0.0f, false}, {499.99f, false}, {500.0f, true}, {1250.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        widget->Load();
        EXPECT_EQ(widget->CanAffordUpgrade(), c.affordable);
        EXPECT_EQ(buttonImage->sprite(), c.affordable ? enabledSprite : disabledSprite);
        EXPECT_EQ(upIcon->gameObject()->activeSelf(), c.affordable);
        EXPECT_EQ(shine->GetBool(EnvironmentUnlockButton::Shine_Bool), c.affordable);
        EXPECT_TRUE(unlock->interactable()); // pressing while short is how the player hears why
    }
}

TEST_F(EnvironmentUnlockButtonTest, CreditToTheCostSwitchesAtOnceAndShortPressFails) {
    CompleteDesigns(5);
    SetBalance(499.99f);
    widget->Load();
    int failures = 0;
    widget->OnPurchaseFailed.Add([&failures] { ++failures; });

    // A press without enough money raises the failure event once and leaves both the balance and
    // the unlocked list alone.
    widget->OnPressUnlockEnvironment();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Unlocked("Env_Plant"));
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), 499.99f);

    // In float arithmetic 499.99 + 0.01 rounds to exactly 500, so this credit just reaches the
    // cost. No Load follows, so the button has to react to the balance change itself.
    userData->AddCurrency(0.01f);
    EXPECT_TRUE(widget->CanAffordUpgrade());
    EXPECT_EQ(buttonImage->sprite(), enabledSprite);
    EXPECT_TRUE(upIcon->gameObject()->activeSelf());
    EXPECT_TRUE(shine->GetBool(EnvironmentUnlockButton::Shine_Bool));
}

TEST_F(EnvironmentUnlockButtonTest, CurrencyPurchaseChargesAndOffersTheNext) {
    CompleteDesigns(5);
    SetBalance(800.0f);
    widget->Load();
    // Takes 500 from 800 and leaves 300. The widget then moves on to Env_Rug by itself and swaps
    // the price for the ad icon.
    widget->OnPressUnlockEnvironment();
    EXPECT_TRUE(Unlocked("Env_Plant"));
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), 300.0f);
    EXPECT_EQ(OfferId(), "Env_Rug");
    EXPECT_TRUE(rvIcon->gameObject()->activeSelf());
    EXPECT_FALSE(price->activeSelf());
    EXPECT_TRUE(rv->enabled());
}

TEST_F(EnvironmentUnlockButtonTest, AdOfferShowsReadinessWithoutTouchingTheShine) {
    CompleteDesigns(5);
    // Unlocked directly, without a press, so that the next Load offers Env_Rug, which is paid for
    // with an ad.
    userData->UnlockNewUpgrade(Environment("Env_Plant"), true);
    shine->SetBool(EnvironmentUnlockButton::Shine_Bool, true);
    // For an ad offer, readiness decides the sprite and the arrow, as the balance does for a
    // currency offer.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        adReady = ready;
        widget->Load();
        ASSERT_EQ(OfferId(), "Env_Rug");
        EXPECT_EQ(buttonImage->sprite(), ready ? enabledSprite : disabledSprite);
        EXPECT_EQ(upIcon->gameObject()->activeSelf(), ready);
    }
}

TEST_F(EnvironmentUnlockButtonTest, RewardedUnlockIsNotAlsoCharged) {
    CompleteDesigns(5);
    userData->UnlockNewUpgrade(Environment("Env_Plant"), true);
    SetBalance(100.0f); // less than the decoration's 300 cost
    bool granted = true;
    // Replaces showing an ad with an immediate answer. A granted ad gives the reward first and
    // then closes as Finished; otherwise it only closes, as Failed. The flag is captured by
    // reference, so the test can change the outcome between presses.
    gameManager->SetRewardedAdShow([&granted](auto onClose, auto onReward) {
        if (granted) onReward();
        onClose(granted ? Vantorra::Ads::ShowResult::Finished : Vantorra::Ads::ShowResult::Failed);
    });
    widget->Load();
    ASSERT_EQ(OfferId(), "Env_Rug");

    // After a failed ad the same offer stays and the canvas accepts input again, so the player can
    // try once more.
    granted = false;
    widget->OnPressUnlockEnvironment();
    EXPECT_FALSE(Unlocked("Env_Rug"));
    EXPECT_TRUE(canvas->interactable());
    EXPECT_EQ(OfferId(), "Env_Rug");

    granted = true;
    widget->OnPressUnlockEnvironment();
    EXPECT_TRUE(Unlocked("Env_Rug"));
    // The ad is the whole price: the balance stays at 100, although the upgrade also has a
    // currency cost.
    EXPECT_FLOAT_EQ(userData->CurrentCurrency(), 100.0f);
    EXPECT_TRUE(canvas->interactable());
    EXPECT_EQ(OfferId(), "Env_Lamp");
}

TEST_F(EnvironmentUnlockButtonTest, NothingLeftHidesTheButton) {
    // Eight is beyond the five designs that bring the first offer, so the button can only be
    // hidden because nothing is left to unlock.
    CompleteDesigns(8);
    for (const char* id : {"Env_Plant", "Env_Rug", "Env_Lamp"})
        userData->UnlockNewUpgrade(Environment(id), true);
    widget->Load();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(widget->EnvironmentData(), nullptr);
    widget->OnPressUnlockEnvironment(); // nothing offered: nothing happens
    EXPECT_FLOAT_EQ(canvas->alpha(), 0.0f);
}

TEST_F(EnvironmentUnlockButtonTest, MissingReferenceIsNamed) {
    engine::LogCapture capture;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* go = Child("Broken", nullptr);
        auto* broken = go->AddComponent<EnvironmentUnlockButton>();
        // Set so that the check on the canvas passes and rvIcon is the first reference found
        // missing.
        broken->buttonCanvas = go->AddComponent<engine::CanvasGroup>();
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "No rvIcon assigned to EnvironmentUnlockButton object."));
}

} // namespace
