#pragma once
// Scrolls a scroll view so that an item's centre comes to the centre of a mask rect. Any pan by the
// player stops an automatic scroll where it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class PanGestureRecognizer;
}

namespace Vantorra::UI {

class ScrollToItem : public engine::Behaviour {
public:
    /// Seconds of the scroll tween.
    float tweenTime = 1.0f;
    /// Jump instead of tweening.
    bool snap = false;
    /// The visible window whose centre an item is brought to.
    engine::Ref<engine::RectTransform> maskTransform;
    /// The scroll view, its rect and its content; unset ones are filled when enabled.
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _scrollTransform;
    engine::Ref<engine::RectTransform> _scrollContent;

    /// Fills the missing references and starts hearing pans.
    void OnEnable() override;
    /// Stops hearing pans.
    void OnDisable() override;

    /// Scrolls so that `target`'s centre lies at the mask's centre; clamped to [0, 1] unless the
    /// view's movement is unrestricted. An axis whose content is no larger than the view stays put.
    void CentreOnItem(engine::RectTransform* target);
    /// Kills the scroll tween where it is.
    void StopScroll();
    /// Handler of the gesture hub's pan.
    void OnPan(engine::PanGestureRecognizer& pan);

    /// The world-space centre of a rect (its pivot may be anywhere).
    static engine::Vector3 WorldCentre(const engine::RectTransform& rect);

private:
    engine::TweenPtr scrollTween;
    engine::EventToken panToken = 0;
    bool hearsPans = false;
};

} // namespace Vantorra::UI
