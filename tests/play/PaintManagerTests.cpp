/*
 * Drives the paint manager on a small hand-built scene and checks what reaches the brush, the
 * section selector and the colour swatch. SetUp creates the brush, palette and UI objects and
 * links them by pointer; each test then takes the first Step itself, once those links are in
 * place. A choice of colour, paint or brush goes in through the manager and is read back from the
 * brush's emitters, its tiling transform and the widget's image. The catalogue is an in-memory
 * library of three colours, which a test may replace before loading the palette.
 */
#include "game/play/PaintBrushController.h"
#include "game/play/PaintManager.h"
#include "game/play/SectionSelectWidget.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/ColorLibrary.h"
#include "game/state/PremiumPaintAccessoryData.h"
#include "tests/support/SceneFixture.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaletteColour.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Vantorra;
using Game::PaintManager;

namespace {

// The id is what GetColourById looks up, while the name becomes the name of the palette object;
// the duplicate test relies on the two being separate.
std::shared_ptr<Data::ColorSetup> Colour(const std::string& id, const std::string& name, engine::Color color) {
    auto setup = std::make_shared<Data::ColorSetup>();
    setup->SetId(id);
    setup->_name = name;
    setup->_color = color;
    return setup;
}

class PaintManagerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* brushObject = engine::GameObject::Create("Brush");
        brush = brushObject->AddComponent<Game::SelfCenteredBrush>();
        // Three spheres, one for each texture channel, but a single decal for albedo. The colour
        // and size tests depend on this difference.
        brush->albedoPaintSphere = Child<engine::PaintSphere>(brushObject, "AlbedoSphere");
        brush->metallicPaintSphere = Child<engine::PaintSphere>(brushObject, "MetallicSphere");
        brush->normalPaintSphere = Child<engine::PaintSphere>(brushObject, "NormalSphere");
        brush->albedoPaintDecal = Child<engine::PaintDecal>(brushObject, "AlbedoDecal");
        // Carries the paint's tiling as its local scale, which is why a bare transform is enough.
        brush->textureScalingReference = engine::GameObject::Create("Tiling", brushObject->transform())->transform();

        engine::GameObject* palette = engine::GameObject::Create("Palette");
        controller = palette->AddComponent<Game::PaintBrushController>();
        controller->brushControl = brush;
        selector = palette->AddComponent<Game::SectionSelector>();
        manager = palette->AddComponent<PaintManager>();
        manager->paintBrushController = controller;
        manager->sectionSelector = selector;
        manager->colourParent = engine::GameObject::Create("Colours", palette->transform())->transform();

        engine::GameObject* ui = engine::GameObject::Create("UI");
        widget = engine::GameObject::Create("Widget", ui->transform())->AddComponent<UI::SectionSelectWidget>();
        widget->colourImage = engine::GameObject::Create("Swatch", widget->transform())->AddComponent<engine::Image>();
        // The widget is linked to the UIManager and not to the paint manager, so a colour has to
        // travel through the UI to reach the swatch.
        ui->AddComponent<UI::UIManager>()->sectionSelectWidget = widget;

        library = std::make_shared<Data::ColorLibrary>();
        library->SetContent({Colour("red", "Red", engine::Color(1, 0, 0, 1)),
                             Colour("green", "Green", engine::Color(0, 1, 0, 1)),
                             Colour("blue", "Blue", engine::Color(0, 0, 1, 1))});
        manager->colorLibrary = library;
    }
    // The scene owns the brush, so the pointer is dropped before the base class takes the scene
    // down.
    void TearDown() override {
        brush = nullptr;
        SceneFixture::TearDown();
    }

    template <typename T> static T* Child(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
    }
    // Names follow the order of the children under the colour parent, so comparing the list checks
    // order as well as content.
    std::vector<std::string> ColourObjectNames() const {
        std::vector<std::string> names;
        for (engine::Transform* child : manager->colourParent->Children()) names.push_back(child->gameObject()->GetName());
        return names;
    }

    Game::SelfCenteredBrush* brush = nullptr;
    Game::PaintBrushController* controller = nullptr;
    Game::SectionSelector* selector = nullptr;
    PaintManager* manager = nullptr;
    UI::SectionSelectWidget* widget = nullptr;
    std::shared_ptr<Data::ColorLibrary> library;
    // A member and not a local, so it is already in place when SetUp builds the scene.
    engine::LogCapture log;
};

} // namespace

TEST_F(PaintManagerTest, LoadBuildsOnePaletteColourPerCatalogueColourInOrder) {
    Step();
    manager->Load();
    EXPECT_EQ(ColourObjectNames(), (std::vector<std::string>{"Red", "Green", "Blue"}));
    ASSERT_NE(manager->GetColourById("green"), nullptr);
    EXPECT_EQ(manager->GetColourById("green")->color(), engine::Color(0, 1, 0, 1));
    // An unknown id and an empty one both give null, without falling back to some other colour.
    EXPECT_EQ(manager->GetColourById("purple"), nullptr);
    EXPECT_EQ(manager->GetColourById(""), nullptr);
    EXPECT_TRUE(brush->IsListeningToSelection());

    // Every start of painting rebuilds the palette rather than adding to it.
    manager->Load();
    EXPECT_EQ(ColourObjectNames().size(), 3u);
    EXPECT_EQ(engine::PaletteColour::Active().size(), 3u);
}

