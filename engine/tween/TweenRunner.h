#pragma once
// The hidden component that plugs the tweens into the frame: it lives on a "[Tweens]" object kept
// across scene loads, hooks DOTween::Update into the Animation stage while it exists, and drops the
// tweens when it is destroyed (that is, when the engine shuts down).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

class TweenRunner : public Component {
public:
    /// Creates the runner in the current scene unless one exists; no-op without a scene.
    static void Ensure();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine* hookedEngine = nullptr;
    EventToken hookToken = 0;
};

} // namespace engine
