/*
 * Gives the analytics enums their text form. PLAPIManager builds event names from these strings,
 * so changing one changes what the tracking API receives, not just the log.
 */
#include "services/publisher/PLAnalytics.h"

namespace Pellora {

const char* ToString(LevelStatus status) {
    // There is no default case, so a compiler can warn when a new enumerator has no text.
    switch (status) {
    case LevelStatus::Start: return "Start";
    case LevelStatus::Complete: return "Complete";
    case LevelStatus::Fail: return "Fail";
    }
    // Reached only by a number outside the enum, such as a cast 0, since the values start at 1.
    return "Undefined";
}

const char* ToString(AdAction action) {
    switch (action) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::Loaded: return "Loaded";
    case AdAction::Request: return "Request";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Show: return "Show";
    case AdAction::Undefined: return "Undefined";
    }
    return "Undefined";
}

const char* ToString(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Playable: return "Playable";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Video: return "Video";
    case AdType::Undefined: return "Undefined";
    }
    return "Undefined";
}

} // namespace Pellora
