/*
 * Covers the scene with an overlay at start-up and fades it out once. Init clears the flag that
 * ShowScene sets to turn later calls away.
 */
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"

namespace Vantorra::UI {

void UIManager::Init() {
    canvas = gameObject()->GetComponent<engine::Canvas>();
    MonoSingleton::Init();
    hasLoadedScene = false;
    if (engine::CanvasGroup* overlay = hideSceneCanvas.Get()) {
        overlay->gameObject()->SetActive(true);
        engine::DOTween::Kill(overlay);
        // A zero-length fade rather than a plain set, so any fade still queued on it is replaced.
        engine::DOFade(overlay, 1.0f, 0.0f);
        overlay->SetAlpha(1.0f);
    }
}

void UIManager::ShowScene() {
    if (hasLoadedScene) return;
    // Set before the overlay check, so a scene without an overlay still counts as loaded.
    hasLoadedScene = true;
    engine::CanvasGroup* overlay = hideSceneCanvas.Get();
    if (overlay == nullptr) return;
    engine::DOTween::Kill(overlay);
    // The overlay may be destroyed during the two-second fade, so the callback looks it up again.
    engine::Ref<engine::CanvasGroup> target = overlay;
    engine::DOFade(overlay, 0.0f, Hide_Scene_Object_Fade_Time)->OnComplete([target] {
        if (engine::CanvasGroup* group = target.Get()) group->gameObject()->SetActive(false);
    });
}

} // namespace Vantorra::UI
