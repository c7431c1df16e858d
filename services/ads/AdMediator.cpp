/*
 * Runs the capped ad timer and the developer menu's switch that lets rewarded shows finish without
 * an ad.
 */
#include "services/ads/AdMediator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/DebugMenuScreen.h"

namespace Vantorra::Ads {

void AdMediator::UpdateTimeSinceLastAd() {
    // Counting stops once past the limit: with limit 30 and half-second frames it rests at 30.5.
    if (IsInitialized() && !(timeSinceLastAd > timeUntilNextAd)) timeSinceLastAd += engine::Time::deltaTime();
}

void AdMediator::Awake() {
    showAds = UI::DebugMenuScreen::IsShowingAds();
    // The handler captures this, so OnDestroy must drop the subscription.
    hideAdsChanged = engine::Subscription(UI::DebugMenuScreen::OnHideAdsChanged, [this](bool show) { showAds = show; });
}

void AdMediator::OnDestroy() { hideAdsChanged.Reset(); }

bool AdMediator::GrantWithoutAd(CloseCallback& onCloseCallback, RewardCallback& onRewardClaimed) {
    if (showAds) return false;
    engine::Log::Info("[AdMediator]:: ads are hidden; the reward is granted without an ad");
    // Both callbacks run before true is returned; the caller must not invoke them again.
    if (onRewardClaimed) onRewardClaimed();
    if (onCloseCallback) onCloseCallback(ShowResult::Finished);
    return true;
}

} // namespace Vantorra::Ads
