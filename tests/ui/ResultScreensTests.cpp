/*
 * Checks how a finished shoe design is priced and rewarded, first through the static functions of
 * LevelCompleteScreen, then on a live screen. A scene test loads the screen with a rating and a
 * premium-paint flag, starts the tally with ShowPriceAndChecklist and then steps time, because
 * price, bonuses and buttons appear one after the other. The amounts are read back both from the
 * screen and from the labels of the ShoeBoxUI that was passed in with the load data. Button
 * presses are made before, during or after the tally, since the screen answers them differently at
 * these points.
 */
#include "tests/ui/PlayerStateScene.h"

#include "ui/Header.h"
#include "ui/LevelCompleteChecklistItem.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/RewardedVideoButton.h"

#include "game/play/ShoeBoxUI.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserLevelDesignData.h"

#include "framework/UI/ScreenManager.h"
#include "framework/Utils/MainThreadDispatcher.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vantorra::Data::DesignType;
using Vantorra::Data::RatingBonusType;
using Vantorra::UI::LevelCompleteScreen;

TEST(LevelCompleteRules, CountUpStepAtSixtyFramesASecond) {
    struct Case {
        float price;
        float step;
    };
    // Each wait of 0.5 / price seconds lasts at least one frame, so a step adds price / 30 (at least 1).
    const Case cases[] = {{1, 1}, {10, 1}, {30, 1}, {60, 2}, {120, 4}, {200, 7}, {1000, 33}};
    // 200 / 30 is 6.67 and rounds to 7, 1000 / 30 is 33.3 and rounds to 33, and 10 / 30 is raised
    // to the minimum of 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_FLOAT_EQ(LevelCompleteScreen::CountUpStep(1.0f / 60.0f, c.price), c.step);
    }
}

TEST(LevelCompleteRules, CountUpStepRoundsHalvesToEvenAndIsZeroWithoutAPrice) {
    // With a price of 4 a step is frame time x 8, exact in binary.
    EXPECT_FLOAT_EQ(LevelCompleteScreen::CountUpStep(0.3125f, 4.0f), 2.0f);  // 2.5
    // 2.5 goes down to the even 2 and 3.5 goes up to the even 4. Rounding halves upwards would
    // give 3 and 4, so the first value is the one that tells the two rules apart.
    EXPECT_FLOAT_EQ(LevelCompleteScreen::CountUpStep(0.4375f, 4.0f), 4.0f);  // 3.5
    EXPECT_FLOAT_EQ(LevelCompleteScreen::CountUpStep(0.0625f, 4.0f), 1.0f);  // 0.5, never below 1
    // The wait of 0.5 / price has no meaning at price 0, so the minimum of 1 does not apply and
    // the step is 0.
    EXPECT_FLOAT_EQ(LevelCompleteScreen::CountUpStep(1.0f / 60.0f, 0.0f), 0.0f);
}

TEST(LevelCompleteRules, BonusesShareThePriceOutOverTheChecklistLines) {
    // Four lines, three bonuses: + 1/4, + 2/4, + 3/4 of the price.
    const float price = 120.0f;
    // The k-th bonus adds price * k / 4. For 120 the three increments are 30, 60 and 90, which
    // gives the running sums 30, 90 and 180.
    float sum = 0.0f;
    const float expected[] = {30.0f, 90.0f, 180.0f};
    for (int k = 1; k <= 3; ++k) {
        sum += LevelCompleteScreen::BonusIncrement(price, k, 4);
        EXPECT_FLOAT_EQ(sum, expected[k - 1]);
    }
    EXPECT_EQ(LevelCompleteScreen::FormatPrice(price + sum), "$300.00") << "the ad bonus makes it price x 2.5";
    EXPECT_FLOAT_EQ(LevelCompleteScreen::BonusIncrement(price, 1, 0), 0.0f) << "a box without lines gives no bonus";
    // Increments are shares of the price, so a free design gains nothing even from its third
    // bonus.
    EXPECT_FLOAT_EQ(LevelCompleteScreen::BonusIncrement(0.0f, 3, 4), 0.0f);
}

