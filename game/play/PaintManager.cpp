/*
 * Builds the palette's colour objects and routes tray events to the brush and the selection
 * widget. Start subscribes to the trays; each event then runs a handler that goes through the
 * brush controller, and the colour and premium handlers also recolour the widget. Load and Unload
 * bracket a painting session, and the colours map is rebuilt from the library on each Load.
 * Controller, selector, widget and library may each be absent, in which case that step is skipped
 * or, for the library, logged.
 */
#include "game/play/PaintManager.h"

#include "game/play/PaintBrushController.h"
#include "game/play/SectionSelectWidget.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/ColorLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/PremiumPaintAccessoryData.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/PremiumPaintTray.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaletteColour.h"

namespace Vantorra::Game {

namespace {

UI::SectionSelectWidget* SelectWidget() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) return ui->SectionSelectWidget();
    return nullptr;
}

} // namespace

void PaintManager::Start() {
    if (SectionSelector* selector = sectionSelector.Get()) selector->SetBrush(Brush());
    traySubscriptions.clear();
    // The lambdas capture this, so the subscriptions are held in a member and end with the object.
    traySubscriptions.emplace_back(UI::ColorTray::SelectionChanged,
                                   [this](const Data::ColorSetup& colour) { ColorChanged(colour); });
    traySubscriptions.emplace_back(UI::PremiumPaintTray::SelectionChanged,
                                   [this](const PremiumPaintAccessoryData& paint) { PremiumPaintChosen(paint); });
    traySubscriptions.emplace_back(UI::BrushTray::SelectionChanged,
                                   [this](const BrushAccessoryData& brush) { BrushChanged(brush); });
    traySubscriptions.emplace_back(UI::BrushSizeButton::OnBrushSizeChange,
                                   [this](float radius, const engine::Vector3& size) { OnBrushSizeChange(radius, size); });
}

// The palette keeps no brush reference of its own; going through the controller means both drive
// the same brush.
SelfCenteredBrush* PaintManager::Brush() const {
    PaintBrushController* controller = paintBrushController.Get();
    return controller ? controller->Brush() : nullptr;
}

void PaintManager::Load() {
    LoadColours();
    if (SelfCenteredBrush* brush = Brush()) brush->LoadBrush();
}

void PaintManager::Unload() {
    if (SectionSelector* selector = sectionSelector.Get()) {
        // The reset must come before UnloadBrush: the brush still listens to the selection event
        // here and hears Unselected, which it would miss afterwards. It also fades the widget out
        // and winds back the camera zoom.
        if (selector->State() != SectionSelector::SelectionState::Unselected)
            selector->SetState(SectionSelector::SelectionState::Unselected, false);
        selector->Unload();
    }
    if (SelfCenteredBrush* brush = Brush()) brush->UnloadBrush();
}

void PaintManager::LoadColours() {
    if (engine::Transform* parent = colourParent.Get()) {
        // The loop walks its own copy of the list, since destroying a child at once takes it out
        // of the parent's children.
        std::vector<engine::Transform*> children = parent->Children();
        for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
    }
    colours.clear();

    // A library set on this object wins over the content manager's. The old colours are already
    // gone by now, so finding neither leaves the palette empty.
    const Data::ColorLibrary* library = colorLibrary.get();
    if (!library)
        if (Data::ContentManager* content = Data::ContentManager::Instance()) library = content->ColorLibrary();
    if (!library) {
        engine::Log::Error("[PaintManager]:: no colour library; the palette is empty");
        return;
    }
    for (const auto& setup : library->Content()) {
        // An empty library entry is passed over and does not stop the load.
        if (!setup) continue;
        // The check runs before the object is created, so a duplicate leaves no stray child
        // behind. With ids a, b, a, c the palette ends up with a and b.
        if (colours.count(setup->Id()) != 0) {
            engine::Log::Error("[PaintManager]:: duplicate colour id \"" + setup->Id() +
                               "\" in the colour library; later colours were not loaded");
            return;
        }
        // Being a child of colourParent is what lets the next load find this object and destroy
        // it.
        engine::GameObject* go = engine::GameObject::Create(setup->Name(), colourParent.Get());
        colours.emplace(setup->Id(), go->AddComponent<engine::PaletteColour>(setup->Color()));
    }
}

engine::PaletteColour* PaintManager::GetColourById(const std::string& id) const {
    auto it = colours.find(id);
    return it != colours.end() ? it->second.Get() : nullptr;
}

void PaintManager::ColorChanged(const Data::ColorSetup& colorSetup) {
    usingPremiumPaint = false;
    if (PaintBrushController* controller = paintBrushController.Get()) {
        // The plain finish is restored before the colour is applied, so the metallic and normal
        // look of an earlier premium paint does not carry over.
        controller->SetDefaultPaintSettings();
        controller->OnColourChanged(colorSetup);
    }
    if (UI::SectionSelectWidget* widget = SelectWidget()) widget->SetColour(colorSetup.Color());
}

void PaintManager::PremiumPaintChosen(const PremiumPaintAccessoryData& paintData) {
    usingPremiumPaint = true;
    if (PaintBrushController* controller = paintBrushController.Get()) controller->OnPremiumPaintChanged(paintData);
    if (UI::SectionSelectWidget* widget = SelectWidget()) widget->SetColour(paintData.paintColour);
}

void PaintManager::BrushChanged(const BrushAccessoryData& newBrushSetup) {
    if (PaintBrushController* controller = paintBrushController.Get()) controller->OnBrushChanged(newBrushSetup);
}

void PaintManager::OnBrushSizeChange(float radius, const engine::Vector3& size) {
    if (PaintBrushController* controller = paintBrushController.Get()) controller->OnBrushSizeChanged(radius, size);
}

// Switches two behaviours together. While the selector is off it cannot run its zoom routine, so a
// reset of the hold time then returns the camera at once.
void PaintManager::SetBrushControls(bool isEnabled) {
    if (SectionSelector* selector = sectionSelector.Get()) selector->SetEnabled(isEnabled);
    if (SelfCenteredBrush* brush = Brush()) brush->SetEnabled(isEnabled);
}

// Changes the brush finish alone; usingPremiumPaint follows the colour and premium tray handlers.
void PaintManager::SetDefaultPaintSettings() {
    if (PaintBrushController* controller = paintBrushController.Get()) controller->SetDefaultPaintSettings();
}

} // namespace Vantorra::Game
