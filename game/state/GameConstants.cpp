/*
 * Copies the game-wide tuning values, links and pool names from one catalogue entry into the
 * record, treating the rating bonuses and the optional debug level as nested entries.
 */
#include "game/state/GameConstants.h"

namespace Vantorra::Data {

void GameConstants::Read(const CatalogueReader& reader) {
    reader.Read("offlineEarningsMaxMinutes", offlineEarningsMaxMinutes);
    reader.Read("offlineEarningNotifID", offlineEarningNotifID);
    // Emptied first, so that reading the record again replaces the bonuses instead of adding to
    // them.
    ratingBonuses.clear();
    reader.ForEach("ratingBonuses", [this](const CatalogueReader& element) {
        RatingBonusData bonus;
        bonus.Read(element);
        ratingBonuses.push_back(bonus);
    });
    reader.Read("audioAdsPerSession", audioAdsPerSession);
    reader.Read("firstAdLevelOrder", firstAdLevelOrder);
    reader.Read("firstAdDelay", firstAdDelay);
    reader.Read("rewardedVideoAdDelay", rewardedVideoAdDelay);
    reader.Read("resetTimerOnRewarded", resetTimerOnRewarded);
    // A fraction despite its name: 0.5 means half, not half a percent.
    reader.Read("shoeProgressPercentage", shoeProgressPercentage);
    reader.Read("supportEmail", supportEmail);
    reader.Read("supportEmailSubject", supportEmailSubject);
    reader.Read("privacyUrl", privacyUrl);
    reader.Read("uiPrefabPool", uiPrefabPool);
    reader.Read("pfxPrefabPool", pfxPrefabPool);
    reader.Read("accessoriesPrefabPool", accessoriesPrefabPool);
    reader.Read("environmentPrefabPool", environmentPrefabPool);
    reader.Read("nativeShareText", nativeShareText);
    reader.Read("showShareAfterLevel", showShareAfterLevel);
    reader.Read("showRateAfterLevel", showRateAfterLevel);
    reader.Read("shareString", shareString);
    reader.Read("androidUrl", androidUrl);
    reader.Read("iosUrl", iosUrl);
    reader.Read("wallOpacity", wallOpacity);
    reader.Read("twitterUrl", twitterUrl);
    reader.Read("instagramUrl", instagramUrl);
    reader.Read("facebookUrl", facebookUrl);
    reader.Read("youtubeUrl", youtubeUrl);
    reader.Read("websiteUrl", websiteUrl);
    // Width over height: a screen of 1080 by 2340 gives about 0.46, which is below the default of
    // 0.5625 (9 by 16) and so counts as narrow.
    reader.Read("normalAspectRatioMin", normalAspectRatioMin);
    reader.Read("rewardedVideoCurrencyBonus", rewardedVideoCurrencyBonus);
    // Reset first, so an entry without a debug level leaves the pointer null even if an earlier
    // read had set it. Each read makes a new level object, so a holder of the old shared pointer
    // keeps the old level unchanged.
    debugLevelData.reset();
    if (reader.Has("debugLevelData")) {
        debugLevelData = std::make_shared<NormalLevelData>();
        debugLevelData->Read(reader.Child("debugLevelData"));
    }
}

} // namespace Vantorra::Data
