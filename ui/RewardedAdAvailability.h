#pragma once
// Where the rewarded-video widgets learn whether a rewarded ad is loaded, and hear when that changes.
// The ads layer installs its query and forwards its availability event here; until it does, no ad
// counts as ready (the widgets then show their loading state), and the first question is logged.

#include "engine/core/Event.h"

#include <functional>

namespace Vantorra::UI {

class RewardedAdAvailability {
public:
    RewardedAdAvailability() = delete;

    /// Raised by the ads layer with the new availability; the rewarded-video buttons re-check on it.
    static inline engine::Event<bool> OnRewardedAdAvailabilityChanged;

    /// Installs the ads layer's "is a rewarded ad loaded" query (an empty one uninstalls it).
    static void SetSource(std::function<bool()> source);
    /// True when a source is installed and reports an ad loaded.
    static bool IsRewardedAdLoaded();
    /// Drops the source and the warned flag (tests, shutdown). Handlers of the event are kept.
    static void Reset();

private:
    static inline std::function<bool()> query;
    static inline bool warned = false;
};

} // namespace Vantorra::UI
