#pragma once
// Two canvas fitters. CanvasScalerUtility makes the canvas scaler on its object follow the screen's
// narrower side relative to its reference (width when the screen is relatively narrower, else
// height). CanvasAspectScaler resizes its rect to the main camera's aspect at the design height.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Kestrion::UI {

class CanvasScalerUtility : public engine::Behaviour {
public:
    /// 0 (match the width) when width / height of the screen is below the reference's, else 1. A
    /// screen or reference without height counts as matching the height.
    static float MatchFor(engine::Vector2 screenSize, engine::Vector2 referenceResolution);
    void Start() override;
};

namespace Utils {

class CanvasAspectScaler : public engine::Behaviour {
public:
    /// Design size in canvas units; (almost) zero means the rect's current size.
    engine::Vector2 designSize{0, 0};
    void OnEnable() override;
};

} // namespace Utils
} // namespace Kestrion::UI
