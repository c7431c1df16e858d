/*
 * Checks how UIManager covers a scene with an overlay and reveals it again. A test has
 * BuildRegistry assemble the manager and, if asked, an overlay CanvasGroup, then calls ShowScene
 * and steps time by hand. The outcome is read from the overlay's alpha and active flag and from
 * the manager's HasLoadedScene. The fixture's overlay pointer links the two halves, so
 * BuildRegistry has to run before a test touches it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/UIManager.h"

using Vantorra::UI::UIManager;

namespace {

class UIManagerTest : public testsupport::SceneFixture {
protected:
    /// Builds the registry the way the scene does: references set before it wakes.
    UIManager* BuildRegistry(bool withOverlay) {
        // The scope lasts until the function returns, so hideSceneCanvas is assigned while it is
        // still open.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = engine::GameObject::Create("UIManager");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        if (withOverlay) {
            auto* overlayObject = engine::GameObject::Create("HideScene", root->transform());
            overlayObject->AddComponent<engine::RectTransform>();
            overlay = overlayObject->AddComponent<engine::CanvasGroup>();
            // A faint, inactive overlay makes the later checks for alpha 1 and an active object
            // prove that the manager changed both.
            overlay->SetAlpha(0.25f);
            overlayObject->SetActive(false);
        }
        auto* manager = root->AddComponent<UIManager>();
        manager->hideSceneCanvas = overlay;
        return manager;
    }

    // Stays null after BuildRegistry(false), which is also what the manager then receives.
    engine::CanvasGroup* overlay = nullptr;
};

TEST_F(UIManagerTest, InitCoversTheSceneAndTakesItsCanvas) {
    UIManager* manager = BuildRegistry(true);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_NE(manager->Canvas(), nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    EXPECT_FALSE(manager->HasLoadedScene());
    Step(30);
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f); // stays opaque until the store shows
}

TEST_F(UIManagerTest, FirstStoreScreenFadesTheOverlayOnceOverTwoSeconds) {
    UIManager* manager = BuildRegistry(true);
    Step(1);
    manager->ShowScene();
    EXPECT_TRUE(manager->HasLoadedScene());
    StepSeconds(1.0f);
    EXPECT_GT(overlay->alpha(), 0.0f);
    EXPECT_LT(overlay->alpha(), 1.0f);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    // Brings the total to 2.1 s, just past the two-second fade.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    // Back from a level: the store's screen loads again, and nothing comes back or fades again.
    manager->ShowScene();
    Step(5);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f);
}

TEST_F(UIManagerTest, SecondShowDuringTheFadeDoesNotRestartIt) {
    UIManager* manager = BuildRegistry(true);
    manager->ShowScene();
    StepSeconds(1.5f);
    const float midway = overlay->alpha();
    manager->ShowScene();
    Step(1);
    EXPECT_LE(overlay->alpha(), midway);
    // The total is now 2.1 s plus one frame. A fade restarted at 1.5 s would still be running,
    // with the overlay active.
    StepSeconds(0.6f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, WithoutOverlayShowSceneOnlyRecordsTheReveal) {
    UIManager* manager = BuildRegistry(false);
    manager->ShowScene();
    Step(3);
    EXPECT_TRUE(manager->HasLoadedScene());
    EXPECT_EQ(manager->MainMenuScreen(), nullptr);
    EXPECT_EQ(manager->SectionSelectWidget(), nullptr);
}

} // namespace
