/*
 * Exercises the smaller UI components by building them in a scene, setting their public fields,
 * calling them and reading back sprites, colours, alpha, scroll position or child counts. Where
 * references must be in place before a component wakes, the objects are built inside a
 * Scene::BuildScope block and used once it closes. Timed effects are advanced with Step and
 * StepSeconds, so the durations in a test add up to one clock. The localisation tests at the end
 * need no scene; those that load terms share the static LocalizationManager and reset it before
 * and after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/play/ShoeGestureManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/ui/TestSprites.h"
#include "ui/InsufficientFundsWidget.h"
#include "ui/LabelAndImageButton.h"
#include "ui/LabelButton.h"
#include "ui/LevelDetailsCompletedDesignElement.h"
#include "ui/RatingElement.h"
#include "ui/ScriptLocalization.h"
#include "ui/ScrollToItem.h"
#include "ui/ShoeShelfCompletedDesignElement.h"
#include "ui/UIExtensions.h"
#include "ui/UIShoeSpawner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace ui = Vantorra::UI;

namespace {

// Adds a shorthand for UI objects to the scene fixture; ScrollToItemTest builds on it in turn.
class WidgetTest : public testsupport::SceneFixture {
protected:
    // Returns the object rather than its RectTransform, so that a call can be chained straight
    // into AddComponent or GetComponent. Without a parent argument the object is created with a
    // null parent.
    static engine::GameObject* Rect(const char* name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        return go;
    }
};

// ---- rating star ---------------------------------------------------------------------------------

TEST_F(WidgetTest, RatingStarShowsEmptyThenPulsesWhenEarned) {
    // Two separate sprites, so the comparisons below can tell the empty state from the earned one.
    auto blank = uitest::MakeSprite();
    auto obtained = uitest::MakeSprite();
    ui::RatingElement* star = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* container = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = Rect("Star");
        container = Rect("Container", root->transform());
        fill = Rect("Fill", container->transform())->AddComponent<engine::Image>();
        star = root->AddComponent<ui::RatingElement>();
        star->ratingFillImage = fill;
        star->ratingBlankSprite = blank;
        star->ratingObtainedSprite = obtained;
        star->ratingContainer = container;
        star->growSize = engine::Vector3(1.5f, 1.5f, 1.5f);
    }
    star->Load();
    EXPECT_EQ(fill->sprite(), blank);
    EXPECT_EQ(fill->color(), engine::Color(0, 0, 0, 1));

    star->ShowRating();
    EXPECT_EQ(fill->sprite(), obtained);
    EXPECT_EQ(fill->color(), engine::Color(1, 1, 1, 1));
    // The pulse grows for Scale_Speed seconds and shrinks for as long again. The extra 0.02 s
    // lands just after the peak of 1.5, where shrinking may have begun, so the check accepts
    // anything above 1.4.
    StepSeconds(ui::RatingElement::Scale_Speed + 0.02f);
    EXPECT_GT(container->transform()->localScale().x, 1.4f); // at (or just past) the peak
    StepSeconds(ui::RatingElement::Scale_Speed + 0.05f);
    EXPECT_FLOAT_EQ(container->transform()->localScale().x, 1.0f);

    // Earning it again mid-pulse restarts from where it is, and still ends at the rest size.
    star->ShowRating();
    StepSeconds(0.1f);
    star->ShowRating();
    // Counted from the second call, a whole pulse takes twice Scale_Speed, and 0.1 s is added as
    // margin. If the restart took the partly grown size as its rest size, the scale would end
    // above 1.
    StepSeconds(2 * ui::RatingElement::Scale_Speed + 0.1f);
    EXPECT_FLOAT_EQ(container->transform()->localScale().x, 1.0f);
}

TEST_F(WidgetTest, MissingEditorReferencesAreNamedInOrder) {
    // The capture has to exist before the scope below closes, because the components report their
    // missing references as they are set up.
    engine::LogCapture capture;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        Rect("Star")->AddComponent<ui::RatingElement>();
        auto* pip = Rect("Pip")->AddComponent<ui::LevelDetailsCompletedDesignElement>();
        // With shoeIcon filled in, the first gap this pip can report is completedSprite. The shelf
        // pip further down has nothing assigned and so names shoeIcon instead. Together they show
        // that a component checks its fields in order and names the first one missing.
        pip->shoeIcon = pip->gameObject()->AddComponent<engine::Image>();
        engine::GameObject::Create("ShelfPip")->AddComponent<ui::ShoeShelfCompletedDesignElement>();
        Rect("Spawner")->AddComponent<ui::UIShoeSpawner>();
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "No ratingFillImage assigned to RatingElement object."));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "No completedSprite assigned to LevelDetailsCompletedDesignElement object."));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "No shoeIcon assigned to ShoeShelfCompletedDesignElement object."));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "No rightParent assigned to UIShoeSpawner object."));
}

// ---- completed-design pips -------------------------------------------------------------------------

TEST_F(WidgetTest, PipsShowCompletedOrNot) {
    auto done = uitest::MakeSprite();
    auto notDone = uitest::MakeSprite();
    // This scope stays open to the end of the test, so the Load calls run inside it and work from
    // the references assigned just below.
    engine::Scene::BuildScope scope(*engine::Scene::Current());
    auto* shelfIcon = engine::GameObject::Create("Shelf")->AddComponent<engine::SpriteRenderer>();
    auto* shelfPip = shelfIcon->gameObject()->AddComponent<ui::ShoeShelfCompletedDesignElement>();
    shelfPip->shoeIcon = shelfIcon;
    auto* detailsIcon = Rect("Details")->AddComponent<engine::Image>();
    auto* detailsPip = detailsIcon->gameObject()->AddComponent<ui::LevelDetailsCompletedDesignElement>();
    detailsPip->shoeIcon = detailsIcon;
    shelfPip->completedSprite = detailsPip->completedSprite = done;
    shelfPip->uncompletedSprite = detailsPip->uncompletedSprite = notDone;
    // Going true, false, true covers the switch in both directions, so a pip that could only
    // change once would fail on the last round.
    for (bool completed : {true, false, true}) {
        shelfPip->Load(completed);
        detailsPip->Load(completed);
        EXPECT_EQ(shelfIcon->sprite(), completed ? done : notDone);
        EXPECT_EQ(detailsIcon->sprite(), completed ? done : notDone);
    }
}

// ---- label tinting ---------------------------------------------------------------------------------

engine::ColorBlock TextColours() {
    // The states get different colours, so a label tinted for the wrong state shows up in a
    // comparison. If the multiplier were applied, the normal red of 0.1 would come out as 0.3.
    engine::ColorBlock block;
    block.normalColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    block.highlightedColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
    block.pressedColor = engine::Color(0.3f, 0.4f, 0.5f, 1);
    block.selectedColor = engine::Color(0.4f, 0.5f, 0.6f, 1);
    block.disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 0.25f);
    block.colorMultiplier = 3.0f; // must not reach the labels
    return block;
}

TEST_F(WidgetTest, DisabledButtonTintsLabelsAndImagesAtOnce) {
    engine::Text* first = nullptr;
    engine::Text* second = nullptr;
    engine::Text* hiddenText = nullptr;
    engine::Image* extra = nullptr;
    ui::LabelAndImageButton* button = nullptr;
    // This block belongs to the button and drives the additional images, while textColors drives
    // the labels. The two disabled colours differ, so swapping the blocks would be noticed.
    engine::ColorBlock own;
    own.disabledColor = engine::Color(0.9f, 0.1f, 0.1f, 0.5f);
    own.fadeDuration = 1.0f; // the button's own graphic fades; the labels and images must not
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = Rect("Button");
        root->AddComponent<engine::Image>();
        first = Rect("First", root->transform())->AddComponent<engine::Text>();
        second = Rect("Second", root->transform())->AddComponent<engine::Text>();
        auto* hidden = Rect("Hidden", root->transform());
        hiddenText = hidden->AddComponent<engine::Text>();
        // Switched off before the button is added, so this label is already inactive whenever the
        // button gathers its labels.
        hidden->SetActive(false);
        extra = Rect("Extra", root->transform())->AddComponent<engine::Image>();
        button = root->AddComponent<ui::LabelAndImageButton>();
        button->SetColors(own);
        button->textColors = TextColours();
        button->additonalImages.emplace_back(extra);
    }
    Step(1);

    // No step follows before the colours are read, so the tint has to be complete when the call
    // returns. A tint that used the one-second fade would still be at its starting colour here.
    button->SetInteractable(false);
    EXPECT_EQ(first->color(), TextColours().disabledColor);
    EXPECT_EQ(second->color(), TextColours().disabledColor);
    EXPECT_EQ(hiddenText->color(), engine::Color::white()); // inactive labels are not gathered
    EXPECT_EQ(extra->color(), own.disabledColor);
    EXPECT_EQ(button->labels().size(), 2u);

    button->SetInteractable(true);
    EXPECT_EQ(first->color(), TextColours().normalColor);
    EXPECT_EQ(extra->color(), own.normalColor);
}

TEST_F(WidgetTest, LabelListSetByTheBuilderIsKept) {
    auto* root = Rect("Button");
    root->AddComponent<engine::Image>();
    auto* chosen = Rect("Chosen", root->transform())->AddComponent<engine::Text>();
    auto* other = Rect("Other", root->transform())->AddComponent<engine::Text>();
    auto* button = root->AddComponent<ui::LabelAndImageButton>();
    // Supplying a list replaces automatic gathering. Other is an active child with a Text and
    // would otherwise be picked up, so its white colour at the end shows that the given list was
    // left alone.
    button->SetLabels({engine::Ref<engine::Text>(chosen)});
    button->textColors = TextColours();
    ASSERT_EQ(button->labels().size(), 1u);
    EXPECT_EQ(button->labels()[0].Get(), chosen);
    button->SetInteractable(false);
    EXPECT_EQ(chosen->color(), TextColours().disabledColor);
    EXPECT_EQ(other->color(), engine::Color::white());
}

TEST_F(WidgetTest, LabelButtonTintsItsFirstLabel) {
    auto* root = Rect("Button");
    root->AddComponent<engine::Image>();
    auto* first = Rect("First", root->transform())->AddComponent<engine::Text>();
    auto* second = Rect("Second", root->transform())->AddComponent<engine::Text>();
    auto* button = root->AddComponent<ui::LabelButton>();
    button->textColors = TextColours();
    // Both texts are active children, so only their order under the button decides which one is
    // tinted. The second must keep its default white.
    button->SetInteractable(false);
    EXPECT_EQ(button->label(), first);
    EXPECT_EQ(first->color(), TextColours().disabledColor);
    EXPECT_EQ(second->color(), engine::Color::white());
}

TEST_F(WidgetTest, SetAlphaKeepsTheColour) {
    auto* image = Rect("Image")->AddComponent<engine::Image>();
    // Red, green and blue differ from one another, so a channel that was swapped or overwritten
    // would break the comparison.
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    ui::UIExtensions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    // No expectation follows; getting past the call with a null graphic is the check itself.
    ui::UIExtensions::SetAlpha(nullptr, 0.5f); // ignored
}

// ---- insufficient-funds notice -------------------------------------------------------------------

TEST_F(WidgetTest, NoticeStartsHiddenAndASecondTimedShowRestartsTheTimer) {
    auto* go = Rect("Notice");
    // The group goes on before the widget, and its alpha is read without a step in between, so the
    // notice must already be hidden once the widget has been added.
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* notice = go->AddComponent<ui::InsufficientFundsWidget>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    // On a clock starting here, the checks fall at 0.3 s, 1.4 s and 2.1 s. The first call would
    // hide the notice at about 1.0 s, and the second, made at 0.8 s, moves that to about 1.8 s. An
    // old timer left running would therefore fail the middle check.
    notice->ShowAndHideWithDelay(1.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    StepSeconds(0.5f);
    notice->ShowAndHideWithDelay(1.0f); // 0.8 s after the first
    StepSeconds(0.6f);                  // past the first call's hide time
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    StepSeconds(0.7f); // 1.3 s after the second call: hidden
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// ---- scroll to item ------------------------------------------------------------------------------

class ScrollToItemTest : public WidgetTest {
protected:
    /// A 400 x 400 view with a 1000-tall vertical list of ten 100-tall items, scrolled to the top.
    void Build(engine::ScrollRect::MovementType movement) {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* canvasObject = Rect("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* viewObject = Rect("View", canvasObject->transform());
        auto* view = viewObject->GetComponent<engine::RectTransform>();
        // Both anchors sit on one point, so the size delta is the view's real size and does not
        // depend on the canvas.
        view->SetAnchorMin({0, 0});
        view->SetAnchorMax({0, 0});
        view->SetPivot({0, 0});
        view->SetSizeDelta({400, 400});
        auto* content = Rect("Content", viewObject->transform())->GetComponent<engine::RectTransform>();
        // The anchors span the view's width, so a width delta of 0 makes the content 400 wide.
        // Vertically they meet at the top edge, which makes 1000 the real height. With the pivot
        // at the top as well, the list hangs down from the view's upper edge and can scroll by
        // 1000 - 400 = 600 units.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        for (int i = 0; i < 10; ++i) {
            auto* item = Rect("Item", content->transform())->GetComponent<engine::RectTransform>();
            item->SetAnchorMin({0.5f, 1});
            item->SetAnchorMax({0.5f, 1});
            item->SetPivot({0.5f, 0.5f});
            item->SetSizeDelta({400, 100});
            // Puts the centre of item i at 50 + 100 * i below the top of the content: 550 for item
            // 5 and 950 for item 9. The expected scroll positions are worked out from these
            // distances.
            item->SetAnchoredPosition({0, -50.0f - 100.0f * static_cast<float>(i)});
            items.push_back(item);
        }
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->horizontal = false;
        // Without inertia the view does not drift on by itself, so movement seen in a test comes
        // from ScrollToItem.
        scroll->inertia = false;
        scroll->movementType = movement;
        scrollTo = viewObject->AddComponent<ui::ScrollToItem>();
        scrollTo->maskTransform = view;
    }
    // 1 is the top of the list and 0 the bottom, so scrolling down lowers the value.
    float Position() const { return scroll->verticalNormalizedPosition(); }

    // Ordered from top to bottom, and empty until Build has run.
    std::vector<engine::RectTransform*> items;
    engine::ScrollRect* scroll = nullptr;
    ui::ScrollToItem* scrollTo = nullptr;
};

TEST_F(ScrollToItemTest, CentresAnItemOverTheTweenTime) {
    Build(engine::ScrollRect::MovementType::Clamped);
    Step(1);
    // The expected values below are measured from the top, so the test stops here if the list
    // starts anywhere else.
    ASSERT_NEAR(Position(), 1.0f, 1e-4f);
    scrollTo->CentreOnItem(items[5]); // centre 550 below the top: 350 below the view's centre
    StepSeconds(0.5f);
    EXPECT_LT(Position(), 1.0f);
    // Moving 350 of the 600 scrollable units gives 1 - 350 / 600, about 0.417. Halfway through,
    // the position must lie strictly between start and target, which rules out both an instant
    // jump and a tween that has not begun.
    EXPECT_GT(Position(), 1.0f - 350.0f / 600.0f);
    StepSeconds(0.6f);
    EXPECT_NEAR(Position(), 1.0f - 350.0f / 600.0f, 1e-3f);
}

TEST_F(ScrollToItemTest, NearTheEndAClampedViewStopsAtTheEdge) {
    Build(engine::ScrollRect::MovementType::Clamped);
    scrollTo->snap = true;
    Step(1);
    // Item 9 is centred 950 below the top, which is 750 below the view's centre at 200. Scrolling
    // 750 of 600 units gives 1 - 1.25 = -0.25, and the clamped view has to stop at 0. With snap
    // set, the result is read without stepping.
    scrollTo->CentreOnItem(items[9]); // would need -0.25
    EXPECT_NEAR(Position(), 0.0f, 1e-4f);
}

TEST_F(ScrollToItemTest, AnUnrestrictedViewMayLeaveTheRange) {
    Build(engine::ScrollRect::MovementType::Unrestricted);
    scrollTo->snap = true;
    Step(1);
    scrollTo->CentreOnItem(items[9]);
    // The same target as in the clamped case, but this movement type lets the position go below 0.
    EXPECT_NEAR(Position(), -0.25f, 1e-3f);
}

TEST_F(ScrollToItemTest, APanStopsTheScrollWhereItIs) {
    Build(engine::ScrollRect::MovementType::Clamped);
    Step(1);
    // The clamped target for this item is 0, so a value strictly between 0 and 1 after the pan
    // means the scroll was caught on its way.
    scrollTo->CentreOnItem(items[9]);
    StepSeconds(0.3f);
    engine::PanGestureRecognizer pan;
    // The scroller is not called directly: it has to react to this shared event, whatever the
    // recogniser holds. The position is read straight after, so the stop must take effect during
    // Raise.
    Vantorra::Managers::ShoeGestureManager::OnPan.Raise(pan);
    const float stopped = Position();
    EXPECT_GT(stopped, 0.0f);
    EXPECT_LT(stopped, 1.0f);
    // Together with the first 0.3 s this exceeds the time a scroll needs to finish, so a tween
    // that was still alive would have moved the view.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Position(), stopped);
}

TEST_F(ScrollToItemTest, ContentNoTallerThanTheViewNeverMakesThePositionNaN) {
    Build(engine::ScrollRect::MovementType::Unrestricted);
    // Content and view are now both 400 tall, which leaves a scrollable range of 0. Dividing by
    // that range to get a normalised position would give NaN or infinity, and this could then
    // spread into the content's placement.
    scroll->content()->SetSizeDelta({0, 400});
    scrollTo->snap = true;
    Step(1);
    scrollTo->CentreOnItem(items[9]);
    const engine::Vector2 placed = scroll->content()->anchoredPosition();
    EXPECT_TRUE(std::isfinite(placed.x) && std::isfinite(placed.y));
    EXPECT_TRUE(std::isfinite(Position()));
}

// ---- shoe spawner --------------------------------------------------------------------------------

TEST_F(WidgetTest, SpawningAPairRemovesTheSingleShoeByTheEndOfTheFrame) {
    engine::Prefabs::Register("TestShoe", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("TestShoe", parent);
        engine::GameObject::Create("Sole", root->transform());
        // The offset and scale are deliberately not neutral, so finding zero and one after the
        // spawn proves that the spawner reset them.
        root->transform()->SetLocalPosition({3, 4, 5});
        root->transform()->SetLocalScale({2, 2, 2});
        return root;
    });
    ui::UIShoeSpawner* spawner = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = engine::GameObject::Create("Spawner");
        // The expectation on Sole, a child inside the prefab, looks for this layer, so it has to
        // be passed down the spawned hierarchy and not just set on the shoe's root.
        root->SetLayer(5);
        spawner = root->AddComponent<ui::UIShoeSpawner>();
        spawner->rightParent = engine::GameObject::Create("Right", root->transform())->transform();
        spawner->leftParent = engine::GameObject::Create("Left", root->transform())->transform();
        spawner->singleShoeParent = engine::GameObject::Create("Single", root->transform())->transform();
    }
    engine::GameObject* single = spawner->SpawnShoeWithNoDesign("TestShoe");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(single->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(single->transform()->GetChild(0)->gameObject()->layer(), 5);
    Step(1);

    spawner->SpawnPairOfShoesWithNoDesign("TestShoe");
    // Children are counted after a step because a removed shoe may remain attached until the frame
    // ends.
    Step(1);
    EXPECT_EQ(spawner->singleShoeParent->childCount(), 0);
    EXPECT_EQ(spawner->rightParent->childCount(), 1);
    EXPECT_EQ(spawner->leftParent->childCount(), 1);

    spawner->DespawnAllShoes();
    Step(1);
    EXPECT_EQ(spawner->rightParent->childCount(), 0);
    EXPECT_EQ(spawner->leftParent->childCount(), 0);
    // The name was registered through a static call, so the test takes it out again itself.
    engine::Prefabs::Unregister("TestShoe");
}

TEST_F(WidgetTest, AShoeSpawnedIntoARectFillsItByScalingTheAnchorNotTheShoe) {
    // A shoe 0.3 long and 0.1 high; rects of 300 x 300 and 400 x 50 canvas units.
    engine::Prefabs::Register("BoxShoe", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("BoxShoe", parent);
        auto mesh = std::make_shared<engine::Mesh>();
        // One triangle is enough because only the extent matters: its corners span 0.3 in x, 0.1
        // in y and 0.1 in z.
        mesh->SetVertices({{-0.15f, 0.0f, -0.05f}, {0.15f, 0.1f, 0.05f}, {0.15f, 0.0f, -0.05f}});
        mesh->SetTriangles({0, 1, 2});
        auto* body = engine::GameObject::Create("Body", root->transform());
        body->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        body->AddComponent<engine::MeshRenderer>();
        return root;
    });
    ui::UIShoeSpawner* spawner = nullptr;
    engine::RectTransform* wide = nullptr;
    engine::RectTransform* flat = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* root = Rect("Spawner");
        spawner = root->AddComponent<ui::UIShoeSpawner>();
        wide = Rect("Single", root->transform())->GetComponent<engine::RectTransform>();
        wide->SetSizeDelta({300, 300});
        flat = Rect("Right", root->transform())->GetComponent<engine::RectTransform>();
        flat->SetSizeDelta({400, 50});
        spawner->singleShoeParent = wide;
        spawner->rightParent = flat;
        spawner->leftParent = Rect("Left", root->transform())->transform();
    }
    // The expected scale is 0.9 times the smaller of width / 0.3 and height / 0.1. For the 300 x
    // 300 rect that is min(1000, 3000), giving 900; for the 400 x 50 rect it is min(1333, 500),
    // giving 450.
    struct Case {
        const char* what;
        engine::RectTransform* anchor;
        float scale;
    } cases[] = {
        {"limited by the width", wide, 0.9f * 300 / 0.3f},
        {"limited by the height", flat, 0.9f * 50 / 0.1f},
    };
    for (const Case& c : cases) {
        // The wide rect is reached through singleShoeParent and the flat one is passed in as the
        // parent, so both ways of spawning are held to the same fitting rule.
        engine::GameObject* shoe = c.anchor == wide ? spawner->SpawnShoeWithNoDesign("BoxShoe")
                                                    : spawner->SpawnWithNoDesign("BoxShoe", c.anchor);
        ASSERT_NE(shoe, nullptr) << c.what;
        EXPECT_EQ(shoe->transform()->localScale(), engine::Vector3::one()) << c.what;
        EXPECT_NEAR(c.anchor->localScale().x, c.scale, c.scale * 1e-3f) << c.what;
        // Depth must match the width's factor, since the shoe would be distorted if the anchor
        // were not scaled evenly.
        EXPECT_NEAR(c.anchor->localScale().z, c.scale, c.scale * 1e-3f) << c.what;
    }
    // A second spawn measures afresh instead of compounding the scale.
    spawner->SpawnShoeWithNoDesign("BoxShoe");
    EXPECT_NEAR(wide->localScale().x, 900.0f, 0.9f);
    engine::Prefabs::Unregister("BoxShoe");
}

// ---- localised terms -------------------------------------------------------------------------------

TEST(ScriptLocalizationTest, KeysAreCategoryAndTermAndUnique) {
    std::set<std::string_view> seen;
    for (std::string_view key : ScriptLocalization::AllTermKeys) {
        // The set's insert reports false in second when the key is already there, which is how a
        // duplicate is caught.
        EXPECT_TRUE(seen.insert(key).second) << key;
        const auto slash = key.find('/');
        // Has to be an assertion that ends the test: with no slash found, slash + 1 would wrap
        // round to 0 and the later search would mean nothing.
        ASSERT_NE(slash, std::string_view::npos) << key;
        EXPECT_GT(slash, 0u);
        EXPECT_EQ(key.find('/', slash + 1), std::string_view::npos) << key;
    }
    EXPECT_EQ(ScriptLocalization::Tutorial::BoxingTutorialKey, "Tutorial/BoxingTutorial");
}

TEST(ScriptLocalizationTest, EachCallFollowsTheCurrentLanguage) {
    engine::LocalizationManager::Reset();
    // The French texts differ from the English ones, so a result remembered from the first Gloss
    // call would fail after the language changes.
    engine::LocalizationManager::LoadTermsFromCsv("Key,English,French\n"
                                                  "PremiumPaintTypes/Gloss,Gloss,Brillant\n"
                                                  "MainMenuScreen/SingularDesign,design,modèle\n",
                                                  "terms.csv");
    engine::LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(ScriptLocalization::PremiumPaintTypes::Gloss(), "Gloss");
    engine::LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(ScriptLocalization::PremiumPaintTypes::Gloss(), "Brillant");
    EXPECT_EQ(ScriptLocalization::MainMenuScreen::SingularDesign(), "modèle");
    engine::LocalizationManager::Reset();
}

TEST(ScriptLocalizationTest, TheGameTermTableHoldsEveryKey) {
    const char* assets = std::getenv("SNEAKERS_ASSETS_DIR");
    // Without the environment variable the path is relative, so whether the table is found depends
    // on the working directory. If it is not there, the test is skipped rather than failed.
    const std::filesystem::path table =
        std::filesystem::path(assets != nullptr ? assets : "assets") / "localization" / "terms.csv";
    if (!std::filesystem::exists(table)) GTEST_SKIP() << "no term table at " << table;
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    // Clears terms loaded earlier, so that a key can only be found if this table supplies it.
    engine::LocalizationManager::Reset();
    engine::LocalizationManager::LoadTermsFromCsv(text.str(), table.string());
    // The check runs one way: a key without a row fails, while extra rows in the table go
    // unnoticed.
    for (std::string_view key : ScriptLocalization::AllTermKeys)
        EXPECT_TRUE(engine::LocalizationManager::HasTerm(std::string(key))) << key;
    engine::LocalizationManager::Reset();
}

} // namespace
