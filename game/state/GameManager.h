#pragma once
// The spine of the game: starts it once the catalogue, the player state and the remote A/B values are
// ready, switches the one scene between the store and a level, loads a level and records its result,
// wraps every rewarded-video request, runs the post-level ad step and raises the process-wide level,
// focus and ad events. Every subsystem reaches the player state through it
// (GameManager::Instance()->UserData()).
//
// Collaborators that do not exist in this build yet (store, sales, pop-up chain, screens other than
// the registry, cross-promotion) are skipped with a logged warning
// that names the call; nothing here fails because one of them is missing.

#include "game/play/SavedShoeTexturePaths.h"
#include "game/state/RewardedAdTrigger.h"
#include "game/state/ShowResult.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace Vantorra::Analytics {
class ABTestingManager;
}

namespace Vantorra::Data {
class DesignData;
class GameLibrary;
class LevelData;
class LevelLibrary;
} // namespace Vantorra::Data

namespace Vantorra::UI {
class ShareImage;
}

namespace Vantorra::Game {

class UserData;
class SalesManager;
/// The shoe box's own labels, handed through to the level-complete screen (defined with boxing).
class ShoeBoxUI;

class GameManager : public engine::Behaviour {
public:
    using LevelStartedDelegate = engine::Event<Data::LevelData*, Data::DesignData*>;
    using LevelCompleteDelegate = engine::Event<Data::LevelData*, Data::DesignData*, int>;
    using ApplicationFocusChangedDelegate = engine::Event<bool>;
    using RewardedAdStartedDelegate = engine::Event<Data::LevelData*, Ads::RewardedAdTrigger>;
    using RewardedAdCompleteDelegate =
        engine::Event<Data::LevelData*, Ads::RewardedAdTrigger, Ads::ShowResult>;

    /// A level was switched to and started: (level, design). Raised by LoadLevel after the level
    /// manager loaded it.
    static inline LevelStartedDelegate OnLevelStarted;
    /// A design was recorded: (level, design, star rating 0..5). Raised after UserData stored it.
    static inline LevelCompleteDelegate OnLevelComplete;
    /// true when the game manager wakes and on resume, false on pause.
    static inline ApplicationFocusChangedDelegate OnApplicationFocusChanged;
    /// A rewarded video was asked for: (level of this run or nullptr, trigger). Raised before the
    /// mediator is asked to show it.
    static inline RewardedAdStartedDelegate OnRewardedAdStarted;
    /// A rewarded video closed Finished with its reward granted: (level or nullptr, trigger, Finished).
    static inline RewardedAdCompleteDelegate OnRewardedAdComplete;

    /// Close callback a mediator calls once when a show ends.
    using RewardedAdCloseCallback = std::function<void(Ads::ShowResult)>;
    /// Reward callback a mediator calls (before the close) when the reward is granted.
    using RewardClaimedCallback = std::function<void()>;
    /// The mediator's rewarded show: it must call onRewardClaimed before onClose when the reward is
    /// granted, and onClose(Failed) at once when no ad is ready.
    using RewardedAdShow =
        std::function<void(RewardedAdCloseCallback onClose, RewardClaimedCallback onRewardClaimed)>;

    /// The component that woke first and is still alive, or nullptr.
    static GameManager* Instance() { return instance.Get(); }

    // Scene references, set by the scene builder before the object wakes (none is created here).
    /// The A/B component; when empty, ABTestingManager::Instance() is used.
    engine::Ref<Analytics::ABTestingManager> abTestingManager;
    /// The player state.
    engine::Ref<Game::UserData> userData;
    /// Root of the store's object tree (what StoreManager's object is in the full scene); turned on in
    /// the store and off in a level. When empty, the store state is only remembered.
    engine::Ref<engine::GameObject> storeObject;
    /// The level manager's scene object; turned on in a level and off in the store. When empty, the
    /// level manager's own object is used once it exists.
    engine::Ref<engine::GameObject> levelObject;
    /// The share card the design details and level complete screens fill; empty without sharing.
    engine::Ref<UI::ShareImage> shareImage;
    UI::ShareImage* ShareImage() const { return shareImage.Get(); }

