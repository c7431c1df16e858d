/*
 * Runs a four-state hold machine from Update and turns its changes into camera zoom, widget fades,
 * sounds, section toggles and one static event. A frame tests for release first, then casts a ray
 * and compares the section hit with the candidate, currentSection, to start, advance, complete or
 * abort the hold. SetState carries the entry actions and SetSelectionTime ties hold time to zoom,
 * so changing their fields directly would skip those effects. Update does nothing until
 * isPaintingState is set, which Load does. SetBrush decides whether ray and widget follow the
 * brush tip or the pointer.
 */
#include "game/play/SectionSelector.h"

#include "game/play/BrushBase.h"
#include "game/play/CameraManager.h"
#include "game/play/SectionSelectWidget.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeSection.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IUICameraProjector.h"

namespace Vantorra::Game {

namespace {

void PlaySelectionSound(const char* name) {
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySound(name);
}

void ZoomCamera(float zoom) {
    if (Managers::CameraManager* rig = Managers::CameraManager::Instance()) rig->ZoomGameCamera(zoom);
}

} // namespace

void SectionSelector::Start() {
    // Options given through SetBrushOptions before Start are kept. The flag is set even when no
    // library is found, which leaves the default constants in use.
    if (!hasBrushOptions) {
        if (Data::ContentManager* content = Data::ContentManager::Instance())
            if (Data::BrushLibrary* brushes = content->BrushLibrary()) brushOptions = brushes->GetConstants();
        hasBrushOptions = true;
    }
    eventSystem = engine::EventSystem::Current();
}

void SectionSelector::SetBrush(SelfCenteredBrush* value) { brush = value; }

bool SectionSelector::IsResettingZoom() const {
    engine::RoutineRunner* runner = engine::RoutineRunner::Current();
    return selectionResetCR && runner && runner->IsRunning(selectionResetCR);
}

bool SectionSelector::IsInGameScreenActiveView() {
    // A scene without a HUD (the painting rigs of tools and tests) has no view to cover the shoe.
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::InGameScreen* screen = ui ? ui->InGameScreen() : nullptr;
    return screen == nullptr || screen->IsActiveView();
}

void SectionSelector::Update() {
    // A release during a skipped frame is not lost: the code below tests whether the button is
    // down now, so the first frame that gets through still sees it.
    if (!isPaintingState || !IsInGameScreenActiveView()) return;

    const engine::Input& input = engine::Input::Current();
    const bool uiBusy = IsUIBusy();
    const bool held = input.GetMouseButton(0);
    const Data::SectionDeselectionMode mode = brushOptions.deselectionMode;

    // Tested before the UI check, so lifting the finger ends the selection even while a UI object
    // has the focus. Aborted also returns to Unselected here.
    if (mode == Data::SectionDeselectionMode::OnRelease && state != SelectionState::Unselected && !held) {
        SetState(SelectionState::Unselected, false);
        Preselect(nullptr);
        Select(nullptr);
        return;
    }
    // Selected stops here, so sliding onto another section cannot change the choice while the
    // finger stays down.
    if (!held || state == SelectionState::Selected || uiBusy) return;

    engine::RaycastHit hit;
    const bool anything = engine::Physics::Raycast(SelectionRay(), hit);
    ShoeSection* section = nullptr;
    bool abort = false;
    if (!anything) {
        Preselect(nullptr);
        abort = true;
    } else {
        if (hit.collider) section = hit.collider->gameObject()->GetComponent<ShoeSection>();
        if (!section) Preselect(nullptr);
        else if (elapsedSelectionTime == 0.0f) Preselect(section);

        // Sliding from section A to B takes two frames. The first finds B against candidate A and
        // aborts, which clears the candidate and the hold time; the next outlines B and starts a
        // new hold, without the finger being lifted.
        ShoeSection* candidate = currentSection.Get();
        if (!section || (candidate && section != candidate)) {
            abort = true;
        } else if (state == SelectionState::Selecting) {
            // The frame that enters Selecting adds no time. With a press duration of 0.5 s and
            // frames of 0.25 s, the second frame after it completes the hold.
            SetSelectionTime(elapsedSelectionTime + engine::Time::deltaTime());
            UpdateSlider(elapsedSelectionTime);
            if (elapsedSelectionTime >= PressDuration()) {
                // Select comes before the state change, so listeners to the Selected event already
                // find the section in CurrentSection().
                if (ShoeSection* chosen = currentSection.Get()) Select(chosen);
                SetState(SelectionState::Selected, false);
            }
        } else {
            // Set before SetState, because the Selecting event sends currentSection to its
            // listeners.
            currentSection = section;
            SetState(SelectionState::Selecting, false);
            UpdateSlider(elapsedSelectionTime);
        }
    }
    if (abort) {
        SetState(SelectionState::Aborted, false);
        // Entering Aborted does not touch the hold time. Left above zero, it would keep the camera
        // zoomed in and stop the next section from being outlined.
        SetSelectionTime(0.0f);
    }
}

void SectionSelector::Load(Shoe* shoe) {
    std::vector<ShoeSection*> sections;
    // A null shoe gives an empty list, and painting is still switched on.
    if (shoe) sections = shoe->gameObject()->GetComponentsInChildren<ShoeSection>(true);
    Load(sections);
}

void SectionSelector::Load(const std::vector<ShoeSection*>& sections) {
    isPaintingState = true;
    // Forced because the state is often Unselected already; the event, the widget fade and the
    // time reset must run at each start of painting.
    SetState(SelectionState::Unselected, true);
    allSections.clear();
    for (ShoeSection* section : sections) allSections.emplace_back(section);
}

// Stops Update but leaves the state and candidate alone, which is why PaintManager::Unload sets
// Unselected first.
void SectionSelector::Unload() { isPaintingState = false; }

void SectionSelector::SetState(SelectionState newState, bool force) {
    if (newState == state && !force) return;
    // Written before the event is raised, so a listener that asks State() gets the new value.
    state = newState;
    UI::SectionSelectWidget* selectWidget = Widget();
    switch (newState) {
    case SelectionState::Unselected:
        SetSelectionTime(0.0f);
        currentSection = nullptr;
        OnSectionSelectionChanged.Raise(SelectionState::Unselected, nullptr);
        if (selectWidget) selectWidget->FadeOut();
        break;
    case SelectionState::Aborted:
        currentSection = nullptr;
        OnSectionSelectionChanged.Raise(SelectionState::Aborted, nullptr);
        if (selectWidget) selectWidget->FadeOut();
        break;
    case SelectionState::Selecting:
        SetSelectionTime(0.0f);
        if (selectWidget) selectWidget->FadeIn();
        OnSectionSelectionChanged.Raise(SelectionState::Selecting, currentSection.Get());
        PlaySelectionSound("Shoe_Section_Hover");
        break;
    // The hold time is not reset here, so the camera stays zoomed in until Unselected winds it
    // back.
    case SelectionState::Selected:
        PlaySelectionSound("Shoe_Section_Selected");
        OnSectionSelectionChanged.Raise(SelectionState::Selected, currentSection.Get());
        if (selectWidget) selectWidget->FadeOut();
        break;
    }
}

void SectionSelector::Preselect(ShoeSection* section) {
    for (const auto& ref : allSections) {
        ShoeSection* other = ref.Get();
        if (!other || other == section) continue;
        // The second argument asks for dimming, so passing a null section also lifts the dimming
        // from all of them.
        other->ToggleComponents(false, section != nullptr);
        other->ToggleOutline(false, false, false);
    }
    // Preselection gives the section an outline only; its paint components are switched on by
    // Select.
    if (section) section->ToggleOutline(true, false, false);
    preselectedSection = section;
}

void SectionSelector::Select(ShoeSection* section) {
    for (const auto& ref : allSections) {
        ShoeSection* other = ref.Get();
        if (!other || other == section) continue;
        other->ToggleComponents(false, section != nullptr);
    }
    if (section) section->ToggleComponents(true, true);
    selectedSection = section;
}

void SectionSelector::SetSelectionTime(float value) {
    // The exact comparison works because resets pass the literal 0.0f. A reset with no time held
    // falls through and sets the zoom directly.
    if (value == 0.0f && elapsedSelectionTime > 0.0f) {
        // An earlier wind-back must end first, or two routines would drive the camera at once.
        if (selectionResetCR) StopCoroutine(selectionResetCR);
        selectionResetCR = {};
        // A selector switched off mid-hold cannot run the wind-back; the camera then returns at once.
        if (isActiveAndEnabled()) selectionResetCR = StartCoroutine(CR_ResetSelection(elapsedSelectionTime));
        else ZoomCamera(0.0f);
        elapsedSelectionTime = 0.0f;
        return;
    }
    ZoomCamera(ZoomAt(value));
    elapsedSelectionTime = value;
}

engine::Routine SectionSelector::CR_ResetSelection(float resetTime) {
    // Starts from the time actually held, so the first zoom set equals the last one of the hold
    // and the camera does not jump.
    float t = resetTime;
    while (t > 0.0f) {
        ZoomCamera(ZoomAt(t));
        co_yield engine::Wait::EndOfFrame();
        t -= engine::Time::deltaTime();
    }
    // The loop ends without drawing the step at or below zero, so the rest position is set
    // explicitly.
    ZoomCamera(0.0f);
    selectionResetCR = {};
}

void SectionSelector::UpdateSlider(float elapsed) {
    UI::SectionSelectWidget* selectWidget = Widget();
    if (!selectWidget) return;
    const float duration = PressDuration();
    // A press duration of zero counts as a full hold, which avoids dividing by zero.
    selectWidget->SetProgress(duration > 0.0f ? elapsed / duration : 1.0f);
    if (SelfCenteredBrush* tip = brush.Get()) {
        selectWidget->transform()->SetPosition(tip->transform()->position() + canvasOffset);
        return;
    }
    engine::Canvas* widgetCanvas = canvas.Get();
    if (!widgetCanvas || !widgetCanvas->worldCamera()) return;
    const engine::TouchPoint pointer = engine::Input::Current().MousePosition();
    // The plane distance serves as the depth, which puts the point on the canvas plane.
    const engine::Vector3 point = widgetCanvas->worldCamera()->ScreenToWorldPoint(
        engine::Vector3(pointer.x, pointer.y, widgetCanvas->planeDistance()));
    selectWidget->transform()->SetPosition(point + canvasOffset);
}

engine::Ray SectionSelector::SelectionRay() const {
    if (SelfCenteredBrush* tip = brush.Get()) {
        const engine::Vector3 p = tip->transform()->position();
        // Depth is flattened to zero, so how far the brush sits along z does not move the start of
        // the ray.
        return engine::Ray(engine::Vector3(p.x, p.y, 0.0f), rayDirection);
    }
    const engine::TouchPoint pointer = engine::Input::Current().MousePosition();
    if (engine::Camera* camera = BrushBase::MainCamera())
        return camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.0f));
    return engine::Ray(engine::Vector3(pointer.x, pointer.y, 0.0f), rayDirection);
}

UI::SectionSelectWidget* SectionSelector::Widget() const {
    if (UI::SectionSelectWidget* own = widget.Get()) return own;
    if (UI::UIManager* ui = UI::UIManager::Instance()) return ui->SectionSelectWidget();
    return nullptr;
}

float SectionSelector::PressDuration() const { return brushOptions.selectionPressDuration; }

float SectionSelector::ZoomAt(float elapsed) const {
    const float duration = PressDuration();
    const float progress = duration > 0.0f ? elapsed / duration : 1.0f;
    // Clamping keeps a curve that overshoots from zooming past maxSelectionZoom. With the default
    // linear curve and 0.2 maximum, 0.25 s of a 0.5 s press gives progress 0.5 and zoom 0.1.
    return maxSelectionZoom * engine::Mathf::Clamp01(zoomCurve.Evaluate(progress));
}

bool SectionSelector::IsUIBusy() const {
    engine::EventSystem* events = eventSystem.Get();
    // The reference taken in Start may be empty, so the current event system is looked up as a
    // fallback.
    if (!events) events = engine::EventSystem::Current();
    // Busy means that a UI object is selected, not that the pointer is over one.
    return events != nullptr && events->currentSelectedGameObject() != nullptr;
}

} // namespace Vantorra::Game
