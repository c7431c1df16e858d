#pragma once
// The player's persistent state: currency, unlocks, completed levels and designs, selections,
// challenge progress, session and day counters, settings and consent answers. The game's only
// saveable: the save store writes the 45 members described in DescribeSaveFields as the entry
// "UserData" and copies them back at start.
//
// Life of the state: constructor defaults, then either the saved entry (OnLoadComplete) or the
// first-start defaults (OnFirstLoad), then the start-up routine, which waits for the game manager,
// the catalogue and the A/B values, repairs the state against the catalogue, migrates legacy texture
// files, prunes records the catalogue no longer has, marks the state loaded and saves it. After that
// only the operations below change it.
//
// Lists that a saved entry may hold as null are kept as null (std::nullopt) until the repair, so a
// load followed by a save writes the same document; every getter reads a null list as empty, and
// every operation that adds to a list creates it first.
//
// Main thread only.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"
#include "framework/Save/SaveableBehaviour.h"
#include "game/state/ChallengeProgressData.h"
#include "game/state/HoldSaleShoeData.h"
#include "game/state/LevelCompleteData.h"
#include "game/state/SalesLedgerItem.h"
#include "game/state/ShoeUnlockToken.h"
#include "game/state/UserLevelDesignData.h"
#include "game/state/UserLevelSaveData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantorra::Data {
class EnvironmentData;
}

namespace Vantorra::Game {

class UserData : public SaveableBehaviour {
public:
    /// Handler shape of OnCurrencyChanged: the balance before and after one change.
    using CurrencyChangedDelegate = std::function<void(float prevAmount, float currentAmount)>;

    /// A return at least this long after the last activity starts a new session.
    static constexpr double NewSessionMinutes = 30.0;
    /// The idle earnings bonus lasts this long after it was switched on.
    static constexpr double IdleBonusMinutes = 5.0;
    /// Entries of the per-mission and per-reward challenge lists (one per enumeration member).
    static constexpr int MissionTypeCount = 13;
    static constexpr int ChallengeRewardTypeCount = 6;

    /// Design-count milestones and their attribution tokens; set when the scene is built.
    std::vector<ShoeUnlockToken> shoeUnlockTokens;

    /// Raised after most changes (see each operation). Instance event.
    engine::Event<> OnDataChanged;
    /// Raised once after every change of the balance by AddCurrency and SpendCurrency, with the
    /// balance before and after.
    static inline engine::Event<float, float> OnCurrencyChanged;
    /// Raised with the attribution event token when a design-count milestone is reached; the
    /// attribution service hears it. Without a handler the token is logged as not sent.
    static inline engine::Event<const std::string&> OnAttributionMilestone;

    /// Constructor defaults: every list empty except adWatchCounts (null), both settings on.
    UserData();

    // ---- Engine and save-store hooks -------------------------------------------------------------

    /// Registers with the save store (which loads this state at once), then listens to the game
    /// manager's focus event, the daily gift claims and the store's quit save.
    void Awake() override;
    /// Stops listening to every event it subscribed to.
    void OnDestroy() override;
    /// After the saved entry was copied in: repairs saved numbers out of their range (a negative or
    /// non-finite balance, price or progress becomes 0, counters below their floor are raised; each
    /// logged as an error with the value found), then starts the start-up routine.
    void OnLoadComplete() override;
    /// First start (and the debug progress reset): sets the first-start defaults, raises
    /// OnDataChanged and starts the start-up routine (a running one is stopped first).
    void OnFirstLoad() override;
    /// The 45 persisted members, in saved order.
    void DescribeSaveFields(SaveFields& fields) override;

    // ---- Event handlers --------------------------------------------------------------------------

    /// Session counting and the activity stamp; the game manager raises it with true when it wakes
    /// and on resume, with false on pause.
    void OnApplicationFocusChanged(bool focused);
    /// Appends a claimed daily gift's id (duplicates kept; no event, no save).
    void OnGiftClaimed(const std::string& id);

