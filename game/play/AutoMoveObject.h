#pragma once
// Moves an object back and forth for ever: it jumps to the first local position and glides to the
// second, waits, and starts over. Editor-placed (tutorial hands, hints).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Vantorra::Game {

class AutoMoveObject : public engine::Behaviour {
public:
    /// Seconds before the first move after being enabled.
    float m_delay = 0.0f;
    /// Seconds before each later move.
    float m_pause = 0.0f;
    /// Seconds a glide takes.
    float m_duration = 0.5f;
    /// Shape of the glide.
    engine::Ease m_ease = engine::Ease::Linear;
    /// The object moved; nothing moves without one.
    engine::Ref<engine::Transform> m_target;
    /// Local positions: the glide goes from the first to the second (further entries are not used).
    std::vector<engine::Vector3> m_localPoses;

    /// Starts over: the first move waits m_delay.
    void OnEnable() override;
    /// Pauses the glide under way.
    void OnDisable() override;
    /// Ends the glide for good.
    void OnDestroy() override;

    /// Wait of the next move, in seconds.
    float CurrentPause() const { return m_currentPause; }
    /// The glide under way (null before the first move).
    const engine::TweenPtr& CurrentTween() const { return m_tween; }

private:
    void Move();

    float m_currentPause = 0.0f;
    engine::TweenPtr m_tween;
};

} // namespace Vantorra::Game
