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
    /// Fills the current scene; called once by the run loop. A shoe model that fails to load is logged
    /// and the rest of the scene is still built.
    static void Build();
};

} // namespace Vantorra::Content