TEST(LevelCompleteRules, BonusRules) {
    using In = LevelCompleteScreen::BonusInputs;
    auto make = [](DesignType type, int rating, float painted, bool premium, const char* box, bool perfectBox) {
        In in;
        in.designType = type;
        in.rating = rating;
        in.percentagePainted = painted;
        // This mark counts for free style designs alone and must be exceeded: 0.7 painted earns
        // nothing, 0.71 earns PerfectMatch. Guided designs go by the rating instead, where 5 is
        // enough with 0.2 painted and 4 is not enough with 1.0 painted.
        in.freestyleWholeShoePercentage = 0.7f;
        in.usedPremiumPaint = premium;
        in.selectedShoeBoxId = box;
        // The selected id is compared with this one exactly, case included, so "box_classic"
        // counts as a different box.
        in.defaultShoeBoxId = "Box_Classic";
        in.boxedPerfectly = perfectBox;
        return in;
    };
    struct Case {
        const char* name;
        In in;
        std::vector<RatingBonusType> earned;
    };
    const Case cases[] = {
        {"guided, five stars", make(DesignType::Guided, 5, 0.2f, false, "Box_Classic", false),
         {RatingBonusType::PerfectMatch}},
        {"guided, four stars", make(DesignType::Guided, 4, 1.0f, false, "Box_Classic", false), {}},
        {"free style painted exactly at the mark", make(DesignType::FreeStyle, 5, 0.7f, false, "Box_Classic", false),
         {}},
        {"free style painted past the mark", make(DesignType::FreeStyle, 3, 0.71f, false, "Box_Classic", false),
         {RatingBonusType::PerfectMatch}},
        {"premium paint", make(DesignType::Guided, 0, 0, true, "Box_Classic", false),
         {RatingBonusType::UsedPremiumPaint}},
        {"another box", make(DesignType::Guided, 0, 0, false, "Box_Neon", false),
         {RatingBonusType::UsedUnlockedShoeBox}},
        {"box id differs only in case", make(DesignType::Guided, 0, 0, false, "box_classic", false),
         {RatingBonusType::UsedUnlockedShoeBox}},
        {"perfect boxing", make(DesignType::Guided, 0, 0, false, "Box_Classic", true),
         {RatingBonusType::PerfectBoxing}},
        {"everything, in award order", make(DesignType::Guided, 5, 1.0f, true, "Box_Neon", true),
         {RatingBonusType::PerfectMatch, RatingBonusType::UsedPremiumPaint, RatingBonusType::UsedUnlockedShoeBox,
          RatingBonusType::PerfectBoxing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Vectors are compared element by element, so a missing, an extra or a misplaced bonus
        // fails the row. The order in which bonuses are awarded is therefore part of what is
        // checked.
        EXPECT_EQ(LevelCompleteScreen::EarnedBonuses(c.in), c.earned);
    }
}

// The screen on a screen stack, with a box label set of four lines and a player who finished A1.
class LevelCompleteScene : public uitest::PlayerStateScene {
protected:
    void SetUp() override {
        PlayerStateScene::SetUp();
        engine::GameObject::Create("Dispatcher")->AddComponent<Kestrion::Utils::MainThreadDispatcher>();
        level = Vantorra::Data::ContentManager::Instance()->LevelLibrary()->GetLevelFromId("Shoe_A");
        // Five stars are worth 120, the price the tally tests count up to, while a rating of 0
        // gives a price of 0.
        level->ratingValues = {24, 48, 72, 96, 120};
        // The continue test reads the stored price of design A1, so a completed record of it has
        // to exist.
        CompleteDesigns(1);
        // Chosen before any load, this box earns the unlocked-box bonus that the tally test counts
        // as one of its three.
        userData->SetSelectedShoeBox("Box_Neon");

        engine::GameObject* stack = engine::GameObject::Create("Screens");
        stack->AddComponent<Kestrion::UI::ScreenManager>();
        engine::GameObject* object = engine::GameObject::Create("LevelCompleteScreen", stack->transform());
        // The object stays inactive while its references are filled in and is switched on at the
        // end, so the screen becomes active with its buttons, texts and header already in place.
        object->SetActive(false);
        screen = object->AddComponent<LevelCompleteScreen>();
        // Makes a named child of the screen with a RectTransform, to which the caller adds the
        // component it needs.
        auto child = [object](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name, object->transform());
            go->AddComponent<engine::RectTransform>();
            return go;
        };
        screen->footerButtons = child("Footer")->AddComponent<engine::CanvasGroup>();
        screen->bonusText = child("Bonus")->AddComponent<engine::Text>();
        screen->replayButton = child("Replay")->AddComponent<engine::Button>();
        screen->continueButton = child("Continue")->AddComponent<engine::Button>();
        screen->sellToCustomerButton = child("Sell")->AddComponent<engine::Button>();
        screen->shareButton = child("Share")->AddComponent<engine::Button>();
        engine::GameObject* headerObject = child("Header");
        auto* header = headerObject->AddComponent<Vantorra::UI::Header>();
        header->rectTransform = headerObject->GetComponent<engine::RectTransform>();
        header->canvasGroup = headerObject->AddComponent<engine::CanvasGroup>();
        engine::GameObject* bonusObject = child("ClaimBonus");
        auto* bonusButton = bonusObject->AddComponent<Vantorra::UI::RewardedVideoButton>();
        bonusButton->button = bonusObject->AddComponent<engine::Button>();
        screen->header = header;
        screen->claimBonusButton = bonusButton;
        object->SetActive(true);

        // The box labels live outside the screen's own hierarchy. The screen gets to them through
        // the ShoeBoxUI pointer in its load data.
        engine::GameObject* labels = engine::GameObject::Create("ShoeBoxUI");
        box = labels->AddComponent<Vantorra::Game::ShoeBoxUI>();
        box->CostLabelContainer = engine::GameObject::Create("Cost", labels->transform())->transform();
        // The text sits on the container itself, so hiding the container hides the price with it.
        box->CostLabel = box->CostLabelContainer->gameObject()->AddComponent<engine::Text>();
        // Four lines make the divisor of the bonus shares 4. PerfectLace is in the set as a line
        // that stays unticked, and PerfectBoxing has no line here.
        for (RatingBonusType type : {RatingBonusType::PerfectMatch, RatingBonusType::PerfectLace,
                                     RatingBonusType::UsedUnlockedShoeBox, RatingBonusType::UsedPremiumPaint}) {
            engine::GameObject* line = engine::GameObject::Create("Line", labels->transform());
            // Same order as for the screen: the line is switched on once its animator and bonus
            // type are set.
            line->SetActive(false);
            auto* item = line->AddComponent<Vantorra::UI::LevelCompleteChecklistItem>();
            auto* lineAnimator = line->AddComponent<engine::Animator>();
            lineAnimator->SetController(std::string("ChecklistItem"));
            item->animator = lineAnimator;
            item->bonusType = type;
            line->SetActive(true);
            box->ChecklistItems.emplace_back(item);
        }
        box->StarsRow = engine::GameObject::Create("Stars", labels->transform());
        // Five slots are the upper limit for lit stars, whatever rating is loaded.
        for (int i = 0; i < 5; ++i)
            box->Stars.emplace_back(engine::GameObject::Create("Lit", box->StarsRow->transform()));
    }

    // Loads the first design of Shoe_A and runs two frames. The tally does not start here, so a
    // test can look at the loaded state before it calls ShowPriceAndChecklist. The level's design
    // list must not be empty, and the design is handed over as a raw pointer that the level keeps
    // owning.
    void LoadScreen(int rating, bool premium) {
        Vantorra::UI::LevelCompleteScreenData data;
        data.LevelData = level;
        data.DesignData = level->designs.front().get();
        data.Rating = rating;
        data.ShoeBoxUI = box;
        data.UsedPremiumPaint = premium;
        screen->Load(data);
        Step(2);
    }

    std::string CostText() const { return box->CostLabel->text(); }

    // These three pointers do not own what they point to: the level belongs to the library, the
    // screen and the box to the scene.
    Vantorra::Data::LevelData* level = nullptr;
    LevelCompleteScreen* screen = nullptr;
    Vantorra::Game::ShoeBoxUI* box = nullptr;
};

TEST_F(LevelCompleteScene, PriceCountsUpInHalfASecondThenBonusesAndButtonsFollow) {
    LoadScreen(5, true);
    EXPECT_EQ(CostText(), "$0.00");
    // Buttons are hidden by a scale of 0 and not by deactivating them, so the tests look at
    // localScale.
    EXPECT_FLOAT_EQ(screen->continueButton->transform()->localScale().x, 0.0f);
    screen->ShowPriceAndChecklist();
    // At 4 dollars a frame the 120 need about 30 frames, so 15 frames land in the middle of the
    // count.
    Step(15);
    const std::string midway = CostText();
    EXPECT_NE(midway, "$0.00");
    EXPECT_NE(midway, "$120.00") << "about 30 frames of 4 dollars each";
    // This makes 35 frames in all, a few more than the count needs.
    Step(20);
    EXPECT_EQ(CostText(), "$120.00");
    // Three bonuses (match, unlocked box, premium paint) over four lines, 0.25 s apart.
    StepSeconds(1.0f);
    EXPECT_EQ(screen->CheckedItems(), 3);
    // The increments are 30, 60 and 90. The divisor is the number of lines, 4, and not the number
    // of bonuses earned.
    EXPECT_FLOAT_EQ(screen->BonusCurrency(), 180.0f);
    EXPECT_EQ(screen->bonusText->text(), "$180.00");
    const bool ticked[] = {true, false, true, true}; // the lace line is never earned
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(box->ChecklistItems[i]->animator->GetBool("Bool_IsOn"), ticked[i]) << "line " << i;
    EXPECT_FALSE(screen->TallyFinished());
    EXPECT_FLOAT_EQ(screen->continueButton->transform()->localScale().x, 0.0f) << "buttons wait 2.25 s";
    // Buttons are now checked about 3.7 s after the price was complete, which leaves room for
    // their wait and for growing from scale 0 to 1.
    StepSeconds(2.7f);
    EXPECT_TRUE(screen->TallyFinished());
    EXPECT_FLOAT_EQ(screen->continueButton->transform()->localScale().x, 1.0f);
}

TEST_F(LevelCompleteScene, TheBoxPrintLightsOneStarPerRatingPoint) {
    // Hiding the tag takes away stars and price together, and the loads below have to bring both
    // back.
    box->ShowPriceTag(false);
    EXPECT_FALSE(box->StarsRow->activeSelf());
    EXPECT_FALSE(box->CostLabelContainer->gameObject()->activeSelf()) << "no tag while the box is filled";
    // 7 is above both the five star slots and the five rating values, so it checks that a rating
    // too high lights five stars and does not run past the end.
    for (int rating : {0, 3, 5, 7}) {
        LoadScreen(rating, false);
        int lit = 0;
        for (const auto& star : box->Stars)
            lit += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, std::min(rating, 5)) << "rating " << rating;
        EXPECT_TRUE(box->Stars.front()->activeSelf() == (rating > 0)) << "the first slots light first";
        EXPECT_TRUE(box->StarsRow->activeSelf());
        EXPECT_TRUE(box->CostLabelContainer->gameObject()->activeSelf());
    }
}

