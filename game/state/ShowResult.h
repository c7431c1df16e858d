#pragma once
// How an ad show ended, as handed to close callbacks.

namespace Vantorra::Ads {

enum class ShowResult : int {
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

} // namespace Vantorra::Ads