TEST_F(PaintManagerTest, DuplicateColourIdStopsTheLoadAtTheDuplicate) {
    // The first red is built, Crimson repeats its id and stops the load, and Blue is not reached
    // although its own id is unique. Entries built before the duplicate stay usable.
    library->SetContent({Colour("red", "Red", engine::Color(1, 0, 0, 1)),
                         Colour("red", "Crimson", engine::Color(0.8f, 0, 0, 1)),
                         Colour("blue", "Blue", engine::Color(0, 0, 1, 1))});
    Step();
    manager->LoadColours();
    EXPECT_EQ(ColourObjectNames(), (std::vector<std::string>{"Red"}));
    EXPECT_EQ(manager->GetColourById("red")->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(manager->GetColourById("blue"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "duplicate colour id \"red\""));
}

TEST_F(PaintManagerTest, ColourAndPremiumPaintChoicesReachBrushAndSwatch) {
    Step();
    Game::PremiumPaintAccessoryData chrome;
    chrome.paintColour = engine::Color(0.7f, 0.7f, 0.8f, 1);
    chrome.textureScale = engine::Vector3(2, 3, 4);
    const auto red = Colour("red", "Red", engine::Color(1, 0, 0, 1));
    const auto blue = Colour("blue", "Blue", engine::Color(0, 0, 1, 1));

    // One choice together with what the swatch, the brush and the tiling must show afterwards.
    struct Choice {
        const char* name;
        const Data::ColorSetup* colour; // null: the premium paint
        bool premium;
        engine::Color shown;
        engine::Vector3 tiling;
    };
    // Catalogue colours and the premium paint alternate, so each switch starts from the other
    // kind. Going back to blue must reset the tiling from (2, 3, 4) to one, or the plain colour
    // would keep the premium pattern's scale.
    const std::vector<Choice> choices = {
        {"catalogue colour", red.get(), false, red->Color(), engine::Vector3::one()},
        {"premium paint", nullptr, true, chrome.paintColour, chrome.textureScale},
        {"back to a catalogue colour", blue.get(), false, blue->Color(), engine::Vector3::one()},
        {"premium again", nullptr, true, chrome.paintColour, chrome.textureScale},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        if (choice.colour) manager->ColorChanged(*choice.colour);
        else manager->PremiumPaintChosen(chrome);
        EXPECT_EQ(manager->UsingPremiumPaint(), choice.premium);
        EXPECT_EQ(widget->colourImage->color(), choice.shown);
        EXPECT_EQ(brush->CurrentColour(), choice.shown);
        EXPECT_EQ(brush->albedoPaintSphere->color, choice.shown);
        EXPECT_EQ(brush->albedoPaintDecal->color, choice.shown);
        // Only the albedo emitters take the colour.
        EXPECT_EQ(brush->metallicPaintSphere->color, engine::Color::white());
        EXPECT_EQ(brush->textureScalingReference->localScale(), choice.tiling);
    }

    // The last choice was the premium paint, so the swatch still shows its colour. With the switch
    // off, choosing red must leave it there.
    widget->setColourToSelected = false;
    manager->ColorChanged(*red);
    EXPECT_EQ(widget->colourImage->color(), chrome.paintColour);
}

TEST_F(PaintManagerTest, SizeReachesEveryEmitterWithTheBrushRadiusMultiplier) {
    Step();
    Game::BrushAccessoryData wide;
    wide.radiusMultiplier = 2.0f;
    wide._opacity = 0.5f;
    // The brush comes first, because its multiplier is applied to the size that follows: 0.3 * 2.0
    // gives the radius of 0.6 expected below. The scale is passed on unchanged.
    manager->BrushChanged(wide);
    manager->OnBrushSizeChange(0.3f, engine::Vector3(1, 2, 1));
    for (const auto& sphere : brush->PaintSpheres()) {
        // Stops the test on an unassigned sphere, since the next lines dereference it.
        ASSERT_TRUE(sphere);
        EXPECT_FLOAT_EQ(sphere->radius, 0.6f);
        EXPECT_EQ(sphere->scale, engine::Vector3(1, 2, 1));
        EXPECT_FLOAT_EQ(sphere->opacity, 0.5f);
    }
    // The decal is not one of the paint spheres, so the loop does not cover it.
    EXPECT_FLOAT_EQ(brush->albedoPaintDecal->radius, 0.6f);
}

TEST_F(PaintManagerTest, BrushControlsAndUnloadStopSelectionAndTheBrush) {
    Step();
    // SetUp does not give the selector its brush; the link has been made by the time the first
    // frame is over.
    EXPECT_EQ(selector->Brush(), brush);
    manager->Load();
    // Selector and brush are switched as a pair in both directions, so neither keeps reacting
    // while the other is off.
    manager->SetBrushControls(false);
    EXPECT_FALSE(selector->enabled());
    EXPECT_FALSE(brush->enabled());
    manager->SetBrushControls(true);
    EXPECT_TRUE(selector->enabled());
    EXPECT_TRUE(brush->enabled());

    // Gives the selector an empty list of sections, so Unload is also checked with nothing
    // selectable.
    selector->Load(std::vector<Game::ShoeSection*>{});
    manager->Unload();
    EXPECT_FALSE(selector->isPaintingState);
    EXPECT_FALSE(brush->IsListeningToSelection());
    // Leaving twice, or before any painting, is harmless.
    manager->Unload();
    EXPECT_FALSE(brush->IsListeningToSelection());
}
