/*
 * Loops a two-point glide by letting each tween's completion call Move again, which puts the
 * target back at the first pose.
 */
#include "game/play/AutoMoveObject.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Vantorra::Game {

void AutoMoveObject::OnEnable() {
    m_currentPause = m_delay;
    Move();
}

void AutoMoveObject::OnDisable() {
    if (m_tween) m_tween->Pause();
}

void AutoMoveObject::OnDestroy() {
    if (m_tween) m_tween->Kill();
    m_tween.reset();
}

void AutoMoveObject::Move() {
    // A tween paused by OnDisable is still held here; left alive, it could compete with the new
    // one.
    if (m_tween) {
        m_tween->Pause();
        m_tween->Kill();
        m_tween.reset();
    }
    engine::Transform* target = m_target.Get();
    if (target == nullptr || m_localPoses.size() < 2) return;
    target->SetLocalPosition(m_localPoses[0]);
    m_tween = engine::DOLocalMove(target, m_localPoses[1], m_duration);
    m_tween->SetDelay(m_currentPause)->SetEase(m_ease)->SetTarget(this)->OnComplete([this] { Move(); });
    // With m_delay 2 and m_pause 0.5, the first glide waits 2 seconds and later ones 0.5.
    m_currentPause = m_pause;
}

} // namespace Vantorra::Game
