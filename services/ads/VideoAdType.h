#pragma once

namespace Vantorra::Ads {

/// The kind of ad in AdMediator::OnShowAd.
enum class VideoAdType : int { Interstitial = 0, Rewarded = 1 };

} // namespace Vantorra::Ads
