/*
 * Puts real content and a built HUD on top of the base scene. The base SetUp assigns empty colour,
 * accessories and brush libraries; this one replaces those three with libraries parsed from the
 * JSON assets before it creates the UI. The layout is then built into a new registry, and the
 * accessors reach the trays through the screen that the build returned.
 */
#pragma once
// A player state behind the game manager, the shipped colour and accessories catalogue, and the
// in-game HUD built from its layout under an overlay canvas (closed, as the game holds it until a
// level loads). The trays are reached through the screen's references.

#include "content/ui/InGameScreenLayout.h"
#include "tests/ui/PlayerStateScene.h"
#include "tests/support/GameAssets.h"
#include "ui/BoxTray.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/InGameScreen.h"
#include "ui/InGameTabController.h"
#include "ui/LacesTray.h"
#include "ui/PremiumPaintTray.h"
#include "ui/UIManager.h"

#include "game/state/AccessoriesLibrary.h"
#include "game/state/BrushLibrary.h"
#include "game/state/ColorLibrary.h"

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class InGameTrayFixture : public PlayerStateScene {
protected:
    void SetUp() override {
        PlayerStateScene::SetUp();
        // ASSERT_TRUE returns from SetUp at this point, so with missing assets the LoadJson
        // results below, which are dereferenced unchecked, are not reached.
        ASSERT_TRUE(testsupport::GameAssetsFound());
        using namespace Vantorra::Data;
        auto* content = ContentManager::Instance();
        content->Assign(ColorLibrary::FromJson(*engine::Resources::LoadJson("Content/ColorLibrary.json"),
                                               "ColorLibrary.json"));
        content->Assign(AccessoriesLibrary::FromJson(
            *engine::Resources::LoadJson("Content/AccessoriesLibrary.json"), "AccessoriesLibrary.json"));
        content->Assign(BrushLibrary::FromJson(*engine::Resources::LoadJson("Content/BrushLibrary.json"),
                                               "BrushLibrary.json"));
        {
            // The inner block ends the build scope before Step(1), so the first frame runs on the
            // finished hierarchy.
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
            uiObject->AddComponent<engine::RectTransform>();
            uiObject->AddComponent<engine::Canvas>();
            registry = uiObject->AddComponent<Vantorra::UI::UIManager>();
            screen = Vantorra::Content::InGameScreenLayout::BuildInto(*registry);
        }
        Step(1);
    }

    // The accessors dereference without a check: they need a completed SetUp and a layout that
    // filled the tray reference.
    Vantorra::UI::ColorTray& Colours() const { return *screen->colorTray; }
    Vantorra::UI::PremiumPaintTray& Paints() const { return *screen->premiumPaintTray; }
    Vantorra::UI::LacesTray& Laces() const { return *screen->lacesTray; }
    Vantorra::UI::BoxTray& Boxes() const { return *screen->boxTray; }
    Vantorra::UI::BrushTray& Brushes() const { return *screen->brushTray; }

    // Borrowed from the scene: the components live on its objects, and the fixture does not delete
    // them.
    Vantorra::UI::UIManager* registry = nullptr;
    Vantorra::UI::InGameScreen* screen = nullptr;
};

} // namespace uitest