    // ---- Currency --------------------------------------------------------------------------------

    /// The soft-currency balance (may be negative after an unchecked spend).
    float CurrentCurrency() const { return currentCurrency; }
    /// Adds `amount`; raises OnDataChanged, then OnCurrencyChanged(previous, new).
    void AddCurrency(float amount);
    /// Takes `amount`; a balance below 0 is logged as an error and kept. Raises OnDataChanged, then
    /// OnCurrencyChanged(previous, new). Callers check the balance first.
    void SpendCurrency(float amount);
    /// Idle-sales credit: adds each sale to its design's LifetimeValue, then credits the sum once.
    /// A sale naming no completed design is logged and still credited.
    void ProcessSaleLedger(const std::vector<SalesLedgerItem>& ledger);

    // ---- Completed levels and designs ------------------------------------------------------------

    /// Records a finished design (normal or VIP); a level id the catalogue lacks does nothing. No
    /// event, no save.
    void SetLevelCompleted(const LevelCompleteData& data);
    /// The completed normal levels (the list itself; empty while null).
    const std::vector<UserLevelSaveData>& GetCompletedLevels() const;
    /// The record of that level among the normal, then the VIP levels; nullptr when none. Valid until
    /// the next change of the lists.
    UserLevelSaveData* GetCompletedLevel(const std::string& levelId);
    /// Level ids of the completed normal levels, duplicates removed, in order.
    std::vector<std::string> GetCompletedLevelIds() const;
    /// Design ids of the normal level's record in order; nullopt (not empty) when it has none.
    std::optional<std::vector<std::string>> GetCompletedDesignIds(const std::string& levelId) const;
    /// The design record (normal or VIP level), or nullptr. Valid until the next change of the lists.
    UserLevelDesignData* GetCompletedDesign(const std::string& levelId, const std::string& designId);
    /// Completed designs of normal levels (VIP designs do not count).
    int GetCompletedDesignCount() const;
    /// GetCompletedDesignCount() plus the progress added by the rewarded speed-up.
    float GetDesignProgress() const;
    /// The normal list holds the level / the level with that design.
    bool HasCompletedLevel(const std::string& levelId) const;
    bool HasCompletedDesign(const std::string& levelId, const std::string& designId) const;
    /// Index in the raw normal level list of the first level not completed; the last index when all
    /// are; -1 without a level library.
    int GetHighestUnlockedLevelIndex() const;
    /// Sets the price of that completed design when it exists; no event.
    void SetDesignPrice(const std::string& levelId, const std::string& designId, float price);
    /// The design held at its previous price, or nullopt.
    const std::optional<Game::HoldSaleShoeData>& HoldSaleShoeData() const { return holdSaleShoeData; }
    /// Sets or (with nullopt) clears the held design; no event.
    void SetHoldSaleItem(std::optional<Game::HoldSaleShoeData> item) { holdSaleShoeData = std::move(item); }

    // ---- Unlocks and progress --------------------------------------------------------------------

