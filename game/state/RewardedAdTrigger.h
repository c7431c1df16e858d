#pragma once
// Why a rewarded ad is asked for. The member names go into analytics texts, so they are part of the
// wire format and must not be renamed.

#include <string>

namespace Vantorra::Ads {

enum class RewardedAdTrigger : int {
    Unknown = 0,
    BonusReward = 1,
    FreeCurrency = 2,
    ClaimBrushAccessory = 3,
    ClaimShoeboxAccessory = 4,
    ClaimLacesAccessory = 5,
    ClaimPaintAccessory = 6,
    ShoeUnlockProgress = 7,
    VIPShoe = 8,
    UpgradeEnvironment = 9,
    DailyGift = 10,
    OfflineRewards = 11,
    IdleMultiplier = 12,
};

/// The member's name ("BonusReward"); a value outside the enumeration reads as its number.
inline std::string ToString(RewardedAdTrigger trigger) {
    switch (trigger) {
    case RewardedAdTrigger::Unknown:
        return "Unknown";
    case RewardedAdTrigger::BonusReward:
        return "BonusReward";
    case RewardedAdTrigger::FreeCurrency:
        return "FreeCurrency";
    case RewardedAdTrigger::ClaimBrushAccessory:
        return "ClaimBrushAccessory";
    case RewardedAdTrigger::ClaimShoeboxAccessory:
        return "ClaimShoeboxAccessory";
    case RewardedAdTrigger::ClaimLacesAccessory:
        return "ClaimLacesAccessory";
    case RewardedAdTrigger::ClaimPaintAccessory:
        return "ClaimPaintAccessory";
    case RewardedAdTrigger::ShoeUnlockProgress:
        return "ShoeUnlockProgress";
    case RewardedAdTrigger::VIPShoe:
        return "VIPShoe";
    case RewardedAdTrigger::UpgradeEnvironment:
        return "UpgradeEnvironment";
    case RewardedAdTrigger::DailyGift:
        return "DailyGift";
    case RewardedAdTrigger::OfflineRewards:
        return "OfflineRewards";
    case RewardedAdTrigger::IdleMultiplier:
        return "IdleMultiplier";
    }
    return std::to_string(static_cast<int>(trigger));
}

} // namespace Vantorra::Ads
