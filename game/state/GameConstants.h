#pragma once
// Tuning values and links of the whole game, held by the game library.

#include "game/state/NormalLevelData.h"
#include "game/state/RatingBonusData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

struct GameConstants {
    /// Cap, in minutes, of the time away that offline earnings count.
    int offlineEarningsMaxMinutes = 120;
    int offlineEarningNotifID = 30;
    std::vector<RatingBonusData> ratingBonuses;
    /// Audio ads allowed per session.
    int audioAdsPerSession = 2;
    int firstAdLevelOrder = 4;
    /// Seconds before the first interstitial.
    float firstAdDelay = 60.0f;
    float rewardedVideoAdDelay = 60.0f;
    bool resetTimerOnRewarded = true;
    /// Fraction (0..1) of the span to the next shoe unlock that the rewarded speed-up adds.
    float shoeProgressPercentage = 0.5f;
    std::string supportEmail = "support@vantorra.example";
    std::string supportEmailSubject = "Vantorra Feedback";
    std::string privacyUrl = "https://vantorra.example/privacy";
    /// Names of the object pools of screen items, particle effects, accessories and decorations.
    std::string uiPrefabPool = "UI";
    std::string pfxPrefabPool = "PFX";
    std::string accessoriesPrefabPool = "Accessories";
    std::string environmentPrefabPool = "EnvironmentPrefabs";
    std::string nativeShareText;
    int showShareAfterLevel = 13;
    /// Completed designs after which the rating step of the pop-up chain is due.
    int showRateAfterLevel = 9;
    /// Text placed before the store link when sharing.
    std::string shareString;
    std::string androidUrl;
    std::string iosUrl;
    /// Opacity (0..1) of the wall in the shared image.
    float wallOpacity = 0.66f;
    std::string twitterUrl = "https://twitter.example/vantorra";
    std::string instagramUrl = "https://instagram.example/vantorra";
    std::string facebookUrl = "https://facebook.example/vantorra";
    std::string youtubeUrl = "https://youtube.example/vantorra";
    std::string websiteUrl = "https://vantorra.example";
    /// Width over height below which the header and the shoe-box camera use their narrow layout.
    float normalAspectRatioMin = 0.5625f;
    /// Currency granted by the accessories screen's free-currency rewarded video.
    float rewardedVideoCurrencyBonus = 25.0f;
    /// A level outside the level library that the debug menu plays (may be absent).
    std::shared_ptr<NormalLevelData> debugLevelData;

    NormalLevelData* DebugLevelData() const { return debugLevelData.get(); }

    /// Fills the record from the library's "constants" member.
    void Read(const CatalogueReader& reader);
};

} // namespace Vantorra::Data
