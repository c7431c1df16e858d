/*
 * Shows the cross-promotion panel and passes playback to the local clip controller. Hub events and
 * the screens' static calls both end in SetShown, and the `initialized` flag, set by Initialize,
 * decides whether a play request may reveal the panel.
 */
#include "services/publisher/PLCVCrosspromoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/publisher/CrosspromoLocalController.h"
#include "services/publisher/PLAnalytics.h"

namespace Pellora {

PLCVCrosspromoManager* PLCVCrosspromoManager::Current() {
    // The found provider is cached; the scene is searched again only when the reference no longer
    // yields one.
    if (PLCVCrosspromoManager* known = _instance.Get()) return known;
    _instance = engine::FindObjectOfType<PLCVCrosspromoManager>(true);
    return _instance.Get();
}

void PLCVCrosspromoManager::InitializeCallbacks() {
    PLCrosspromoAbstract::InitializeCallbacks();
    SetShown(false);
}

void PLCVCrosspromoManager::SetShown(bool shown) {
    if (engine::GameObject* panel = CrossPromoThumbnail.Get()) panel->SetActive(shown);
}

void PLCVCrosspromoManager::Initialize() {
    SetShown(false);
    _playLocalVideos = true;
    _playRemoteVideos = false;
    // Set before the hub is told, so a play request made in answer to that notification is
    // accepted.
    initialized = true;
    PLCrosspromo::InitializationEnded(true);
}

void PLCVCrosspromoManager::Play() {
    if (!initialized) {
        SetShown(false);
        return;
    }
    SetShown(true);
    CrosspromoLocalController* controller = CrosspromoLocalController::Current();
    if (controller == nullptr) {
        LogError("CrosspromoController.instance == null");
        return;
    }
    controller->PlayVideo();
    // Reached only when a controller was there to take the clip, so a failed attempt is not
    // counted as shown.
    PLAnalytics::NewDesignEvent("crossPromo", {{"show", true}}, 0.0f);
}

void PLCVCrosspromoManager::Completed(bool) {
    SetShown(false);
}

void PLCVCrosspromoManager::ShowThumbnail() {
    PLCVCrosspromoManager* provider = Current();
    if (provider == nullptr || !provider->initialized) return;
    provider->SetShown(true);
    // Playback goes through the hub rather than straight to the provider's Play, so it takes the
    // same route as other play requests.
    PLCrosspromo::Play();
}

void PLCVCrosspromoManager::HideThumbnail() {
    if (PLCVCrosspromoManager* provider = Current()) provider->SetShown(false);
}

bool PLCVCrosspromoManager::IsThumbnailShown() {
    PLCVCrosspromoManager* provider = Current();
    engine::GameObject* panel = provider ? provider->CrossPromoThumbnail.Get() : nullptr;
    return panel != nullptr && panel->activeSelf();
}

} // namespace Pellora