TEST_F(LevelCompleteScene, AdBonusIsOfferedOnlyAfterTheTallyAndClaimedOnce) {
    int shows = 0;
    gameManager->SetRewardedAdShow([&shows](auto onClose, auto onReward) {
        ++shows;
        onReward();
        onClose(Vantorra::Ads::ShowResult::Finished);
    });
    LoadScreen(5, true);
    EXPECT_FALSE(screen->claimBonusButton->IsInteractable());
    screen->ShowPriceAndChecklist();
    // Ten frames are a third of the price count, so the press below comes in mid-tally and must
    // not open an ad.
    Step(10);
    screen->OnPressBonus();
    EXPECT_EQ(shows, 0) << "the bonus sum is not known yet";
    // Covers the half second of counting, three bonuses 0.25 s apart and the 2.25 s wait for the
    // buttons.
    StepSeconds(4.5f);
    ASSERT_TRUE(screen->TallyFinished());
    EXPECT_TRUE(screen->claimBonusButton->IsInteractable());
    screen->OnPressBonus();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(screen->BonusCollected());
    // The price of 120 plus the bonus sum of 180. The second press further down must leave it at
    // 300 and not add 180 again.
    EXPECT_FLOAT_EQ(screen->PriceTagValue(), 300.0f);
    EXPECT_EQ(CostText(), "$300.00");
    EXPECT_FALSE(screen->claimBonusButton->IsInteractable());
    screen->OnPressBonus();
    EXPECT_EQ(shows, 1);
    EXPECT_FLOAT_EQ(screen->PriceTagValue(), 300.0f);
    // A finished share does not offer the claimed bonus again.
    screen->OnPressShare();
    EXPECT_FALSE(screen->claimBonusButton->IsInteractable());
    // Sharing must hand the footer back, or the player could not leave the screen.
    EXPECT_TRUE(screen->footerButtons->interactable());
}

