#pragma once
// The lacing stage's screen, opened on top of the in-game HUD. After a short delay it shows two
// markers: one over the eyelet where the lace ends and one over the next eyelet of the lace style.
// A drag that begins on the current marker pulls the lace toward the finger every frame; reaching the
// next marker laces that eyelet, and the markers move on (the drag stays in force). When the last
// eyelet is reached the screen hands back to the level manager. Main thread only.
//
// Marker positions are in the screen rectangle's space: a world point goes through the camera in use
// to a screen point, then to canvas units measured from the canvas's top-left corner, then to the
// parent rectangle (see ScreenToRect).

#include "ui/LaceUpScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace Vantorra::UI {
class LacingTutorialController;
}

namespace Vantorra {

class EyeletIndicator;
class LacesController;

class LaceUpScreen : public Kestrion::UI::UIScreen<std::shared_ptr<LaceUpScreenData>> {
public:
    /// Marker animator trigger of the current eyelet.
    static inline const std::string Trig_Current = "Trig_Current";
    /// Markers created at set-up; more are made only when none is free.
    static constexpr int EyeletSpawnAmount = 3;

    /// Seconds after opening before the markers appear.
    float openDelay = 1.0f;
    /// Seconds from the last eyelet to the end of the stage.
    float completeDelay = 0.5f;
    /// Prefab name of an EyeletIndicator marker (set by the screen layout).
    std::string lacingIndicatorPrefab;
    /// The lacing hint, started with the first two markers and ended by the first lace move.
    engine::Ref<UI::LacingTutorialController> lacingTutorial;

    using Kestrion::UI::UIScreen<std::shared_ptr<LaceUpScreenData>>::Load;
    /// The screen's entry, called by the level manager with `openOnTop` true. Throws
    /// std::invalid_argument for null data ("data") and for data without a laces controller ("No
    /// LacesController present in provided data."), or whose controller failed its set-up checks.
    void Load(std::shared_ptr<LaceUpScreenData> data, bool openOnTop) override;

    /// A drag began on the current marker: the lace follows the finger from now on.
    void OnBeginDrag();
    /// The finger came over `target`. Only the next marker, spawned and not on its way out, laces an
    /// eyelet, and only while a drag is in force and the lace is not complete.
    void OnPointerEnterTarget(EyeletIndicator* target);
    /// The drag ended (finger lifted): the lace goes back to the step reached.
    void OnEndDrag();

    /// Follows the finger while dragging; a lifted finger ends the drag even when no marker reported it.
    void Update() override;
    /// Closing the screen ends a drag still in force, so the lace settles on the step reached.
    void OnDisable() override;

    /// The lace parameter for a finger at `p` between the current marker at `current` and the next at
    /// `next`: (d1 / (d1 + d2) + currentEyeletOrder) / (numEyelets - 1), with d1, d2 the squared
    /// distances to the two markers (0 for the fraction when both are zero).
    static float DragProgress(engine::Vector2 p, engine::Vector2 current, engine::Vector2 next,
                              int currentEyeletOrder, int numEyelets);
    /// Screen pixels to the parent rectangle's space: (x / s, y / s - H), then plus
    /// (W * (1 - a.x), H * (1 - a.y)); s the canvas scale factor, W and H the canvas rectangle's size,
    /// a the parent rectangle's maximum anchor.
    static engine::Vector2 ScreenToRect(engine::Vector2 screenPoint, float scaleFactor,
                                        engine::Vector2 canvasSize, engine::Vector2 parentAnchorMax);
    /// A world point in the parent rectangle's space, through the camera in use.
    engine::Vector2 WorldToRect(const engine::Vector3& world) const;
    /// The inverse of ScreenToRect with this screen's canvas: screen pixels of a point given in the
    /// parent rectangle's space (where the markers are).
    engine::Vector2 RectToScreen(engine::Vector2 rectPoint) const;

    // State, for the level and for tests.
    LacesController* GetLacesController() const { return lacesController.Get(); }
    bool IsDragging() const { return dragging; }
    /// True from the last eyelet until the stage has been handed back.
    bool IsCompleting() const { return completing; }
    const std::vector<engine::Ref<EyeletIndicator>>& Indicators() const { return indicators; }
    EyeletIndicator* CurrentIndicator() const { return currentIndicator.Get(); }
    EyeletIndicator* NextIndicator() const { return nextIndicator.Get(); }

private:
    engine::Routine CR_Open(float delay);
    engine::Routine CR_Complete(float delay);
    void SetUpIndicators();
    void MoveIndicatorsOn();
    EyeletIndicator* CreateIndicator();
    EyeletIndicator* TakeFreeIndicator();
    void PlaceIndicator(EyeletIndicator& indicator, engine::Transform* eyelet);
    void DestroyIndicators();
    void TweenToCurrentStep();
    engine::Vector2 ScreenToRectNow(engine::Vector2 screenPoint) const;
    struct CanvasFrame {
        float scale = 1.0f;
        engine::Vector2 size;
        engine::Vector2 parentAnchorMax{1, 1};
    };
    CanvasFrame CurrentCanvasFrame() const;
    bool ReadPointer(engine::Vector2& screenPoint, bool& lifted) const;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> parentRectTransform;
    engine::Ref<LacesController> lacesController;
    bool dragging = false;
    bool completing = false;
    std::vector<engine::Ref<EyeletIndicator>> indicators;
    engine::Ref<EyeletIndicator> currentIndicator;
    engine::Ref<EyeletIndicator> nextIndicator;
    engine::RoutineHandle openRoutine;
    engine::RoutineHandle completeRoutine;
};

} // namespace Vantorra
