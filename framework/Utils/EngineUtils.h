#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Kestrion::Utils {

class EngineUtils {
public:
    /// A routine for the caller to start on its own behaviour: waits `duration` seconds of scaled
    /// game time (a zero duration still waits once), then calls `onComplete` when set.
    /// `component` is not used; it is kept so call sites read like the rest of the game.
    static engine::Routine CR_Delay(engine::Component* component, float duration, std::function<void()> onComplete);

    /// Sets the layer of `go` and of every descendant, depth first in child order.
    static void SetLayerRecursively(engine::GameObject* go, int newLayer);
};

} // namespace Kestrion::Utils