    /// The unlocked normal levels hold the id.
    bool HasUnlockedLevel(const std::string& levelId) const;
    /// The unlocked normal level ids (the list itself; empty while null).
    const std::vector<std::string>& GetUnlockedLevelIds() const;
    /// Adds unless present; no event.
    void SetLevelUnlocked(const std::string& levelId);
    /// Adds unless present; raises OnDataChanged only when added.
    void UnlockBrush(const std::string& brushId);
    void UnlockAccessory(const std::string& accessoryId);
    /// Unlocks an accessory of the accessories library and selects it when it is laces or a shoe box.
    /// An id the library lacks (a brush id included) is logged as an error and changes nothing.
    void UnlockAndSetAccessory(const std::string& accessoryId);
    /// The unlocked brush / accessory ids, the lists themselves (empty while null).
    const std::vector<std::string>& GetUnlockedBrushIds() const;
    const std::vector<std::string>& GetUnlockedAccessoryIds() const;
    /// A new list: the accessory ids, then the brush ids, each id once (first kept).
    std::vector<std::string> GetAllUnlockedItemIds() const;
    /// Adds progress toward the next shoe unlock (rewarded speed-up); raises OnDataChanged.
    void AddProgressToNextLevel(float amount);
    /// Progress added by the rewarded speed-up; set by the pop-up chain once it is used up.
    float AddedProgressToNextLevel() const { return addedProgressToNextLevel; }
    void SetAddedProgressToNextLevel(float value);
    /// The progress value the shoe progress display last showed.
    float PreviouslyShownProgress() const { return previouslyShownProgress; }
    void SetPreviouslyShownProgress(float value);
    /// VIP levels already offered (empty while null); adding keeps one entry per id.
    const std::vector<std::string>& OfferedVIPLevels() const;
    void AddOfferedVIPLevel(const std::string& levelId);
    bool HasOfferedVIPLevel(const std::string& levelId) const;
    /// The completed VIP levels (empty while null) and whether one of them is that level.
    const std::vector<UserLevelSaveData>& GetCompletedVIPLevels() const;
    bool HasCompletedVIPLevel(const std::string& levelId) const;
    /// Buys a decoration: nothing for nullptr or an unlocked id; otherwise records it and, unless
    /// `debugPurchase`, spends its cost.
    void UnlockNewUpgrade(const Data::EnvironmentData* environmentUpgradeData, bool debugPurchase);
    /// Removes the decoration's id when present (debug menu).
    void RemoveUnlockedUpgrade(const Data::EnvironmentData* environmentUpgradeData);
    /// Unlocked decoration ids in unlock order (empty while null).
    const std::vector<std::string>& UnlockedEnvironmentIds() const;
    /// Replaces MarkedLevels (no event).
    void UpdateMarkedLevels(std::vector<std::string> levels) { markedLevels = std::move(levels); }

    // ---- Selections (each set raises OnDataChanged; ids are not checked) ---------------------------

    /// The selected accessory ids; after start-up each names an unlocked item or the catalogue default.
    const std::string& SelectedLacesId() const { return selectedLacesId; }
    const std::string& SelectedShoeBoxId() const { return selectedShoeBoxId; }
    const std::string& SelectedBrushTypeId() const { return selectedBrushTypeId; }
    const std::string& SelectedBrushSizeId() const { return selectedBrushSizeId; }
    /// Selects an id as it stands (the next start-up repairs an invalid one).
    void SetSelectedLaces(const std::string& lacesId);
    void SetSelectedShoeBox(const std::string& shoeBoxId);
    void SetSelectedBrush(const std::string& brushId);
    void SetSelectedBrushSize(const std::string& brushSizeId);

    // ---- Tutorials -------------------------------------------------------------------------------

    /// Records a tutorial id once: appends, raises OnDataChanged and saves the whole state at once.
    void SetTutorialCompleted(const std::string& tutorialId);
    /// Tutorial ids in the order they were first shown (empty while null).
    const std::vector<std::string>& CompletedTutorials() const;
    const std::vector<std::string>& GetCompletedTutorialIds() const { return CompletedTutorials(); }

    // ---- Settings and consent --------------------------------------------------------------------

    /// The player's sound-effects and vibration settings; each set raises OnDataChanged.
    bool EnableSFX() const { return enableSFX; }
    bool EnableVibration() const { return enableVibration; }
    void SetSFXEnabled(bool enabled);
    void SetVibrationEnabled(bool enabled);
    /// Whether consent is required where the player is (false until a consent flow says so).
    bool IsGDPRConsentRequired() const { return isGDPRConsentRequired; }
    void SetGDPRConsentRequired(bool isRequired) { isGDPRConsentRequired = isRequired; }
    /// Records the player's answers: provided, then analytics, then ads (three OnDataChanged).
    void SetConsent(bool analyticsConsentGiven, bool adConsentGiven);
    /// The player has answered the consent question.
    bool HasProvidedConsent() const { return hasProvidedConsent; }
    /// True while consent is not required; once it is, the stored answer.
    bool CanCollectAnalyticsData() const;
    bool CanCollectAdData() const;

