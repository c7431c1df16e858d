/*
 * Instantiates the registered header prefab under a canvas and checks that it arrives fully wired,
 * with a balance counter that follows the player's currency. The prefabs are registered first and
 * taken out again at the end, since the registry is static.
 */
#include "content/ui/HudPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/PlayerStateScene.h"
#include "ui/CurrencyCounter.h"
#include "ui/Header.h"

using Vantorra::Content::HudPrefabs;

namespace {

class HudPrefabsTest : public uitest::PlayerStateScene {};

TEST_F(HudPrefabsTest, HeaderComesWiredWithItsBalanceCounter) {
    HudPrefabs::Register();
    SetBalance(2500.0f);
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();

    // Opened before the instantiation, so that missing reference errors from the header's start
    // are caught.
    engine::LogCapture capture;
    engine::GameObject* header =
        engine::Prefabs::Instantiate(HudPrefabs::HeaderPrefab, canvasObject->transform());
    Step(1);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "assigned to"));
    ASSERT_NE(header->GetComponent<Vantorra::UI::Header>(), nullptr);
    auto* counter = header->GetComponentInChildren<Vantorra::UI::CurrencyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->tallyLabel->text(), "$2,500.00");
    userData->SpendCurrency(0.5f);
    // Spending 0.5 from 2500 changes the label with no frame stepped in between, so the counter
    // has to react to the change itself.
    EXPECT_EQ(counter->tallyLabel->text(), "$2,499.50");

    header->GetComponent<Vantorra::UI::Header>()->HideLevelProgressBar();
    EXPECT_FALSE(header->transform()->Find("LevelProgressBar")->gameObject()->activeSelf());
    engine::Prefabs::Unregister(HudPrefabs::HeaderPrefab);
    engine::Prefabs::Unregister(HudPrefabs::CurrencyCounterPrefab);
}

} // namespace
