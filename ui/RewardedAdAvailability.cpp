/*
 * Holds one static query that widgets poll, with nothing cached between calls. With none installed
 * the answer is false, and the warning is logged once until Reset clears the flag.
 */
#include "ui/RewardedAdAvailability.h"

#include "engine/core/Log.h"

namespace Vantorra::UI {

void RewardedAdAvailability::SetSource(std::function<bool()> source) {
    query = std::move(source);
}

bool RewardedAdAvailability::IsRewardedAdLoaded() {
    if (query) return query();
    if (!warned) {
        warned = true;
        engine::Log::Warning(
            "RewardedVideoButton :: no AdsManager / AdMediator installed; rewarded ads read as not "
            "loaded (AdMediator.IsRewardedAdLoaded skipped)");
    }
    return false;
}

void RewardedAdAvailability::Reset() {
    query = nullptr;
    warned = false;
}

} // namespace Vantorra::UI
