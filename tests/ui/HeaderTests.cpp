/*
 * Builds a header by hand in the fixture's scene and checks how it places itself on narrow
 * screens, how it hides and comes back, and what it logs when a reference is left out. Most of the
 * tests take their header from one builder, which leaves pointers to the surrounding parts in the
 * fixture, and they read the results from those parts. The canvas size has to be set before the
 * build and a frame stepped after it, because the header moves on its first frame.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/Header.h"

using Vantorra::UI::Header;

namespace {

class HeaderTest : public testsupport::SceneFixture {
protected:
    // The canvas size is static and outlives the scene, so it goes back to 1080x1920 here;
    // otherwise the last size a test set would carry over into the next one.
    void TearDown() override {
        SceneFixture::TearDown();
        engine::CanvasScreen::SetSize(1080, 1920);
    }

    // Each call overwrites the fixture's pointers, so they reach the parts of the latest header
    // alone.
    Header* Build() {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* go = engine::GameObject::Create("Header");
        rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({12, -40});
        group = go->AddComponent<engine::CanvasGroup>();
        bar = engine::GameObject::Create("LevelProgressBar", go->transform());
        bar->AddComponent<engine::RectTransform>();
        auto* barImage = bar->AddComponent<engine::Image>();
        button = engine::GameObject::Create("Settings", go->transform())->AddComponent<engine::Button>();
        auto* header = go->AddComponent<Header>();
        header->rectTransform = rect;
        header->canvasGroup = group;
        header->levelProgressBar = barImage;
        header->yOffset = -120;
        // Created without a parent, so it can move through the header's follower list but not
        // through the transform hierarchy.
        follower = engine::GameObject::Create("Title")->AddComponent<engine::RectTransform>();
        follower->SetAnchoredPosition({5, -300});
        header->followers.emplace_back(follower);
        return header;
    }

    engine::RectTransform* rect = nullptr;
    engine::RectTransform* follower = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* bar = nullptr;
    engine::Button* button = nullptr;
};

struct ScreenCase {
    int width;
    int height;
    bool moved;
};

TEST_F(HeaderTest, NarrowScreensMoveTheHeaderToItsOffset) {
    // The limit is a width to height ratio of 0.5625, which 1080/1920 and 1440/2560 both hit
    // exactly; only a ratio strictly below it moves the header.
    const ScreenCase cases[] = {
        {1080, 2340, true},  // 0.46
        {720, 1600, true},   // 0.45
        {1080, 1920, false}, // exactly the limit
        {1440, 2560, false}, // exactly the limit
        {1536, 2048, false}, // 0.75
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::CanvasScreen::SetSize(c.width, c.height);
        Header* header = Build();
        EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(12, -40)); // not before its first frame
        Step(1);
        EXPECT_EQ(rect->anchoredPosition(), c.moved ? engine::Vector2(0, -120) : engine::Vector2(12, -40));
        // What sits under the header drops as far as the header did, once.
        header->SetOffSet();
        // The header went from -40 to -120, a drop of 80, so the follower goes from -300 to -380.
        // The explicit call repeats what the first frame did; a second drop would give -460.
        EXPECT_EQ(follower->anchoredPosition(), c.moved ? engine::Vector2(5, -380) : engine::Vector2(5, -300));
        engine::Object::DestroyImmediate(header->gameObject());
        // The follower is not a child of the header, so it needs its own destruction before the
        // next pass.
        engine::Object::DestroyImmediate(follower->gameObject());
    }
}

TEST_F(HeaderTest, ToggleHidesAndRestoresLookAndTouch) {
    Header* header = Build();
    Step(1);
    header->ToggleHeader(true);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The button has no group of its own, so this shows the header's group blocking touches for
    // its children.
    EXPECT_FALSE(button->IsInteractable());
    header->ToggleHeader(false);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(HeaderTest, LevelScreensHideTheProgressBar) {
    Header* header = Build();
    header->HideLevelProgressBar();
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(header->gameObject()->activeSelf());
}

TEST_F(HeaderTest, MissingCanvasGroupIsNamed) {
    engine::LogCapture capture;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* go = engine::GameObject::Create("Header");
        auto* header = go->AddComponent<Header>();
        header->rectTransform = go->AddComponent<engine::RectTransform>();
    }
    // Read after the build scope has closed, with the rect assigned and the group left null.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No canvasGroup assigned to Header object."));
}

} // namespace
