#pragma once
// The reference panel of the in-game screen: a press zooms the reference in for Zoom_Out_Wait_Time
// seconds (a second press zooms it out at once); a long press outside the zoomed area zooms it out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace engine {
class RectTransform;
} // namespace engine

namespace Vantorra::UI {

class ReferenceDesignImage : public engine::Behaviour {
public:
    /// Seconds a zoom lasts without a second press.
    static constexpr float Zoom_Out_Wait_Time = 3.0f;

    /// The area of the zoomed reference; long presses inside it keep the zoom.
    engine::Ref<engine::RectTransform> zoomRect;

    /// Raised true when the reference zooms in, false when it zooms out (or is asked to).
    engine::Event<bool> OnReferenceZoomStateChanged;

    /// True while the zoom-out routine runs.
    bool IsZoomed() const { return referenceZoomCR.has_value(); }

    void OnEnable() override;
    void OnDisable() override;

    /// Button hook of the reference panel.
    void OnPressShoeReference();
    /// Gesture hub handler; `position` in screen pixels.
    void OnLongPress(engine::Vector2 position);

private:
    engine::Routine CR_ZoomOut();
    void StopZoomRoutine();

    std::optional<engine::RoutineHandle> referenceZoomCR;
    engine::Subscription longPress;
};

} // namespace Vantorra::UI
