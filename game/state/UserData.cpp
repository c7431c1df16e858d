/*
 * Keeps the player's progress, currency, selections and settings, and repairs them before the rest
 * of the game relies on them. A loaded save passes through RepairSavedNumbers and a new one gets
 * its defaults in OnFirstLoad; both then start CR_StartUp, which waits for the other managers,
 * validates, migrates textures, prunes, and only then sets isDataLoaded, saves and raises
 * OnDataChanged. The lists are optional because a saved document may hold null: readers go through
 * OrEmpty and writers through Ensure. Many setters raise OnDataChanged, but writing to disk is
 * left to SaveNow and the save manager.
 */
#include "game/state/UserData.h"
#include "ui/DailyGiftScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/ValueText.h"
#include "framework/Save/SaveManager.h"
#include "game/play/ShoeTextureManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/SalesManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

namespace Vantorra::Game {

namespace {

// The static empty vector, one per element type, lets const accessors return a reference for a
// null list without creating it. A reference to a real list shows later changes, so copy it before
// changing the list inside a loop.
template <typename T> const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

// Turns a null list into an empty one and leaves an existing list as it is, so callers can append
// without testing first.
template <typename T> std::vector<T>& Ensure(std::optional<std::vector<T>>& list) {
    if (!list) list.emplace();
    return *list;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

/// Appends unless present; true when appended.
bool AddUnique(std::optional<std::vector<std::string>>& list, const std::string& id) {
    // The list is created even when nothing is appended afterwards, so a null list does not
    // survive this call.
    std::vector<std::string>& items = Ensure(list);
    if (Contains(items, id)) return false;
    items.push_back(id);
    return true;
}

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which UTF-8 bytes can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

/// Removes every blank entry and every entry `isKnown` rejects, keeping the order of the rest.
template <typename Known> void RemoveUnknownIds(std::vector<std::string>& ids, Known&& isKnown) {
    // Blank is tested first, so isKnown is not asked about an empty id.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](const std::string& id) { return IsBlank(id) || !isKnown(id); }),
              ids.end());
}

/// Time from `since` to now; both sides in UTC so a zone or daylight-saving change in between does
/// not count as time away.
engine::TimeSpan ElapsedSince(const engine::DateTime& since) {
    // Negative when the clock was set back after `since`; the callers compare it with a positive
    // number of minutes, so that reads as no time passed.
    return engine::Clock::UtcNow() - since.ToUniversalTime();
}

/// An amount as players and logs read it: shortest form, no ".0" on whole numbers.
std::string AmountText(float amount) {
    // "12.0" becomes "12" and "12.5" stays. The length test keeps a bare ".0" from turning into an
    // empty text.
    std::string text = engine::FormatFloat(amount);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

Data::ContentManager* Catalogue() {
    return Data::ContentManager::Instance();
}

// Null when either the catalogue or its level library is absent; callers then skip their check or
// their change instead of treating all levels as unknown.
Data::LevelLibrary* Levels() {
    Data::ContentManager* content = Catalogue();
    return content ? content->LevelLibrary() : nullptr;
}

// The pointer leads into level.Designs and goes stale as soon as a design is added to or removed
// from that level.
UserLevelDesignData* FindDesign(UserLevelSaveData& level, const std::string& designId) {
    for (UserLevelDesignData& design : level.Designs)
        if (design.DesignID == designId) return &design;
    return nullptr;
}

} // namespace

// The lists start present but empty. The mission and reward lists get their zero slots later, in
// OnFirstLoad or RepairChallenges.
UserData::UserData()
    : unlockedGiftIds(std::vector<std::string>{}), completedLevels(std::vector<UserLevelSaveData>{}),
      unlockedAccessoryIds(std::vector<std::string>{}), unlockedBrushIds(std::vector<std::string>{}),
      unlockedLevelIds(std::vector<std::string>{}), offeredVIPLevels(std::vector<std::string>{}),
      completedVIPLevels(std::vector<UserLevelSaveData>{}), challengeLevels(std::vector<int>{}),
      dailyBigRewardLevels(std::vector<int>{}), dailyChallengeProgress(std::vector<ChallengeProgressData>{}),
      weeklyBigRewardLevels(std::vector<int>{}),
      weeklyChallengeProgress(std::vector<ChallengeProgressData>{}),
      completedTutorials(std::vector<std::string>{}), unlockedEnvironmentIds(std::vector<std::string>{}) {}

// ---- Hooks ---------------------------------------------------------------------------------------

void UserData::Awake() {
    SaveableBehaviour::Awake();
    focusSubscription = engine::Subscription(GameManager::OnApplicationFocusChanged,
                                             [this](bool focused) { OnApplicationFocusChanged(focused); });
    giftSubscription = engine::Subscription(UI::DailyGiftScreen::OnGiftClaimed,
                                            [this](const std::string& id) { OnGiftClaimed(id); });
    // The moment of leaving becomes the start of the offline period that SetOfflineEarnings
    // measures on the next start, so it has to be set before the document is written.
    leavingSaveSubscription =
        engine::Subscription(SaveManager::OnBeforeLeavingSave, [this] { lastActivity = engine::Clock::Now(); });
    // A periodic save may be the last one before a crash: it carries the moment, as a quit save does.
    autoSaveSubscription =
        engine::Subscription(SaveManager::OnBeforeAutoSave, [this] { lastActivity = engine::Clock::Now(); });
    // The hook captures this object, so OnDestroy has to clear it, or a later call would reach a
    // destroyed component.
    Data::CatalogueHooks::UnlockedItemIds = [this] { return GetAllUnlockedItemIds(); };
}

// The handlers capture this object as well, so they are dropped before the base class takes the
// component down.
void UserData::OnDestroy() {
    focusSubscription.Reset();
    giftSubscription.Reset();
    leavingSaveSubscription.Reset();
    autoSaveSubscription.Reset();
    Data::CatalogueHooks::UnlockedItemIds = nullptr;
    SaveableBehaviour::OnDestroy();
}

void UserData::OnLoadComplete() {
    SaveableBehaviour::OnLoadComplete();
    // Runs before the start-up chain, so the offline sales and the start-up save already work with
    // finite, non-negative amounts.
    RepairSavedNumbers();
    StartStartUpRoutine();
}

namespace {
std::string ShownNumber(float value) {
    // NaN and the infinities are spelled out because the C library's own text for them varies.
    // Other values get six significant digits: 1234567 shows as 1.23457e+06.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

// A saved document edited by hand, written by a faulty build or damaged on disk can hold numbers no
// play could reach; left as they are they would be saved again ("Infinity") and break every sum.
void UserData::RepairSavedNumbers() {
    // Passes finite values from 0 up, however large. NaN and both infinities fail isfinite, so
    // they become 0 just as -3.5 does.
    const auto amount = [](const std::string& name, float& value) {
        if (std::isfinite(value) && value >= 0.0f) return;
        engine::Log::Error("UserData :: the saved " + name + " " + ShownNumber(value) +
                           " is out of range; set to 0");
        value = 0.0f;
    };
    // The floor itself is allowed. A saved sessionCount of 0 becomes 1, because the running
    // session counts.
    const auto atLeast = [](const std::string& name, int& value, int floor) {
        if (value >= floor) return;
        engine::Log::Error("UserData :: the saved " + name + " " + std::to_string(value) +
                           " is out of range; set to " + std::to_string(floor));
        value = floor;
    };
    amount("currentCurrency", currentCurrency);
    amount("addedProgressToNextLevel", addedProgressToNextLevel);
    amount("previouslyShownProgress", previouslyShownProgress);
    atLeast("sessionCount", sessionCount, 1);
    atLeast("cumulativeDaysPlayed", cumulativeDaysPlayed, 0);
    atLeast("audioAdsThisSession", audioAdsThisSession, 0);
    for (auto* levels : {&completedLevels, &completedVIPLevels}) {
        // A list can still be null here, since MakeMissingListsEmpty runs later, inside the
        // start-up chain.
        if (!*levels) continue;
        for (UserLevelSaveData& level : **levels) {
            for (UserLevelDesignData& design : level.Designs) {
                const std::string where = " of " + level.LevelID + "/" + design.DesignID;
                amount("Price" + where, design.Price);
                amount("LifetimeValue" + where, design.LifetimeValue);
                // The rating is clamped, not zeroed, to stay as near as possible to what was
                // saved: 7 becomes 5 and -1 becomes 0.
                if (design.Rating < 0 || design.Rating > 5) {
                    engine::Log::Error("UserData :: the saved Rating" + where + " " + std::to_string(design.Rating) +
                                       " is out of range; clamped to 0..5");
                    design.Rating = std::clamp(design.Rating, 0, 5);
                }
            }
        }
    }
}

// Also has to work on an object that already holds data, because a debug reset can start over.
// That is why the lists are emplaced: this throws away an old list and creates one that was null.
void UserData::OnFirstLoad() {
    SaveableBehaviour::OnFirstLoad();
    engine::Log::Info("UserData :: OnFirstLoad");
    const engine::DateTime now = engine::Clock::Now();

    hasSeenNoInternetPopup = false;
    completedLevels.emplace();
    completedTutorials.emplace();
    unlockedBrushIds.emplace();
    unlockedAccessoryIds.emplace();
    unlockedLevelIds.emplace();
    unlockedEnvironmentIds.emplace();
    completedVIPLevels.emplace();
    offeredVIPLevels.emplace();
    adWatchCounts.emplace();

    // One zero slot per mission type, so the list can be indexed by type from the start; the two
    // big-reward lists below get one slot per reward type.
    challengeLevels = std::vector<int>(MissionTypeCount, 0);
    dailyChallengeStart = now;
    dailyBigRewardLevels = std::vector<int>(ChallengeRewardTypeCount, 0);
    weeklyBigRewardLevels = std::vector<int>(ChallengeRewardTypeCount, 0);
    weeklyChallengeStart = now;

    addedProgressToNextLevel = 0.0f;
    previouslyShownProgress = 0.0f;
    hasSeenFirstAccessoryOffer = false;
    currentCurrency = 0.0f;
    enableVibration = true;
    enableSFX = true;
    hasSeenRatePopup = false;
    hasSeenSharePopup = false;
    sessionCount = 1;
    audioAdsThisSession = 0;
    cumulativeDaysPlayed = 0;
    unlockedGiftIds.emplace();
    // Today's date, so CheckIfNewDay first succeeds on a later calendar day and the day of
    // installation is not counted.
    lastLogin = now.Date();
    hasProvidedConsent = false;
    canCollectAnalyticsData = true;
    lastActivity = now;
    canCollectAdData = true;

    // Listeners hear about the defaults at once and are told again when the start-up chain has
    // finished.
    OnDataChanged.Raise();
    StartStartUpRoutine();
}

// The strings are the keys inside saved documents. Changing one cuts existing saves off from that
// value, so rename the member and leave its key. Members not added here, such as holdSaleShoeData,
// offlineEarningAmount and seenAccessoriesThisSession, are not part of what this method saves.
void UserData::DescribeSaveFields(SaveFields& fields) {
    fields.Add("appVersion", appVersion)
        .Add("cumulativeDaysPlayed", cumulativeDaysPlayed)
        .Add("lastLogin", lastLogin)
        .Add("lastActivity", lastActivity)
        .Add("sessionCount", sessionCount)
        .Add("audioAdsThisSession", audioAdsThisSession)
        .Add("hasSeenNoInternetPopup", hasSeenNoInternetPopup)
        .Add("unlockedGiftIds", unlockedGiftIds)
        .Add("completedLevels", completedLevels)
        .Add("unlockedAccessoryIds", unlockedAccessoryIds)
        .Add("unlockedBrushIds", unlockedBrushIds)
        .Add("unlockedLevelIds", unlockedLevelIds)
        .Add("addedProgressToNextLevel", addedProgressToNextLevel)
        .Add("previouslyShownProgress", previouslyShownProgress)
        .Add("offeredVIPLevels", offeredVIPLevels)
        .Add("completedVIPLevels", completedVIPLevels)
        .Add("earningsMultiplier", earningsMultiplier)
        // The saved name keeps its old spelling: documents already on devices use it.
        .Add("earningMultiplerStartTime", earningMultiplerStartTime)
        .Add("challengeLevels", challengeLevels)
        .Add("dailyBigRewardLevels", dailyBigRewardLevels)
        .Add("dailyChallengeStart", dailyChallengeStart)
        .Add("dailyChallengeProgress", dailyChallengeProgress)
        .Add("dailyChallengeIndex", dailyChallengeIndex)
        .Add("dailyChallengeBigRewardClaimed", dailyChallengeBigRewardClaimed)
        .Add("weeklyBigRewardLevels", weeklyBigRewardLevels)
        .Add("weeklyChallengeStart", weeklyChallengeStart)
        .Add("weeklyChallengeProgress", weeklyChallengeProgress)
        .Add("weeklyChallengeIndex", weeklyChallengeIndex)
        .Add("weeklyChallengeBigRewardClaimed", weeklyChallengeBigRewardClaimed)
        .Add("selectedLacesId", selectedLacesId)
        .Add("selectedShoeBoxId", selectedShoeBoxId)
        .Add("selectedBrushTypeId", selectedBrushTypeId)
        .Add("selectedBrushSizeId", selectedBrushSizeId)
        .Add("hasSeenFirstAccessoryOffer", hasSeenFirstAccessoryOffer)
        .Add("currentCurrency", currentCurrency)
        .Add("hasProvidedConsent", hasProvidedConsent)
        .Add("canCollectAnalyticsData", canCollectAnalyticsData)
        .Add("canCollectAdData", canCollectAdData)
        .Add("completedTutorials", completedTutorials)
        .Add("enableVibration", enableVibration)
        .Add("enableSFX", enableSFX)
        .Add("hasSeenRatePopup", hasSeenRatePopup)
        .Add("hasSeenSharePopup", hasSeenSharePopup)
        .Add("adWatchCounts", adWatchCounts)
        .Add("unlockedEnvironmentIds", unlockedEnvironmentIds);
}

// ---- Start-up ------------------------------------------------------------------------------------

void UserData::StartStartUpRoutine() {
    // The debug reset can start the chain again while an earlier one still waits or migrates; only
    // the newest may touch the state.
    if (startUpRoutine) StopCoroutine(startUpRoutine);
    // Cleared before the new chain starts, so code that waits for the flag also waits through a
    // restart.
    isDataLoaded = false;
    startUpRoutine = StartCoroutine(CR_StartUp());
}

// A coroutine: other code runs at each co_yield and may change the lists meanwhile, so nothing
// read before a yield is relied on after it.
engine::Routine UserData::CR_StartUp() {
    // Each wait takes at least a frame, so the repair never runs inside the wake of whoever created
    // this component, and the catalogue has had its first frame.
    co_yield engine::Wait::Until([] { return GameManager::Instance() != nullptr; });
    co_yield engine::Wait::Until([] { return Catalogue() != nullptr; });
    // The repairs below read experiment flags. Run too early, RepairChallenges would take the
    // branch for challenges being off and wipe the player's challenge progress.
    co_yield engine::Wait::Until([] {
        Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
        return ab != nullptr && ab->Initialized();
    });

    ValidateSaveData();

    // Legacy texture files of older saves become PNGs; only normal levels ever had them.
    for (std::size_t levelIndex = 0; completedLevels && levelIndex < completedLevels->size(); ++levelIndex) {
        // Indices are used instead of iterators because a migration step spans frames, and a level
        // or design added in that time could move the vectors' storage.
        for (std::size_t designIndex = 0;; ++designIndex) {
            if (!completedLevels || levelIndex >= completedLevels->size()) break;
            std::vector<UserLevelDesignData>& designs = (*completedLevels)[levelIndex].Designs;
            if (designIndex >= designs.size()) break;
            // A record whose name is not of the legacy kind is left alone by the migration; skipping it
            // here saves the frame each migration step costs.
            if (ShoeTextureManager::IsLegacyTextureFileName(designs[designIndex].SavedTexturePath))
                co_yield ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(designs[designIndex]);
            // Checked again after the yield. This break leaves the inner loop, and the outer
            // loop's own condition then ends the walk.
            if (!completedLevels || levelIndex >= completedLevels->size()) break;
            std::vector<UserLevelDesignData>& again = (*completedLevels)[levelIndex].Designs;
            if (designIndex >= again.size()) break;
            // The path is read afresh, so a record can go through both migrations in one pass.
            if (ShoeTextureManager::IsMultiTexTextureFileName(again[designIndex].SavedTexturePath))
                co_yield ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(again[designIndex]);
        }
    }

    // Pruned in the same step that marks the state loaded, so nobody who waits for it ever sees
    // records the catalogue no longer has, and the start-up save already writes the pruned state.
    PruneCompletedData();
    isDataLoaded = true;
    SaveNow();
    // Raised last, so a listener that checks isDataLoaded or reads the records finds the finished
    // state.
    OnDataChanged.Raise();
}

// The order matters. Missing lists are created before the repairs that fill them, and brushes and
// accessories are settled before RepairSelections compares the selected ids with the unlocked
// ones.
void UserData::ValidateSaveData() {
    appVersion = engine::Application::version();
    // Called for its side effect: a bonus that has run out or is switched off by the experiment is
    // cleared before the offline earnings are worked out.
    IsIdleBonusValid();
    MakeMissingListsEmpty();
    SetOfflineEarnings();
    RepairChallenges();
    RepairBrushes();
    RepairAccessories();
    RepairSelections();
    RepairLevels();
    RepairEnvironments();
}

void UserData::MakeMissingListsEmpty() {
    // A saved document may hold null for any list; every later step and every operation can then rely
    // on the lists being there.
    Ensure(unlockedGiftIds);
    Ensure(completedLevels);
    Ensure(unlockedAccessoryIds);
    Ensure(unlockedBrushIds);
    Ensure(unlockedLevelIds);
    Ensure(offeredVIPLevels);
    Ensure(completedVIPLevels);
    Ensure(challengeLevels);
    Ensure(dailyBigRewardLevels);
    Ensure(dailyChallengeProgress);
    Ensure(weeklyBigRewardLevels);
    Ensure(weeklyChallengeProgress);
    Ensure(completedTutorials);
    Ensure(unlockedEnvironmentIds);
    // A map, not a vector, so Ensure does not fit it.
    if (!adWatchCounts) adWatchCounts.emplace();
}

float UserData::OfflineSecondsBetween(const engine::DateTime& since, const engine::DateTime& now) {
    // Both times go to UTC, so a flight or a daylight-saving change adds no time. A gap of 90.4 s
    // gives 90, 2.5 s gives 2, and a clock set back by 30 s gives 0.
    const double total = (now.ToUniversalTime() - since.ToUniversalTime()).TotalSeconds();
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    const float seconds = std::nearbyint(static_cast<float>(total));
    // A clock set back would otherwise give a negative period (and negative earnings).
    if (!(seconds > 0.0f)) return 0.0f;
    return seconds;
}

void UserData::SetOfflineEarnings() {
    // Without these screens the seconds and the amount keep the values they had.
    if (!Analytics::ABTestingManager::FtueScreens()) return;
    // A default-constructed constants record supplies the limit when there is no game library.
    int maxMinutes = Data::GameConstants{}.offlineEarningsMaxMinutes;
    if (Data::ContentManager* content = Catalogue())
        if (Data::GameLibrary* game = content->GameLibrary())
            maxMinutes = game->GetConstants().offlineEarningsMaxMinutes;
    const float seconds = OfflineSecondsBetween(lastActivity, engine::Clock::Now());
    // The time away is capped. With a limit of 120 minutes, 10000 s away counts as 7200 s, while
    // 600 s counts in full.
    const float cycle = std::min(seconds, static_cast<float>(maxMinutes) * 60.0f);
    offlineEarningSeconds = cycle;
    // Zeroed first, so a missing sales manager leaves no amount from an earlier run next to the
    // new seconds.
    offlineEarningAmount = 0.0f;
    GameManager* game = GameManager::Instance();
    if (SalesManager* sales = game ? game->SalesManager() : nullptr) {
        offlineEarningAmount = sales->ProcessCycle(cycle, false, 1.0f);
    } else {
        engine::Log::Warning("UserData :: no sales manager in the scene; offline earnings of " +
                             std::to_string(static_cast<long long>(cycle)) + " s left at 0");
    }
}

// With challenges on, this only lengthens lists that are too short; with them off, or without an
// experiment manager, it resets progress, indices and start times.
void UserData::RepairChallenges() {
    Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    if (ab != nullptr && ab->Challenges()) {
        // Pads with zeros and does not trim. A save with three entries gains two zeros when there
        // are five mission types, and its existing levels stay.
        std::vector<int>& levels = Ensure(challengeLevels);
        while (static_cast<int>(levels.size()) < MissionTypeCount)
            levels.push_back(0);
        std::vector<int>& daily = Ensure(dailyBigRewardLevels);
        while (static_cast<int>(daily.size()) < ChallengeRewardTypeCount)
            daily.push_back(0);
        std::vector<int>& weekly = Ensure(weeklyBigRewardLevels);
        while (static_cast<int>(weekly.size()) < ChallengeRewardTypeCount)
            weekly.push_back(0);
        return;
    }
    const engine::DateTime now = engine::Clock::Now();
    weeklyChallengeIndex = 0;
    dailyChallengeIndex = 0;
    Ensure(weeklyChallengeProgress).clear();
    Ensure(dailyChallengeProgress).clear();
    weeklyChallengeStart = now;
    dailyChallengeStart = now;
    // Left empty, not filled with zeros. The padding above restores the slots when a later start
    // has challenges on.
    challengeLevels = std::vector<int>{};
}

void UserData::RepairBrushes() {
    std::vector<std::string>& ids = Ensure(unlockedBrushIds);
    Data::ContentManager* content = Catalogue();
    Data::BrushLibrary* brushes = content ? content->BrushLibrary() : nullptr;
    if (brushes == nullptr) {
        // Without the catalogue there is nothing to check against; dropping every id would lose them.
        engine::Log::Error("UserData :: no brush library; unlocked brushes left unchecked");
        return;
    }
    // Unknown ids go first and the defaults are added after, so a brush that becomes free in a
    // newer catalogue reaches old saves too.
    RemoveUnknownIds(ids, [brushes](const std::string& id) { return brushes->FindItemById(id) != nullptr; });
    for (const auto& brush : brushes->Content())
        if (brush && brush->unlockType == Data::AccessoryUnlockType::UnlockedByDefault)
            UnlockBrush(brush->Id());
}

void UserData::RepairAccessories() {
    std::vector<std::string>& ids = Ensure(unlockedAccessoryIds);
    Data::ContentManager* content = Catalogue();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    if (accessories == nullptr) {
        engine::Log::Error("UserData :: no accessories library; unlocked accessories left unchecked");
        return;
    }
    // Fetched once and used for both the check and the default unlocks. Entries may be null, so
    // both loops test for that.
    const std::vector<AccessoryData*> all = accessories->GetAllAccessoryData();
    RemoveUnknownIds(ids, [&all](const std::string& id) {
        return std::any_of(all.begin(), all.end(),
                           [&id](const AccessoryData* a) { return a && a->Id() == id; });
    });
    for (const AccessoryData* accessory : all)
        if (accessory && accessory->unlockType == Data::AccessoryUnlockType::UnlockedByDefault)
            UnlockAccessory(accessory->Id());
    const Data::AccessoriesConstants& constants = accessories->GetConstants();
    // These two are unlocked whatever their unlock type says, because RepairSelections falls back
    // on them and a selection should be something the player owns.
    UnlockAccessory(constants.defaultUnlockedLacesId);
    UnlockAccessory(constants.defaultUnlockedShoeBoxId);
}

// Each selection is checked by itself, so one bad id does not reset the others. Without the
// library concerned, the saved choice stays.
void UserData::RepairSelections() {
    Data::ContentManager* content = Catalogue();
    if (Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr) {
        const Data::AccessoriesConstants& constants = accessories->GetConstants();
        const std::vector<std::string>& unlocked = GetUnlockedAccessoryIds();
        if (selectedLacesId.empty() || !Contains(unlocked, selectedLacesId))
            selectedLacesId = constants.defaultUnlockedLacesId;
        if (selectedShoeBoxId.empty() || !Contains(unlocked, selectedShoeBoxId))
            selectedShoeBoxId = constants.defaultUnlockedShoeBoxId;
    }
    if (Data::BrushLibrary* brushes = content ? content->BrushLibrary() : nullptr) {
        const Data::BrushConstants& constants = brushes->GetConstants();
        // A size the catalogue no longer has would leave the brush without a radius.
        const auto& sizes = brushes->BrushSizeData();
        // Sizes have no unlock list here, so being in the catalogue is enough, while the brush
        // type below has to be among the unlocked ids.
        const bool sizeKnown = std::any_of(sizes.begin(), sizes.end(), [this](const auto& size) {
            return size && size->Id() == selectedBrushSizeId;
        });
        if (selectedBrushSizeId.empty() || !sizeKnown) selectedBrushSizeId = constants.defaultSetBrushSize;
        if (selectedBrushTypeId.empty() || !Contains(GetUnlockedBrushIds(), selectedBrushTypeId))
            selectedBrushTypeId = constants.defaultSetBrushId;
    }
}

void UserData::RepairLevels() {
    std::vector<std::string>& ids = Ensure(unlockedLevelIds);
    Data::LevelLibrary* levels = Levels();
    if (levels == nullptr) {
        engine::Log::Error("UserData :: no level library; level unlocks left as saved");
        return;
    }
    if (ids.empty()) {
        for (const auto& level : levels->NormalLevelData())
            if (level && !level->isFakeData && level->designsToUnlock == 0) ids.push_back(level->Id());
    }
    // Opens each real level whose threshold the player has reached, which also covers thresholds
    // lowered since the last start. With 4 designs, thresholds of 0, 3 and 4 open and 5 does not.
    // Levels already open stay open even when their threshold has risen.
    const int completedDesigns = GetCompletedDesignCount();
    for (const auto& level : levels->NormalLevelData())
        if (level && !level->isFakeData && completedDesigns >= level->designsToUnlock)
            SetLevelUnlocked(level->Id());
}

void UserData::RepairEnvironments() {
    std::vector<std::string>& ids = Ensure(unlockedEnvironmentIds);
    Data::ContentManager* content = Catalogue();
    Data::EnvironmentLibrary* environments = content ? content->EnvironmentLibrary() : nullptr;
    if (environments == nullptr) {
        engine::Log::Error("UserData :: no environment library; unlocked decorations left unchecked");
        return;
    }
    // Unlike brushes and accessories, decorations have no default unlocks to add after the check.
    RemoveUnknownIds(
        ids, [environments](const std::string& id) { return environments->FindItemById(id) != nullptr; });
}

// Erasing moves the remaining records, so pointers taken earlier from GetCompletedLevel or
// GetCompletedDesign are stale after this. VIP records are not touched.
void UserData::PruneCompletedData() {
    std::vector<UserLevelSaveData>& levels = Ensure(completedLevels);
    if (Data::LevelLibrary* library = Levels()) {
        // Fake levels stay: they still hold their shelf.
        levels.erase(std::remove_if(levels.begin(), levels.end(),
                                    [library](const UserLevelSaveData& level) {
                                        // A record is dropped when its id is empty or matches no
                                        // normal level. Its designs go with it and no longer count
                                        // towards GetCompletedDesignCount.
                                        return level.LevelID.empty() ||
                                               library->FindNormalLevelById(level.LevelID) == nullptr;
                                    }),
                     levels.end());
    } else {
        engine::Log::Error("UserData :: no level library; completed levels left unpruned");
    }
    std::vector<std::string>& tutorials = Ensure(completedTutorials);
    tutorials.erase(std::remove_if(tutorials.begin(), tutorials.end(), IsBlank), tutorials.end());
}

// A missing save manager costs this one write and a warning; the state in memory stays as it is.
void UserData::SaveNow() {
    if (SaveManager* store = SaveManager::Instance()) {
        store->Save();
    } else {
        engine::Log::Warning("UserData :: no save store; state not saved");
    }
}

// ---- Event handlers ------------------------------------------------------------------------------

void UserData::OnApplicationFocusChanged(bool focused) {
    // The gap is measured before lastActivity is moved further down; the other way round it would
    // be zero. A gap of exactly NewSessionMinutes already starts a new session.
    if (focused && ElapsedSince(lastActivity).TotalMinutes() >= NewSessionMinutes) {
        ++sessionCount;
        // The audio-ad limit is per session, so CanShowAudioAd starts again from zero.
        audioAdsThisSession = 0;
        // Only a level being played restarts; a player in the store or on a result screen stays
        // where they are (and keeps the price the result screen is about to settle).
        GameManager* manager = GameManager::Instance();
        if (manager != nullptr && manager->LevelInProgress()) manager->ReloadLevel(false);
        seenAccessoriesThisSession.clear();
    }
    // Applies to gaining and losing focus alike. Until loading is done, lastActivity has to keep
    // its saved value, because SetOfflineEarnings still needs it to measure the time away.
    if (isDataLoaded) {
        engine::Log::Info("UserData :: FocusChanged");
        lastActivity = engine::Clock::Now();
    }
}

void UserData::OnGiftClaimed(const std::string& id) {
    // Appended without a duplicate check, so an id claimed twice is listed twice.
    Ensure(unlockedGiftIds).push_back(id);
}

// ---- Currency ------------------------------------------------------------------------------------

void UserData::AddCurrency(float amount) {
    // Kept so that listeners get both ends of the change: adding 25 to 100 raises
    // OnCurrencyChanged with 100 and 125, after OnDataChanged.
    const float previous = currentCurrency;
    currentCurrency += amount;
    OnDataChanged.Raise();
    OnCurrencyChanged.Raise(previous, currentCurrency);
}

// The amount is taken off without being refused, so the caller has to check the balance first.
// Spending 25 out of 10 leaves -15 and an error in the log.
void UserData::SpendCurrency(float amount) {
    const float previous = currentCurrency;
    currentCurrency -= amount;
    if (currentCurrency < 0.0f)
        engine::Log::Error("Current currency value is less than 0. Currency Spent: " + AmountText(amount));
    OnDataChanged.Raise();
    OnCurrencyChanged.Raise(previous, currentCurrency);
}

// Amounts are summed and paid in one AddCurrency call, so listeners get one change per ledger, not
// one per sale. An empty ledger still raises both events, with a change of 0.
void UserData::ProcessSaleLedger(const std::vector<SalesLedgerItem>& ledger) {
    float total = 0.0f;
    for (const SalesLedgerItem& item : ledger) {
        if (UserLevelDesignData* design = GetCompletedDesign(item.LevelId, item.DesignId)) {
            design->LifetimeValue += item.SaleAmount;
        } else {
            engine::Log::Error("UserData :: sale of a design the player has not completed: " + item.LevelId +
                               "/" + item.DesignId);
        }
        // Counted even when the design was not found. For sales of 10 and 5 where the second
        // design is unknown, the player gets 15 and only the first design's LifetimeValue grows.
        total += item.SaleAmount;
    }
    AddCurrency(total);
}

// ---- Completed levels and designs ----------------------------------------------------------------

void UserData::SetLevelCompleted(const LevelCompleteData& data) {
    // Normal and VIP levels are both looked up here. An id the library does not know changes
    // nothing, and neither does a missing library.
    Data::LevelLibrary* library = Levels();
    Data::LevelData* level = library ? library->GetLevelFromId(data.LevelId) : nullptr;
    if (level == nullptr) return;

    const bool isNormal = level->LevelType() == Data::LevelType::Normal;
    std::vector<UserLevelSaveData>& target = isNormal ? Ensure(completedLevels) : Ensure(completedVIPLevels);
    // Stays 0 for a design finished for the first time; a repeat replaces it with the price
    // already set.
    float price = 0.0f;

    auto record = std::find_if(target.begin(), target.end(), [&data](const UserLevelSaveData& saved) {
        return saved.LevelID == data.LevelId;
    });
    // Points into the record's Designs. It is used only in the repeat branch, which adds nothing
    // to that vector, so it stays valid there.
    UserLevelDesignData* repeated = record != target.end() ? FindDesign(*record, data.DesignId) : nullptr;

    // A repeat updates the existing entry: it takes the current box and laces and keeps the better
    // rating, so 3 followed by 2 stays 3. The price and SavedTexturePath are left alone.
    if (repeated != nullptr) {
        price = repeated->Price;
        repeated->BoxId = selectedShoeBoxId;
        repeated->LacesId = selectedLacesId;
        repeated->Rating = std::max(repeated->Rating, data.Rating);
        if (data.UsedPremiumPaints) {
            // The two maps are treated as a pair: if either path is missing both are replaced, so
            // they come from the same painting. A complete pair is kept.
            if (repeated->SavedMetallicTexturePath.empty() || repeated->SavedNormalTexturePath.empty()) {
                repeated->SavedMetallicTexturePath = data.TexturePaths.MetallicFilePath;
                repeated->SavedNormalTexturePath = data.TexturePaths.NormalFilePath;
            }
        } else {
            // Painted without premium paints this time, so the old metallic and normal maps no
            // longer belong to the design.
            repeated->SavedMetallicTexturePath.clear();
            repeated->SavedNormalTexturePath.clear();
        }
        // The count did not grow, so no milestone can have been reached.
    } else {
        UserLevelDesignData design;
        design.DesignID = data.DesignId;
        design.Rating = data.Rating;
        design.SavedTexturePath = data.TexturePaths.AlbedoFilePath;
        design.BoxId = selectedShoeBoxId;
        design.LacesId = selectedLacesId;
        if (data.UsedPremiumPaints) {
            design.SavedMetallicTexturePath = data.TexturePaths.MetallicFilePath;
            design.SavedNormalTexturePath = data.TexturePaths.NormalFilePath;
        }
        // A known level gains a design; an unknown one gets a record holding this design. Adding
        // to `target` invalidates `record`, which is not used after that point.
        if (record != target.end()) {
            record->Designs.push_back(std::move(design));
        } else {
            UserLevelSaveData saved;
            saved.LevelID = data.LevelId;
            saved.Designs.push_back(std::move(design));
            target.push_back(std::move(saved));
        }
        // Checked after the design is counted, and only for normal levels (VIP designs do not count).
        if (isNormal) ReportMilestones();
    }

    // Remembers which shoe is about to be priced and what it was worth before: 0 for a new design,
    // or say 120 when it already had that price. A VIP level leaves the earlier value in place.
    if (isNormal) {
        Game::HoldSaleShoeData held;
        held.LevelId = data.LevelId;
        held.DesignId = data.DesignId;
        held.PreviousSalePrice = price;
        holdSaleShoeData = held;
    }
}

void UserData::ReportMilestones() {
    const int count = GetCompletedDesignCount();
    for (const ShoeUnlockToken& milestone : shoeUnlockTokens) {
        // An exact match, not "at least", so a milestone is not sent again with each later design.
        // With tokens at 3 and 10, the third design sends the first and the fourth sends nothing.
        // This relies on being called after each single addition.
        if (milestone.numOfShoesUnlocked != count) continue;
        if (OnAttributionMilestone.Empty()) {
            engine::Log::Warning("UserData :: no attribution service; milestone token " + milestone.token +
                                 " not sent");
        } else {
            OnAttributionMilestone.Raise(milestone.token);
        }
    }
}

const std::vector<UserLevelSaveData>& UserData::GetCompletedLevels() const {
    return OrEmpty(completedLevels);
}

const std::vector<UserLevelSaveData>& UserData::GetCompletedVIPLevels() const {
    return OrEmpty(completedVIPLevels);
}

// Normal levels are searched before VIP ones. The pointer leads into the list and is good until a
// record is added or pruned.
UserLevelSaveData* UserData::GetCompletedLevel(const std::string& levelId) {
    for (auto* list : {&completedLevels, &completedVIPLevels}) {
        if (!*list) continue;
        for (UserLevelSaveData& level : **list)
            if (level.LevelID == levelId) return &level;
    }
    return nullptr;
}

// Keeps the order of the first appearance and drops repeats.
std::vector<std::string> UserData::GetCompletedLevelIds() const {
    std::vector<std::string> ids;
    for (const UserLevelSaveData& level : GetCompletedLevels())
        if (!Contains(ids, level.LevelID)) ids.push_back(level.LevelID);
    return ids;
}

// Nullopt means there is no record of the level, while an empty list means a record without
// designs. VIP levels are not searched, so they give nullopt.
std::optional<std::vector<std::string>> UserData::GetCompletedDesignIds(const std::string& levelId) const {
    for (const UserLevelSaveData& level : GetCompletedLevels()) {
        if (level.LevelID != levelId) continue;
        std::vector<std::string> ids;
        for (const UserLevelDesignData& design : level.Designs)
            ids.push_back(design.DesignID);
        return ids;
    }
    return std::nullopt;
}

UserLevelDesignData* UserData::GetCompletedDesign(const std::string& levelId, const std::string& designId) {
    UserLevelSaveData* level = GetCompletedLevel(levelId);
    return level ? FindDesign(*level, designId) : nullptr;
}

// Counts designs, not levels: two levels with 2 and 1 designs give 3. VIP designs are left out.
// Level thresholds and milestones both depend on this number, so a change here shifts both.
int UserData::GetCompletedDesignCount() const {
    int count = 0;
    for (const UserLevelSaveData& level : GetCompletedLevels())
        count += static_cast<int>(level.Designs.size());
    return count;
}

// The whole part is the finished designs and the rest is added progress: 4 designs and 0.5 give
// 4.5.
float UserData::GetDesignProgress() const {
    return static_cast<float>(GetCompletedDesignCount()) + addedProgressToNextLevel;
}

bool UserData::HasCompletedLevel(const std::string& levelId) const {
    const auto& levels = GetCompletedLevels();
    return std::any_of(levels.begin(), levels.end(),
                       [&levelId](const UserLevelSaveData& level) { return level.LevelID == levelId; });
}

bool UserData::HasCompletedDesign(const std::string& levelId, const std::string& designId) const {
    for (const UserLevelSaveData& level : GetCompletedLevels()) {
        if (level.LevelID != levelId) continue;
        for (const UserLevelDesignData& design : level.Designs)
            if (design.DesignID == designId) return true;
    }
    return false;
}

// Needed beside HasCompletedLevel because the two look at separate lists; a VIP level is not found
// through the other.
bool UserData::HasCompletedVIPLevel(const std::string& levelId) const {
    const auto& levels = GetCompletedVIPLevels();
    return std::any_of(levels.begin(), levels.end(),
                       [&levelId](const UserLevelSaveData& level) { return level.LevelID == levelId; });
}

// Decided by completion records, not by unlockedLevelIds. With three levels of which the first and
// third are completed, the result is 1.
int UserData::GetHighestUnlockedLevelIndex() const {
    Data::LevelLibrary* library = Levels();
    // -1 stands for no levels at all, so callers have to test for it before using the result as an
    // index.
    if (library == nullptr || library->NormalLevelData().empty()) return -1;
    const std::vector<std::string> completed = GetCompletedLevelIds();
    const auto& normal = library->NormalLevelData();
    for (std::size_t i = 0; i < normal.size(); ++i)
        if (normal[i] && !Contains(completed, normal[i]->Id())) return static_cast<int>(i);
    // With everything completed, the last level is the answer, so the index stays within the list.
    return static_cast<int>(normal.size()) - 1;
}

void UserData::SetDesignPrice(const std::string& levelId, const std::string& designId, float price) {
    // A design the player has not completed is ignored, and no event is raised.
    if (UserLevelDesignData* design = GetCompletedDesign(levelId, designId)) design->Price = price;
}

// ---- Unlocks and progress ------------------------------------------------------------------------

bool UserData::HasUnlockedLevel(const std::string& levelId) const {
    return Contains(GetUnlockedLevelIds(), levelId);
}

const std::vector<std::string>& UserData::GetUnlockedLevelIds() const {
    return OrEmpty(unlockedLevelIds);
}

// Raises no event, unlike the brush and accessory unlocks. Calling it for an open level is
// harmless, which RepairLevels relies on.
void UserData::SetLevelUnlocked(const std::string& levelId) {
    AddUnique(unlockedLevelIds, levelId);
}

void UserData::UnlockBrush(const std::string& brushId) {
    // Raised only for a new id, so the repairs can go over all defaults at each start without
    // waking listeners for nothing.
    if (AddUnique(unlockedBrushIds, brushId)) OnDataChanged.Raise();
}

void UserData::UnlockAccessory(const std::string& accessoryId) {
    if (AddUnique(unlockedAccessoryIds, accessoryId)) OnDataChanged.Raise();
}

void UserData::UnlockAndSetAccessory(const std::string& accessoryId) {
    Data::ContentManager* content = Catalogue();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    AccessoryData* found = nullptr;
    // Walks the whole list but keeps the first match, should an id appear twice.
    if (accessories != nullptr)
        for (AccessoryData* accessory : accessories->GetAllAccessoryData())
            if (accessory && accessory->Id() == accessoryId) found = found ? found : accessory;
    if (found == nullptr) {
        engine::Log::Error("UserData :: UnlockAndSetAccessory: no laces, shoe box or premium paint with ID " +
                           accessoryId);
        return;
    }
    // Unlocked before it is selected, so listeners of the selection event already find the item
    // among the unlocked ones.
    UnlockAccessory(accessoryId);
    // Other accessory types are unlocked without being selected, because there is no selection to
    // store them in.
    if (found->AccessoryType() == Data::AccessoryType::Laces) SetSelectedLaces(accessoryId);
    if (found->AccessoryType() == Data::AccessoryType::ShoeBox) SetSelectedShoeBox(accessoryId);
}

const std::vector<std::string>& UserData::GetUnlockedBrushIds() const {
    return OrEmpty(unlockedBrushIds);
}

const std::vector<std::string>& UserData::GetUnlockedAccessoryIds() const {
    return OrEmpty(unlockedAccessoryIds);
}

// Accessories come first, then brushes, and an id found in both is listed once: a, b and b, c give
// a, b, c. This is what the catalogue hook set in Awake returns.
std::vector<std::string> UserData::GetAllUnlockedItemIds() const {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto* list : {&GetUnlockedAccessoryIds(), &GetUnlockedBrushIds()})
        for (const std::string& id : *list)
            if (seen.insert(id).second) ids.push_back(id);
    return ids;
}

// Adds without a limit, so the fraction may go past 1, and GetDesignProgress passes that on.
void UserData::AddProgressToNextLevel(float amount) {
    addedProgressToNextLevel += amount;
    OnDataChanged.Raise();
}

void UserData::SetAddedProgressToNextLevel(float value) {
    addedProgressToNextLevel = value;
    OnDataChanged.Raise();
}

// Kept apart from the real progress, so what was last shown can differ from what has been reached.
void UserData::SetPreviouslyShownProgress(float value) {
    previouslyShownProgress = value;
    OnDataChanged.Raise();
}

const std::vector<std::string>& UserData::OfferedVIPLevels() const {
    return OrEmpty(offeredVIPLevels);
}

void UserData::AddOfferedVIPLevel(const std::string& levelId) {
    AddUnique(offeredVIPLevels, levelId);
}

bool UserData::HasOfferedVIPLevel(const std::string& levelId) const {
    return Contains(OfferedVIPLevels(), levelId);
}

void UserData::UnlockNewUpgrade(const Data::EnvironmentData* environmentUpgradeData, bool debugPurchase) {
    if (environmentUpgradeData == nullptr) return;
    // Leaves before paying when the upgrade is already owned, so a repeated purchase costs
    // nothing.
    if (!AddUnique(unlockedEnvironmentIds, environmentUpgradeData->Id())) return;
    // A debug purchase is free, and since the event comes from SpendCurrency, it raises no
    // OnDataChanged either.
    if (!debugPurchase) SpendCurrency(static_cast<float>(environmentUpgradeData->cost));
}

// Takes the unlock back without refunding its cost. An upgrade that is not owned leaves the list
// unchanged.
void UserData::RemoveUnlockedUpgrade(const Data::EnvironmentData* environmentUpgradeData) {
    if (environmentUpgradeData == nullptr || !unlockedEnvironmentIds) return;
    auto& ids = *unlockedEnvironmentIds;
    auto found = std::find(ids.begin(), ids.end(), environmentUpgradeData->Id());
    if (found != ids.end()) ids.erase(found);
}

const std::vector<std::string>& UserData::UnlockedEnvironmentIds() const {
    return OrEmpty(unlockedEnvironmentIds);
}

// ---- Selections ----------------------------------------------------------------------------------

void UserData::SetSelectedLaces(const std::string& lacesId) {
    selectedLacesId = lacesId;
    OnDataChanged.Raise();
}

void UserData::SetSelectedShoeBox(const std::string& shoeBoxId) {
    selectedShoeBoxId = shoeBoxId;
    OnDataChanged.Raise();
}

void UserData::SetSelectedBrush(const std::string& brushId) {
    selectedBrushTypeId = brushId;
    OnDataChanged.Raise();
}

void UserData::SetSelectedBrushSize(const std::string& brushSizeId) {
    selectedBrushSizeId = brushSizeId;
    OnDataChanged.Raise();
}

// ---- Tutorials -----------------------------------------------------------------------------------

void UserData::SetTutorialCompleted(const std::string& tutorialId) {
    // A tutorial finished a second time stops here: no event, no log line and no save.
    if (!AddUnique(completedTutorials, tutorialId)) return;
    OnDataChanged.Raise();
    engine::Log::Info("UserData :: Tutorial_Completed");
    // Written at once instead of waiting for the next periodic save, so a crash soon after does
    // not bring the tutorial back.
    SaveNow();
}

const std::vector<std::string>& UserData::CompletedTutorials() const {
    return OrEmpty(completedTutorials);
}

// ---- Settings and consent ------------------------------------------------------------------------

void UserData::SetSFXEnabled(bool enabled) {
    enableSFX = enabled;
    OnDataChanged.Raise();
}

void UserData::SetVibrationEnabled(bool enabled) {
    enableVibration = enabled;
    OnDataChanged.Raise();
}

void UserData::SetConsent(bool analyticsConsentGiven, bool adConsentGiven) {
    // Each of the three values raises its own event, so a listener can be called while the later
    // ones still hold their old values. The last event carries the complete answer.
    hasProvidedConsent = true;
    OnDataChanged.Raise();
    canCollectAnalyticsData = analyticsConsentGiven;
    OnDataChanged.Raise();
    canCollectAdData = adConsentGiven;
    OnDataChanged.Raise();
}

bool UserData::CanCollectAnalyticsData() const {
    // Where consent is not required, the stored answer is not consulted. Where it is, the answer
    // decides, and it starts as true until SetConsent replaces it.
    return !isGDPRConsentRequired || canCollectAnalyticsData;
}

bool UserData::CanCollectAdData() const {
    return !isGDPRConsentRequired || canCollectAdData;
}

// ---- Flags ---------------------------------------------------------------------------------------

void UserData::SetHasSeenRatePopup() {
    hasSeenRatePopup = true;
    OnDataChanged.Raise();
}

void UserData::SetHasSeenSharePopup() {
    hasSeenSharePopup = true;
    OnDataChanged.Raise();
}

void UserData::SetHasSeenFirstAccessoryOffer() {
    hasSeenFirstAccessoryOffer = true;
    OnDataChanged.Raise();
}

// ---- Idle earnings bonus -------------------------------------------------------------------------

void UserData::EnableIdleBonusMultiplier(bool enabled) {
    earningsMultiplier = enabled;
    // Switching on again restarts the full period. Switching off leaves the start time alone,
    // since it has no meaning while the flag is false.
    if (enabled) earningMultiplerStartTime = engine::Clock::Now();
}

// More than a query: it clears earningsMultiplier once the bonus has ended, so later calls return
// early.
bool UserData::IsIdleBonusValid() {
    Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    // Waits for the experiment manager to be initialised, so a flag not yet fetched does not end a
    // running bonus.
    if (ab != nullptr && ab->Initialized() && !ab->IdleBonuses()) earningsMultiplier = false;
    if (!earningsMultiplier) return false;
    // The limit itself is still valid; the bonus ends when more than IdleBonusMinutes have passed.
    if (ElapsedSince(earningMultiplerStartTime).TotalMinutes() > IdleBonusMinutes) {
        earningsMultiplier = false;
        return false;
    }
    return true;
}

// ---- Sessions, days, audio ads -------------------------------------------------------------------

bool UserData::CheckIfNewDay() {
    const engine::DateTime today = engine::Clock::Now().Date();
    // Compares calendar dates in local time, so a visit at 23:50 and one at 00:10 fall on
    // different days. A clock set back gives 0 or less and no new day.
    if ((today - lastLogin.ToLocalTime()).Days() <= 0) return false;
    int minSessions = Data::DailyGiftConstants{}.minSessionsForGifts;
    if (Data::ContentManager* content = Catalogue())
        if (Data::DailyGiftLibrary* gifts = content->DailyGiftLibrary())
            minSessions = gifts->GetConstants().minSessionsForGifts;
    // lastLogin is not moved here, so the day is not lost: a later call succeeds once enough
    // sessions have been counted.
    if (sessionCount < minSessions) return false;
    // The day is used up, so a second call today returns false. The count grows by one however
    // long the gap was: five days away still add 1.
    lastLogin = today;
    ++cumulativeDaysPlayed;
    OnDataChanged.Raise();
    return true;
}

bool UserData::CanShowAudioAd() const {
    Data::ContentManager* content = Catalogue();
    Data::GameLibrary* game = content ? content->GameLibrary() : nullptr;
    // Without the library there is no limit to apply, so the ad is allowed. With a limit of 3,
    // counts 0 to 2 allow it and 3 does not.
    if (game == nullptr) return true;
    return audioAdsThisSession < game->GetConstants().audioAdsPerSession;
}

// Does not raise the day count itself. It moves the last login back a day and adds a session, so
// the next CheckIfNewDay can find a new day.
void UserData::ForceIncreaseCumulativeDays() {
    ++sessionCount;
    lastLogin = lastLogin.AddDays(-1);
    OnDataChanged.Raise();
}

// ---- Other accessors -----------------------------------------------------------------------------

const std::vector<std::string>& UserData::UnlockedGiftIds() const {
    return OrEmpty(unlockedGiftIds);
}

const std::map<std::string, int>& UserData::AdWatchCounts() const {
    // Serves the same purpose as OrEmpty, which handles vectors only.
    static const std::map<std::string, int> empty;
    return adWatchCounts ? *adWatchCounts : empty;
}

const std::vector<int>& UserData::ChallengeLevels() const {
    return OrEmpty(challengeLevels);
}
const std::vector<int>& UserData::DailyBigRewardLevels() const {
    return OrEmpty(dailyBigRewardLevels);
}
const std::vector<int>& UserData::WeeklyBigRewardLevels() const {
    return OrEmpty(weeklyBigRewardLevels);
}
const std::vector<ChallengeProgressData>& UserData::DailyChallengeProgress() const {
    return OrEmpty(dailyChallengeProgress);
}
const std::vector<ChallengeProgressData>& UserData::WeeklyChallengeProgress() const {
    return OrEmpty(weeklyChallengeProgress);
}
// Unlike the read-only accessor, this creates a missing list. Changes made through the reference
// raise no event, so the caller has to announce them where that matters.
std::vector<ChallengeProgressData>& UserData::MutableDailyChallengeProgress() {
    return Ensure(dailyChallengeProgress);
}
std::vector<ChallengeProgressData>& UserData::MutableWeeklyChallengeProgress() {
    return Ensure(weeklyChallengeProgress);
}
// May be empty while challenges are off, so check the size before indexing by mission type.
std::vector<int>& UserData::MutableChallengeLevels() {
    return Ensure(challengeLevels);
}
std::vector<int>& UserData::MutableDailyBigRewardLevels() {
    return Ensure(dailyBigRewardLevels);
}
std::vector<int>& UserData::MutableWeeklyBigRewardLevels() {
    return Ensure(weeklyBigRewardLevels);
}

} // namespace Vantorra::Game