    // ---- Flags -----------------------------------------------------------------------------------

    /// Each sets its flag true and raises OnDataChanged; the gets read the flags.
    void SetHasSeenRatePopup();
    void SetHasSeenSharePopup();
    void SetHasSeenFirstAccessoryOffer();
    bool HasSeenRatePopup() const { return hasSeenRatePopup; }
    bool HasSeenSharePopup() const { return hasSeenSharePopup; }
    bool HasSeenFirstAccessoryOffer() const { return hasSeenFirstAccessoryOffer; }
    /// Set while the no-internet screen is up; no event.
    bool HasSeenNoInternetPopup() const { return hasSeenNoInternetPopup; }
    void SetHasSeenNoInternetPopup(bool value) { hasSeenNoInternetPopup = value; }

    // ---- Idle earnings bonus ---------------------------------------------------------------------

    /// Switches the bonus on (stamping now as its start) or off; no event.
    void EnableIdleBonusMultiplier(bool enabled);
    /// The bonus is on and younger than IdleBonusMinutes; an expired bonus, or one the A/B flag
    /// IdleBonuses no longer allows, is switched off.
    bool IsIdleBonusValid();
    /// The bonus switch and when it was last switched on (local time), as stored.
    bool EarningsMultiplier() const { return earningsMultiplier; }
    const engine::DateTime& EarningMultiplerStartTime() const { return earningMultiplerStartTime; }

    // ---- Sessions, days, audio ads ---------------------------------------------------------------

    /// Counts a new calendar day once per day, from the session DailyGiftConstants.minSessionsForGifts
    /// on; the pop-up chain asks it once per store entry. Raises OnDataChanged when it counts.
    bool CheckIfNewDay();
    /// True while the session's audio ads are below GameConstants.audioAdsPerSession (and when the
    /// catalogue is not there to say).
    bool CanShowAudioAd() const;
    /// Counts one audio ad of this session.
    void OnAudioAdShown() { ++audioAdsThisSession; }
    /// Debug: one more session and the last counted day moved a day back; raises OnDataChanged.
    void ForceIncreaseCumulativeDays();

    // ---- Other accessors -------------------------------------------------------------------------

    /// The version text written by the last start-up.
    const std::string& AppVersion() const { return appVersion; }
    /// Calendar days counted by CheckIfNewDay.
    int CumulativeDaysPlayed() const { return cumulativeDaysPlayed; }
    /// The last moment the player was active (local time).
    const engine::DateTime& LastActivity() const { return lastActivity; }
    void SetLastActivity(const engine::DateTime& value) { lastActivity = value; }
    /// The last calendar day counted (local midnight).
    const engine::DateTime& LastLogin() const { return lastLogin; }
    /// Sessions played (1 on a first start) and audio ads of the current one.
    int SessionCount() const { return sessionCount; }
    int AudioAdsThisSession() const { return audioAdsThisSession; }
    /// SessionCount() is 1.
    bool IsFirstSession() const { return sessionCount == 1; }
    /// The number of claimed gifts plus 1.
    int CurrentGiftDay() const { return static_cast<int>(UnlockedGiftIds().size()) + 1; }
    /// Claimed daily gift ids in claim order (empty while null).
    const std::vector<std::string>& UnlockedGiftIds() const;
    /// Kept for older saves; nothing changes it (empty while null).
    const std::map<std::string, int>& AdWatchCounts() const;

