#pragma once
// Tweens of a Transform (RectTransform included). Each is bound to the transform: DOTween::Kill(t)
// reaches it, and it ends quietly if the transform's object is destroyed. A null transform gives an
// already-killed tween (with a warning), so chained setters stay safe.

#include "engine/math/Vector3.h"
#include "engine/tween/PunchTweener.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

/// World position to `endValue` over `duration` seconds.
std::shared_ptr<Tweener<Vector3>> DOMove(Transform* transform, Vector3 endValue, float duration);
/// World x / y / z only.
std::shared_ptr<Tweener<float>> DOMoveX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener<float>> DOMoveY(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener<float>> DOMoveZ(Transform* transform, float endValue, float duration);
/// Local position.
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform* transform, float endValue, float duration);
/// Local scale.
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 endValue, float duration);
/// Uniform local scale (endValue on every axis).
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float endValue, float duration);
/// Local scale punched by `punch` and back to where it was (see PunchTweener).
std::shared_ptr<PunchTweener> DOPunchScale(Transform* transform, Vector3 punch, float duration,
                                           int vibrato = 10, float elasticity = 1.0f);
/// Local position punched by `punch` and back.
std::shared_ptr<PunchTweener> DOPunchPosition(Transform* transform, Vector3 punch, float duration,
                                              int vibrato = 10, float elasticity = 1.0f);
/// World rotation to the Euler angles `endValue` (degrees), the shorter way round.
std::shared_ptr<Tweener<Quaternion>> DORotate(Transform* transform, Vector3 endValue, float duration);
/// Local rotation to the Euler angles `endValue` (degrees), the shorter way round.
std::shared_ptr<Tweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endValue, float duration);

} // namespace engine
