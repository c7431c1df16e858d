#pragma once
// Keeps an interface element over a point of the 3D scene: the anchored object's viewport position,
// mapped onto the canvas rectangle, becomes the element's anchored position (so the element should
// be anchored at the canvas centre). While the point is behind the camera the element keeps its last
// position instead of jumping to the mirrored spot.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <optional>

namespace Kestrion::UI::Utils {

class UIWorldSpaceAnchor : public engine::Behaviour {
public:
    /// Where MainCamera looks when nothing is cached: the scene's camera in use. The game points it at
    /// its camera rig; by default it is the engine's main camera.
    static inline std::function<engine::Camera*()> CurrentMainCamera;

    engine::Ref<engine::GameObject> anchoredObject;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> baseUICanvas;
    bool calculateOnUpdate = false;

    /// The cached camera, else CurrentMainCamera's (cached from then on); may be null.
    engine::Camera* MainCamera();

    /// Anchored position for a viewport point on a canvas of `canvasSize`; empty when the point is
    /// behind the camera or in its plane (viewport z <= 0).
    static std::optional<engine::Vector2> CanvasPosition(engine::Vector3 viewport, engine::Vector2 canvasSize);

    /// Finds the canvas (own or nearest ancestor) when none is set, then aligns.
    void Awake() override;
    void Update() override;
    /// Aligns the element over the anchored object (needs both and a camera).
    void Align();
    void UpdateAnchorAndResetPos(engine::GameObject* newAnchor);

private:
    engine::Ref<engine::Camera> mainCamera;
};

} // namespace Kestrion::UI::Utils