TEST_F(LevelCompleteScene, ContinueStoresThePriceBeforeSavingAndActsOnce) {
    LoadScreen(5, false);
    screen->ShowPriceAndChecklist();
    StepSeconds(4.5f);
    const float price = screen->PriceTagValue();
    // Prices are not negative, so -1 means that no save has happened yet. The listener fills it at
    // the first save and leaves it alone at later ones.
    float priceAtSave = -1.0f;
    // The price is read inside the save event because a look afterwards could not show whether it
    // was stored before or after the save.
    SaveManager::OnSave.Add([&](const std::string&) {
        if (priceAtSave < 0.0f) priceAtSave = userData->GetCompletedDesign("Shoe_A", "A1")->Price;
    });
    // Both presses come before a frame has run, like a quick double tap, so the screen cannot rely
    // on a later frame to block the second.
    screen->OnPressContinue();
    screen->OnPressContinue();
    EXPECT_TRUE(screen->IsEnding());
    EXPECT_FALSE(screen->footerButtons->interactable());
    Step(2);
    EXPECT_FLOAT_EQ(userData->GetCompletedDesign("Shoe_A", "A1")->Price, price);
    EXPECT_FLOAT_EQ(priceAtSave, price) << "the save already holds the stored price";
}

TEST_F(LevelCompleteScene, SellingAFreeDesignPaysWithoutWaitingForCoins) {
    LoadScreen(0, false);
    screen->ShowPriceAndChecklist();
    StepSeconds(3.0f);
    EXPECT_EQ(CostText(), "$0.00") << "a price of 0 shows at once";
    // The selected box still earns its bonus, but a share of a price of 0 is 0.
    EXPECT_FLOAT_EQ(screen->BonusCurrency(), 0.0f);
    int changes = 0;
    // The event is static and the handler refers to a local counter, so it is removed before the
    // test ends. Otherwise a later currency change would write to a variable that no longer
    // exists.
    auto token = Vantorra::Game::UserData::OnCurrencyChanged.Add([&changes](float, float) { ++changes; });
    screen->OnPressSellToCustomer();
    StepSeconds(0.6f);
    // A sale that waited for its last coin to land would never finish here, as a price of 0 sends
    // none.
    EXPECT_EQ(changes, 1) << "the sale settles although no coin flew";
    Vantorra::Game::UserData::OnCurrencyChanged.Remove(token);
}

} // namespace
