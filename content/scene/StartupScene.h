#pragma once
// The scene the executable builds at start: cameras, lights, the sky and the display stage with a
// sneaker turning on it, and the overlay canvas. Game managers are added here as they are built.

#include "engine/core/Component.h"

namespace Vantorra::Content {

/// Turns its object about the world up axis.
class DisplaySpin : public engine::Behaviour {
public:
    /// Degrees per second.
    float degreesPerSecond = 30.0f;
    void Update() override;
};

class StartupScene {
public:
    /// Vertical field of view of the scenes' cameras, degrees, framed for a 9:16 portrait screen.
    static constexpr float FramedFieldOfView = 40.0f;
    /// The vertical field of view (degrees) that keeps `framedFieldOfView`'s framing on a screen of
    /// `aspect` (width / height): a screen narrower than 9:16 widens it so the horizontal view stays
    /// the framed one; a wider screen keeps it.
    static float FieldOfViewFor(float framedFieldOfView, float aspect);

    /// Fills the current scene; called once by the run loop. A shoe model that fails to load is logged
    /// and the rest of the scene is still built.
    static void Build();
};

} // namespace Vantorra::Content
