#pragma once
// The lace of a shoe that has laces: its two rows of eyelets, the order the lace style gives them, how
// far the lace has got (the step) and the lace animator's "Blend_LaceProgress" parameter, which the
// lacing screen drives while the player drags from one eyelet to the next. Lives on the shoe template;
// main thread only.
//
// Eyelet index: the left row first (entry i of leftEyelets), then the right row (entry i - left count
// of rightEyelets).

#include "game/play/LaceStyle.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Vantorra {

class LaceUpParticleHelper;

class LacesController : public engine::Behaviour {
public:
    /// Float parameter of the lace animator: 0 unlaced, 1 fully laced.
    static inline const std::string LaceProgressParam = "Blend_LaceProgress";

    // Set by the shoe template.
    /// Seconds of every tween of the lace parameter.
    float tweenDuration = 0.5f;
    /// Eyelets of the left row; as many as the right row.
    std::vector<engine::Ref<engine::Transform>> leftEyelets;
    std::vector<engine::Ref<engine::Transform>> rightEyelets;
    /// Animates the lace by LaceProgressParam.
    engine::Ref<engine::Animator> lacesAnimator;
    /// The eyelet order; it must name each eyelet of this shoe once.
    std::shared_ptr<const Game::LaceStyle> style;

    /// Checks the template's references and builds the burst list (one per eyelet, by index).
    /// Throws std::runtime_error naming the object when a reference is missing, the rows differ in
    /// length, or the style does not name each eyelet exactly once; the controller then stays unusable
    /// (IsSetUp false) instead of indexing past its eyelets later.
    void Awake() override;
    /// Laces may be recoloured again until the first eyelet is reached.
    void OnEnable() override;

    /// True once Awake's checks passed.
    bool IsSetUp() const { return setUp; }
    /// Left count + right count.
    int NumEyelets() const;
    /// Step reached: the position in the style's order of the eyelet where the lace ends (0-based).
    int CurrentEyeletOrder() const { return currentEyeletOrder; }
    /// The last eyelet of the order has been reached.
    bool HasLacedUp() const;
    /// Eyelet at position CurrentEyeletOrder of the order; nullptr while not set up.
    engine::Transform* CurrentEyelet() const;
    /// Eyelet at position min(CurrentEyeletOrder + 1, NumEyelets - 1); the same as CurrentEyelet once
    /// laced up; nullptr while not set up.
    engine::Transform* NextEyelet() const;
    /// Eyelet by index (left row first); nullptr outside 0..NumEyelets-1.
    engine::Transform* GetEyeletByIndex(int index) const;
    /// The eyelet index at `position` of the order, or -1 outside the order.
    int EyeletIndexAt(int position) const;
    /// Burst components, one per eyelet in index order (an entry is empty where an eyelet has none).
    const std::vector<engine::Ref<LaceUpParticleHelper>>& ParticleHelpers() const { return particleHelpers; }
    /// Laces may still be recoloured: true from enabling until the first eyelet is reached.
    bool CanChangeMaterial() const { return canChangeMaterial; }

    /// Advances one eyelet: the first time after enabling it also locks the laces choice and hides the
    /// in-game tray and HUD interaction; then a burst at the eyelet reached, a success haptic and a
    /// tween of the lace to the new step. At the last eyelet the step stays where it is.
    void LaceUp();
    /// Tweens LaceProgressParam from its current value to `progress` over tweenDuration seconds. Every
    /// call starts a new tween; running ones go on.
    void UpdateAnimator(float progress);
    /// CurrentEyeletOrder / (NumEyelets - 1); 0 while fewer than two eyelets are known.
    float GetCurrentProgress() const;
    /// Tweens back to GetCurrentProgress().
    void CancelPull();
    /// Tweens to (CurrentEyeletOrder + offset) / (NumEyelets - 1).
    void SetLaceProgress(float offset);
    /// Back to the first eyelet, tweened to 0.
    void ResetLace();

private:
    float ProgressAt(float steps) const;

    int currentEyeletOrder = 0;
    bool canChangeMaterial = true;
    bool setUp = false;
    std::vector<engine::Ref<LaceUpParticleHelper>> particleHelpers;
};

} // namespace Vantorra
