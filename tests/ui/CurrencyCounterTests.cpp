/*
 * Checks that a money label follows the player's balance, shown with a dollar sign, thousands
 * separators and two decimals. The balance tests set the starting amount before building the
 * counter, because enabling is what copies it into the label. Later credits and spends go through
 * userData, and the label is read straight afterwards with no frame step in between, so the update
 * has to happen within the call.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Tally/TallyCounter.h"
#include "tests/ui/PlayerStateScene.h"
#include "ui/CurrencyCounter.h"

using Vantorra::UI::CurrencyCounter;

namespace {

class CurrencyCounterTest : public uitest::PlayerStateScene {
protected:
    CurrencyCounter* Build(bool setValueOnEnable = true) {
        // The counter's references are assigned after AddComponent, so the scope has to stay open
        // until they are set.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* go = engine::GameObject::Create("Currency");
        go->AddComponent<engine::RectTransform>();
        label = go->AddComponent<engine::Text>();
        auto* tally = go->AddComponent<Kestrion::UI::TallyCounter>();
        tally->SetTallyLabel(label);
        auto* counter = go->AddComponent<CurrencyCounter>();
        counter->tallyCounter = tally;
        counter->tallyLabel = label;
        counter->setValueOnEnable = setValueOnEnable;
        return counter;
    }

    engine::Text* label = nullptr;
};

TEST_F(CurrencyCounterTest, ShowsTheBalanceWhenEnabled) {
    SetBalance(1234.5f);
    Build();
    EXPECT_EQ(label->text(), "$1,234.50");
}

TEST_F(CurrencyCounterTest, FollowsEveryCreditAndSpendAtOnce) {
    SetBalance(0.0f);
    Build();
    struct Change {
        float amount; // positive: credit, negative: spend
        const char* shown;
    };
    // The amounts add up from row to row, so the order matters: 1,000,000 - 0.75 = 999,999.25,
    // then 0, then 12.50, then -7.50. All are multiples of a quarter, which a float holds exactly
    // at this size.
    const Change changes[] = {
        {1000000.0f, "$1,000,000.00"},
        {-0.75f, "$999,999.25"},
        {-999999.25f, "$0.00"},
        {12.5f, "$12.50"},
        {-20.0f, "$-7.50"}, // a spend past zero still shows what the player state holds
    };
    for (const auto& change : changes) {
        if (change.amount > 0)
            userData->AddCurrency(change.amount);
        else
            userData->SpendCurrency(-change.amount);
        EXPECT_EQ(label->text(), change.shown) << change.amount;
    }
}

TEST_F(CurrencyCounterTest, DisabledCounterIgnoresChangesAndCatchesUpWhenEnabled) {
    SetBalance(10.0f);
    CurrencyCounter* counter = Build();
    counter->SetEnabled(false);
    userData->AddCurrency(5.0f);
    EXPECT_EQ(label->text(), "$10.00");
    counter->SetEnabled(true);
    EXPECT_EQ(label->text(), "$15.00");
}

TEST_F(CurrencyCounterTest, WithoutRefreshOnEnableTheLabelWaitsForTheFirstChange) {
    SetBalance(10.0f);
    // Nothing is copied on enable, so the first change has to show the whole balance, 10 + 1 = 11,
    // and not just the credit.
    Build(false);
    EXPECT_EQ(label->text(), "");
    userData->AddCurrency(1.0f);
    EXPECT_EQ(label->text(), "$11.00");
}

TEST_F(CurrencyCounterTest, MissingLabelIsNamed) {
    // Opened before the inner block, so it is already listening when the build scope closes.
    engine::LogCapture capture;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* go = engine::GameObject::Create("Broken");
        go->AddComponent<engine::RectTransform>();
        auto* counter = go->AddComponent<CurrencyCounter>();
        counter->tallyCounter = go->AddComponent<Kestrion::UI::TallyCounter>();
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "No tallyLabel assigned to CurrencyCounter object."));
}

} // namespace