    /// The idle-sales component; when empty, SalesManager::Instance() is used.
    engine::Ref<Game::SalesManager> salesManager;

    /// The player state (nullptr when the scene assigned none).
    Game::UserData* UserData() const { return userData.Get(); }
    /// The idle-sales component (nullptr while the scene has none).
    Game::SalesManager* SalesManager() const;
    /// The content manager's level and game libraries (nullptr while no content manager exists).
    Data::LevelLibrary* LevelLibrary() const;
    Data::GameLibrary* GameLibrary() const;
    /// Fixed on in this build.
    bool FtueScreens() const;
    /// "1" while the A/B component's cross-promotion flag is set (always, in this build), else "0".
    std::string CrossPromo() const;

    /// Id of the level / design last loaded in this run; empty before the first load. Kept after the
    /// level ends so a new session can reload it.
    const std::string& CurrentLevelId() const { return currentLevelId; }
    const std::string& CurrentDesignId() const { return currentDesignId; }
    /// True from LoadLevel until LevelComplete or GoToStore.
    bool LevelInProgress() const { return levelInProgress; }
    /// The flag last passed to ReloadLevel.
    bool HasFailedLevel() const { return hasFailedLevel; }
    /// Levels the pop-up chain announced as newly unlocked whose shelf was not tapped yet; the chain
    /// adds, RemoveUnlockedLevel removes.
    std::vector<std::string>& JustUnlockedLevelIds() { return justUnlockedLevelIds; }

    /// Hands rewarded shows to `show` (the ad mediator, or a test's). Without one every request
    /// closes at once as Failed.
    void SetRewardedAdShow(RewardedAdShow show) { rewardedAdShow = std::move(show); }

    /// Wake: keeps the first instance (a second one destroys itself), wakes the A/B component and
    /// fetches remote values, sets 60 frames per second, raises OnApplicationFocusChanged(true),
    /// starts the start-up routine and turns multi-touch off.
    void Awake() override;
    /// Shows the no-internet screen when needed while the store is shown.
    void Update() override;
    /// Raises OnApplicationFocusChanged(!paused).
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// Shows the store and starts the pop-up chain; ends any level in progress.
    void GoToStore();
    /// Looks the level and design up and loads them: the catalogue's debug level (with its first
    /// design) when `levelId` is its id, otherwise a non-fake level of the library with the design of
    /// `designId` (nullptr when the level has none of that id). Throws std::runtime_error
    /// "Could not load level with ID <id>" for an id that is in neither.
    void LoadLevel(const std::string& levelId, const std::string& designId);
    /// Switches to the level and starts it; raises OnLevelStarted. `levelData` must not be null.
    void LoadLevel(Data::LevelData* levelData, Data::DesignData* designData);
    /// Loads the current level and design again; does nothing when no level was loaded in this run.
    void ReloadLevel(bool hasFailed);
    /// The level manager's way out of a discarded design: same as GoToStore.
    void DiscardShoe();
    /// Called by the level manager when the pair is boxed: opens the level-complete screen and
    /// records the design. `percentagePainted` is 0..1; `shoeBoxUI` may be nullptr.
    void LevelComplete(Data::LevelData* levelData, Data::DesignData* designData, int rating,
                       float percentagePainted, const SavedShoeTexturePaths& texturePaths,
                       bool usedPremiumPaints, ShoeBoxUI* shoeBoxUI);
    /// Records the design in UserData, then raises OnLevelComplete. `rating` is 0..5 stars.
    void SetLevelCompleted(Data::LevelData* levelData, Data::DesignData* designData, int rating,
                           const SavedShoeTexturePaths& texturePaths, bool usedPremiumPaints);

