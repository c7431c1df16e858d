#include "services/ads/AdMediator.h"

#include "engine/core/Time.h"

namespace Vantorra::Ads {

void AdMediator::UpdateTimeSinceLastAd() {
    if (IsInitialized() && !(timeSinceLastAd > timeUntilNextAd)) timeSinceLastAd += engine::Time::deltaTime();
}

} // namespace Vantorra::Ads