    /// Challenge state (read and written by the challenge manager). Getters read null lists as empty.
    const std::vector<int>& ChallengeLevels() const;
    void SetChallengeLevels(std::vector<int> value) { challengeLevels = std::move(value); }
    const std::vector<int>& DailyBigRewardLevels() const;
    void SetDailyBigRewardLevels(std::vector<int> value) { dailyBigRewardLevels = std::move(value); }
    const std::vector<int>& WeeklyBigRewardLevels() const;
    void SetWeeklyBigRewardLevels(std::vector<int> value) { weeklyBigRewardLevels = std::move(value); }
    const engine::DateTime& DailyChallengeStart() const { return dailyChallengeStart; }
    void SetDailyChallengeStart(const engine::DateTime& value) { dailyChallengeStart = value; }
    const engine::DateTime& WeeklyChallengeStart() const { return weeklyChallengeStart; }
    void SetWeeklyChallengeStart(const engine::DateTime& value) { weeklyChallengeStart = value; }
    const std::vector<ChallengeProgressData>& DailyChallengeProgress() const;
    void SetDailyChallengeProgress(std::vector<ChallengeProgressData> value) {
        dailyChallengeProgress = std::move(value);
    }
    /// The lists themselves for in-place edits (created when null).
    std::vector<ChallengeProgressData>& MutableDailyChallengeProgress();
    const std::vector<ChallengeProgressData>& WeeklyChallengeProgress() const;
    void SetWeeklyChallengeProgress(std::vector<ChallengeProgressData> value) {
        weeklyChallengeProgress = std::move(value);
    }
    std::vector<ChallengeProgressData>& MutableWeeklyChallengeProgress();
    std::vector<int>& MutableChallengeLevels();
    std::vector<int>& MutableDailyBigRewardLevels();
    std::vector<int>& MutableWeeklyBigRewardLevels();
    bool DailyChallengeBigRewardClaimed() const { return dailyChallengeBigRewardClaimed; }
    void SetDailyChallengeBigRewardClaimed(bool value) { dailyChallengeBigRewardClaimed = value; }
    bool WeeklyChallengeBigRewardClaimed() const { return weeklyChallengeBigRewardClaimed; }
    void SetWeeklyChallengeBigRewardClaimed(bool value) { weeklyChallengeBigRewardClaimed = value; }
    int DailyChallengeIndex() const { return dailyChallengeIndex; }
    void SetDailyChallengeIndex(int value) { dailyChallengeIndex = value; }
    int WeeklyChallengeIndex() const { return weeklyChallengeIndex; }
    void SetWeeklyChallengeIndex(int value) { weeklyChallengeIndex = value; }

    /// Offline period (seconds, whole) and amount computed at start-up; the pop-up chain zeroes the
    /// amount once it was shown.
    float OfflineEarningSeconds() const { return offlineEarningSeconds; }
    void SetOfflineEarningSeconds(float value) { offlineEarningSeconds = value; }
    float OfflineEarningAmount() const { return offlineEarningAmount; }
    void SetOfflineEarningAmount(float value) { offlineEarningAmount = value; }
    /// Unlocked levels that lie ahead of the player's progress (filled by the game manager).
    const std::vector<std::string>& MarkedLevels() const { return markedLevels; }
    void SetMarkedLevels(std::vector<std::string> value) { markedLevels = std::move(value); }
    /// A counter nothing in the game moves yet.
    int LevelsCompletedThisSession() const { return levelsCompletedThisSession; }
    void SetLevelsCompletedThisSession(int value) { levelsCompletedThisSession = value; }
    /// True once the start-up routine has repaired, migrated and pruned the state.
    bool IsDataLoaded() const { return isDataLoaded; }
    /// Accessories looked at in this session; emptied at each new session.
    const std::vector<std::string>& SeenAccessoriesThisSession() const { return seenAccessoriesThisSession; }
    void AddSeenAccessory(const std::string& id) { seenAccessoriesThisSession.push_back(id); }
    void ClearSeenAccessories() { seenAccessoriesThisSession.clear(); }