    /// Every store pop-up calls it when it closes: shows the next pop-up that is due.
    void ProgressUnlockFlow();
    /// Shows the shoe progress pop-up even when nothing changed.
    void ForceShowShoeProgress();
    /// After the shoe progress screen's rewarded video: adds bonus design progress toward the next
    /// unlock (never a negative amount) and runs the unlock check with it.
    void OnWatchIncreaseProgressRV(float currentProgress);
    /// The amount OnWatchIncreaseProgressRV adds: min((next - latest) * percentage, next - current),
    /// never below 0.
    static float SpeedUpAmount(float next, float latest, float currentProgress, float percentage);

    /// The game's single entry for rewarded ads. `onComplete` hears true once when the reward is
    /// granted, or false once when the show ends without it; may be empty.
    void ShowRewardedVideo(std::function<void(bool)> onComplete, Ads::RewardedAdTrigger trigger);
    /// The post-level ad step: shows no advertising and runs `onComplete` (when set) at the
    /// dispatcher's next per-frame drain, never inside this call. Without a dispatcher in the scene
    /// the continuation is dropped with an error logged.
    void TryShowAd(int completedDesignCount, std::function<void()> onComplete);

    /// Instantiates the prefab `templateName` under `parent` and loads the design's textures onto its
    /// display shoe. Returns the new root, or nullptr when the prefab is unknown.
    engine::GameObject* SpawnShoeWithDesign(const std::string& templateName, engine::Transform* parent,
                                            const SavedShoeTexturePaths& designPaths,
                                            std::shared_ptr<engine::Material> laceMaterial,
                                            bool spawnedFromStore);
    /// Same, from the player's completed design (levelId, designId) with its laces. Throws
    /// std::runtime_error naming both ids when the player has no such design.
    engine::GameObject* SpawnShoeWithDesign(const std::string& templateName, engine::Transform* parent,
                                            const std::string& levelId, const std::string& designId,
                                            bool spawnedFromStore);

    /// The smallest design count at which a locked, non-fake, non-special-shelf normal level unlocks;
    /// 0 when there is none.
    float GetNextLevelUnlock() const;
    /// The largest design count of an unlocked, non-fake normal level that is not in
    /// UserData's MarkedLevels; 0 when there is none.
    float GetLatestLevelUnlock() const;
    /// Every non-fake normal level is unlocked (by count).
    bool HasUnlockedAllLevels() const;
    /// Records as MarkedLevels the unlocked, non-fake normal levels whose threshold lies ahead of the
    /// player's design progress, in list order.
    void CheckForDataChange();
    /// Hands the pop-up chain the progress just gained (`prevProgress` designs) and the next threshold.
    void CheckForUnlocks(float prevProgress);
    /// Opens the game-complete screen once every design of every non-fake normal level is done.
    void CheckForGameComplete();
    /// Whether the completed-design total reaches the game's end: at least `normalLevels` x
    /// `designsPerLevel`.
    static bool IsGameComplete(int completedDesigns, int normalLevels, int designsPerLevel);
    /// Removes `levelId` from JustUnlockedLevelIds (when present).
    void RemoveUnlockedLevel(const std::string& levelId);

    /// Turns the store's object tree on or off.
    void ToggleStoreManager(bool isOn);
    /// Store: store on, level and section widget off, store camera and lights.
    void SetSceneToStore();
    /// Level: store off, level and section widget on, game camera.
    void SetSceneToGame();
    /// Whether the store's object tree is on.
    bool IsSceneSetToStore() const;

    /// Hands the player's consent answers to the ad and analytics managers.
    void SetAllConsentSettings();
    /// The debug menu's progress reset: runs the start-up routine again.
    void OnResetProgress();

private:
    struct RewardedVideoRequest;

    engine::Routine CR_WaitForContentManager();
    Analytics::ABTestingManager* ABTesting() const;
    engine::GameObject* LevelObject() const;
    bool NoInternetShowIfNeeded();

    static inline engine::Ref<GameManager> instance;

    std::string currentLevelId;
    std::string currentDesignId;
    bool levelInProgress = false;
    bool hasFailedLevel = false;
    bool storeShown = false;
    std::vector<std::string> justUnlockedLevelIds;
    RewardedAdShow rewardedAdShow;
};

} // namespace Vantorra::Game
