#pragma once
// Press-and-hold selection of the shoe section that takes paint. Each painting frame it looks at the
// section under the brush tip: holding on one section outlines it, eases the camera in and fills the
// widget; after the press duration the section is selected (its paint components on, the others
// dimmed). Leaving the candidate aborts the hold; lifting the finger (in the default mode) ends the
// selection. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/state/BrushConstants.h"

#include <functional>
#include <vector>

namespace engine {
class Canvas;
class EventSystem;
} // namespace engine

namespace Vantorra::UI {
class SectionSelectWidget;
}

namespace Vantorra::Game {

class SelfCenteredBrush;
class Shoe;
class ShoeSection;

class SectionSelector : public engine::Behaviour {
public:
    enum class SelectionState { Unselected = 0, Selecting = 1, Selected = 2, Aborted = 3 };

    using OnSectionSelectionChangedDelegate = std::function<void(SelectionState state, ShoeSection* section)>;
    /// Raised on every state change with the new state and the candidate (null for Unselected and
    /// Aborted). The brush listens from each start of painting.
    static inline engine::Event<SelectionState, ShoeSection*> OnSectionSelectionChanged;

    /// Canvas whose camera places the widget when there is no brush.
    engine::Ref<engine::Canvas> canvas;
    /// Offset of the widget from the brush, world units.
    engine::Vector3 canvasOffset{0.0f, 0.1f, 0.0f};
    /// Direction of the selection ray from the brush tip.
    engine::Vector3 rayDirection{0.0f, 0.0f, 1.0f};
    /// Camera zoom fraction (toward the shoe) at a full hold.
    float maxSelectionZoom = 0.2f;
    /// Zoom shape over the hold, evaluated at hold time / press duration.
    engine::AnimationCurve zoomCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Selection runs only while true (set by Load, cleared at submission).
    bool isPaintingState = false;
    /// The widget; the UI registry's when unset.
    engine::Ref<UI::SectionSelectWidget> widget;

    /// Takes the brush constants and the UI event system.
    void Start() override;
    /// One step of the hold machine (see the class comment).
    void Update() override;

    /// Start of painting: selection on, state Unselected (forced), sections of `shoe` collected.
    void Load(Shoe* shoe);
    /// Same, with the sections given directly (scenes without a Shoe component).
    void Load(const std::vector<ShoeSection*>& sections);
    /// Selection off; the sections are kept until the next Load.
    void Unload();
    /// Enters `newState` with its entry actions (event, widget, sound); the same state does nothing
    /// unless `force`.
    void SetState(SelectionState newState, bool force);
    /// Outlines `section` (null: none) and switches paint off on every other section.
    void Preselect(ShoeSection* section);
    /// Paint on for `section` alone (null: none); the others are dimmed while one is chosen.
    void Select(ShoeSection* section);
    /// Hold time in seconds; zooms the camera along the curve. Back to 0 winds the zoom back over
    /// the time that had been held.
    void SetSelectionTime(float value);
    /// Widget progress for `elapsed` seconds of hold, placed at the brush.
    void UpdateSlider(float elapsed);
    /// Winds the camera zoom back along the curve over `resetTime` seconds (frame-stepped).
    engine::Routine CR_ResetSelection(float resetTime);

    /// The brush whose tip casts the selection ray (set by the palette).
    SelfCenteredBrush* Brush() const { return brush.Get(); }
    void SetBrush(SelfCenteredBrush* value);
    /// The section selected for painting (null: none).
    ShoeSection* CurrentSection() const { return selectedSection.Get(); }
    /// The ray from the brush tip along rayDirection; without a brush, from the camera through the
    /// pointer.
    engine::Ray SelectionRay() const;

    SelectionState State() const { return state; }
    float ElapsedSelectionTime() const { return elapsedSelectionTime; }
    /// The candidate being held.
    ShoeSection* Candidate() const { return currentSection.Get(); }
    ShoeSection* PreselectedSection() const { return preselectedSection.Get(); }
    const std::vector<engine::Ref<ShoeSection>>& AllSections() const { return allSections; }
    /// The brush constants in use (the brush library's; defaults without a catalogue).
    const Data::BrushConstants& BrushOptions() const { return brushOptions; }
    /// Replaces the brush constants (tests and tools).
    void SetBrushOptions(const Data::BrushConstants& options) {
        brushOptions = options;
        hasBrushOptions = true;
    }
    /// True while the zoom-out routine runs.
    bool IsResettingZoom() const;

    /// Whether the level's HUD is the active view of the screen stack (true when the game has no
    /// in-game screen, as in tool scenes).
    static bool IsInGameScreenActiveView();

private:
    UI::SectionSelectWidget* Widget() const;
    float PressDuration() const;
    float ZoomAt(float elapsed) const;
    bool IsUIBusy() const;

    float elapsedSelectionTime = 0.0f;
    engine::Ref<ShoeSection> currentSection;
    engine::Ref<engine::EventSystem> eventSystem;
    Data::BrushConstants brushOptions;
    bool hasBrushOptions = false;
    SelectionState state = SelectionState::Unselected;
    engine::Ref<ShoeSection> preselectedSection;
    engine::Ref<ShoeSection> selectedSection;
    std::vector<engine::Ref<ShoeSection>> allSections;
    engine::RoutineHandle selectionResetCR;
    engine::Ref<SelfCenteredBrush> brush;
};

} // namespace Vantorra::Game