    /// Seconds from `since` to `now` as the offline period counts them: a single-precision value
    /// rounded to the nearest whole number (halves to even), never negative.
    static float OfflineSecondsBetween(const engine::DateTime& since, const engine::DateTime& now);

private:
    engine::Routine CR_StartUp();
    void StartStartUpRoutine();
    void ValidateSaveData();
    void RepairSavedNumbers();
    void PruneCompletedData();
    void ReportMilestones();
    void SetOfflineEarnings();
    void RepairChallenges();
    void RepairBrushes();
    void RepairAccessories();
    void RepairSelections();
    void RepairLevels();
    void RepairEnvironments();
    void MakeMissingListsEmpty();
    void SaveNow();

    // Persisted, in saved order (names are the saved member names).
    std::string appVersion;
    int cumulativeDaysPlayed = 0;
    engine::DateTime lastLogin;
    engine::DateTime lastActivity;
    int sessionCount = 0;
    int audioAdsThisSession = 0;
    bool hasSeenNoInternetPopup = false;
    std::optional<std::vector<std::string>> unlockedGiftIds;
    std::optional<std::vector<UserLevelSaveData>> completedLevels;
    std::optional<std::vector<std::string>> unlockedAccessoryIds;
    std::optional<std::vector<std::string>> unlockedBrushIds;
    std::optional<std::vector<std::string>> unlockedLevelIds;
    float addedProgressToNextLevel = 0.0f;
    float previouslyShownProgress = 0.0f;
    std::optional<std::vector<std::string>> offeredVIPLevels;
    std::optional<std::vector<UserLevelSaveData>> completedVIPLevels;
    bool earningsMultiplier = false;
    engine::DateTime earningMultiplerStartTime;
    std::optional<std::vector<int>> challengeLevels;
    std::optional<std::vector<int>> dailyBigRewardLevels;
    engine::DateTime dailyChallengeStart;
    std::optional<std::vector<ChallengeProgressData>> dailyChallengeProgress;
    int dailyChallengeIndex = 0;
    bool dailyChallengeBigRewardClaimed = false;
    std::optional<std::vector<int>> weeklyBigRewardLevels;
    engine::DateTime weeklyChallengeStart;
    std::optional<std::vector<ChallengeProgressData>> weeklyChallengeProgress;
    int weeklyChallengeIndex = 0;
    bool weeklyChallengeBigRewardClaimed = false;
    std::string selectedLacesId;
    std::string selectedShoeBoxId;
    std::string selectedBrushTypeId;
    std::string selectedBrushSizeId;
    bool hasSeenFirstAccessoryOffer = false;
    float currentCurrency = 0.0f;
    bool hasProvidedConsent = false;
    bool canCollectAnalyticsData = true;
    bool canCollectAdData = true;
    std::optional<std::vector<std::string>> completedTutorials;
    bool enableVibration = true;
    bool enableSFX = true;
    bool hasSeenRatePopup = false;
    bool hasSeenSharePopup = false;
    std::optional<std::map<std::string, int>> adWatchCounts;
    std::optional<std::vector<std::string>> unlockedEnvironmentIds;

    // Run-time only.
    std::optional<Game::HoldSaleShoeData> holdSaleShoeData;
    float offlineEarningSeconds = 0.0f;
    float offlineEarningAmount = 0.0f;
    std::vector<std::string> markedLevels;
    bool isGDPRConsentRequired = false;
    int levelsCompletedThisSession = 0;
    bool isDataLoaded = false;
    std::vector<std::string> seenAccessoriesThisSession;

    engine::RoutineHandle startUpRoutine;
    engine::Subscription focusSubscription;
    engine::Subscription giftSubscription;
    engine::Subscription leavingSaveSubscription;
    engine::Subscription autoSaveSubscription;
};

} // namespace Vantorra::Game
