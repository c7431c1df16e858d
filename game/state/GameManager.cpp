/*
 * Moves the game between the store scene and a level, and keeps the ids of the level and design
 * last loaded. Start-up waits in a coroutine for the player state, the catalogue and the A/B
 * values, then opens the store and may take a first-time player straight into a guided design.
 * LoadLevel switches to the game scene, LevelComplete records the result, and GoToStore switches
 * back and starts the pop-up chain through CheckForUnlocks. The thresholds that chain works with
 * are computed here from the level library and the player's unlocked ids.
 */
#include "game/state/GameManager.h"

#include "game/state/AnalyticsManager.h"
#include "services/ads/AdsManager.h"
#include "services/publisher/PLAudioAds.h"
#include "services/publisher/PLCVCrosspromoManager.h"

#include "game/state/ChallengeManager.h"

#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/play/LightManager.h"
#include "game/play/SectionSelectWidget.h"
#include "game/state/ABTestingManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DisplayShoe.h"
#include "game/state/GameFlowManager.h"
#include "game/state/LevelCompleteData.h"
#include "game/state/SalesManager.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "game/play/ShoeBoxUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/InGameScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/GameCompleteScreen.h"
#include "ui/NoInternetScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Vantorra::Game {

namespace {

const char* kLogPrefix = "GameManager :: ";

// Calls into parts of the game that this build does not have yet are skipped; each is named once per
// run so a headless log stays readable while the per-frame checks keep running.
void LogSkipped(const std::string& what) {
    static std::mutex lock;
    static std::set<std::string> logged;
    {
        // The lock covers the set alone and is released before the warning is written. insert()
        // reports false for a text already in the set, so a repeated call returns without logging.
        std::lock_guard<std::mutex> guard(lock);
        if (!logged.insert(what).second) return;
    }
    engine::Log::Warning(std::string(kLogPrefix) + "skipped " + what + " (not part of this build)");
}

// An empty text counts as blank. Taking the character as unsigned char keeps isspace defined for
// bytes above 127.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// One rewarded-video request. The mediator holds the two callbacks; both are bound to this record so
// that the requester hears exactly one answer however the mediator orders or repeats its calls.
struct GameManager::RewardedVideoRequest {
    std::function<void(bool)> onComplete;
    Ads::RewardedAdTrigger trigger = Ads::RewardedAdTrigger::Unknown;
    // The level last loaded when the video was requested, or nullptr if there was none or the
    // library does not know it.
    Data::LevelData* levelData = nullptr;
    // Set by the first reward callback that arrives before the close; it decides whether the close
    // still has to answer.
    bool rewardClaimed = false;
    // Guards onComplete, so it is called at most once.
    bool answered = false;
    // Once set, later reward and close callbacks are ignored.
    bool closed = false;

    // A reward arriving after the close is dropped, because the close has already answered false.
    // Reward then close gives true; close then reward gives false, even if the close said
    // Finished.
    void OnRewardClaimed() {
        if (closed || rewardClaimed) return;
        rewardClaimed = true;
        Answer(true);
    }

    void OnClose(Ads::ShowResult result) {
        if (closed) return;
        // Set before the event is raised, so a repeated close cannot raise OnRewardedAdComplete a
        // second time.
        closed = true;
        if (rewardClaimed) {
            // A granted reward was already reported as true; a close that is not Finished after it
            // adds nothing, so the requester never hears false for a reward it was given.
            if (result == Ads::ShowResult::Finished) OnRewardedAdComplete.Raise(levelData, trigger, result);
            return;
        }
        Answer(false);
    }

    void Answer(bool granted) {
        if (answered) return;
        // Set before the call, so a requester that triggers another callback from inside
        // onComplete does not get a second answer.
        answered = true;
        if (onComplete) onComplete(granted);
    }
};

// ---- wake and frame ------------------------------------------------------------------------------

void GameManager::Awake() {
    // The first manager to wake stays registered. The return keeps a second one from fetching
    // values or starting its own start-up coroutine.
    if (GameManager* current = instance.Get(); current != nullptr && current != this) {
        engine::Log::Warning(std::string(kLogPrefix) + "a second game manager woke; it destroys itself");
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    if (gameObject()->ParentObject() == nullptr) engine::Object::DontDestroyOnLoad(gameObject());

    if (Analytics::ABTestingManager* ab = ABTesting()) {
        Analytics::ABTestingManager::SetInstance(ab);
        // The level library is rebuilt once the values have arrived. The callback looks the
        // content manager up when it runs, not now, because it may not exist yet; if it is still
        // absent then, there is nothing to reload.
        ab->FetchValues([] {
            if (Data::ContentManager* content = Data::ContentManager::Instance())
                content->ReloadLevelLibrary();
        });
    } else {
        engine::Log::Error(std::string(kLogPrefix) +
                           "no A/B component in the scene; start-up will wait for one");
    }
    engine::Application::SetTargetFrameRate(60);
    OnApplicationFocusChanged.Raise(true);
    StartCoroutine(CR_WaitForContentManager());
    engine::Application::SetMultiTouchEnabled(false);
}

void GameManager::Update() {
    // Runs per frame but checks the connection in the store alone, so losing it does not put the
    // panel over a level being played.
    if (IsSceneSetToStore()) NoInternetShowIfNeeded();
}

void GameManager::OnApplicationPause(bool paused) {
    // The event carries focus, the opposite of paused: a pause raises false, a resume raises true.
    OnApplicationFocusChanged.Raise(!paused);
}

void GameManager::OnDestroy() {
    // A second manager that destroyed itself in Awake comes through here too and must not
    // unregister the first.
    if (instance.Get() == this) instance = nullptr;
}

// Start-up sequence, also run again by OnResetProgress. It looks the managers up anew on each pass
// of the waits, since they may appear in a later frame, and touches no screen before the player
// data is loaded.
engine::Routine GameManager::CR_WaitForContentManager() {
    while (Data::ContentManager::Instance() == nullptr || UserData() == nullptr ||
           !UserData()->IsDataLoaded())
        co_yield nullptr;
    // The A/B values must be in before the store opens, because FtueScreens and CrossPromo are
    // read from them below and in GoToStore.
    while (ABTesting() == nullptr || !ABTesting()->Initialized())
        co_yield nullptr;

    GoToStore();
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
        cameras->TriggerStoreCameraOnOpen();
    // Refreshes the marked levels against the current catalogue; GetLatestLevelUnlock leaves those
    // levels out.
    CheckForDataChange();
    const bool shown = NoInternetShowIfNeeded();
    // Past this point the player may be sent into a level, so it ends here when the first-time
    // flow is off or the no-internet panel is up.
    if (!FtueScreens() || shown) co_return;

    Data::LevelLibrary* library = LevelLibrary();
    if (library == nullptr || library->NormalLevelData().empty()) {
        engine::Log::Error(std::string(kLogPrefix) + "the level library has no normal level to start with");
        co_return;
    }
    // The first entry of the library is the starting level. A player with at least one completed
    // design for it stays in the store.
    const Data::NormalLevelData* first = library->NormalLevelData().front().get();
    const auto completed = UserData()->GetCompletedDesignIds(first->Id());
    if (completed && !completed->empty()) co_return;
    // Takes the first guided design in catalogue order; other design types are not used for the
    // guided start.
    auto guided = std::find_if(first->designs.begin(), first->designs.end(), [](const auto& design) {
        return design && design->designType == Data::DesignType::Guided;
    });
    if (guided == first->designs.end()) {
        engine::Log::Error(std::string(kLogPrefix) + "first level '" + first->Id() +
                           "' has no guided design");
        co_return;
    }
    LoadLevel(first->Id(), (*guided)->Id());
}

// ---- properties ----------------------------------------------------------------------------------

Data::LevelLibrary* GameManager::LevelLibrary() const {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->LevelLibrary() : nullptr;
}

// An assigned component wins over the singleton, so a scene can name its own; ABTesting() and
// LevelObject() fall back in the same way. May return nullptr.
Game::SalesManager* GameManager::SalesManager() const {
    if (Game::SalesManager* sales = salesManager.Get()) return sales;
    return Game::SalesManager::Instance();
}

Data::GameLibrary* GameManager::GameLibrary() const {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->GameLibrary() : nullptr;
}

bool GameManager::FtueScreens() const {
    return Analytics::ABTestingManager::FtueScreens();
}

// Text form of the flag; GoToStore compares it with "1".
std::string GameManager::CrossPromo() const {
    return Analytics::ABTestingManager::CrossPromo() ? "1" : "0";
}

Analytics::ABTestingManager* GameManager::ABTesting() const {
    if (Analytics::ABTestingManager* ab = abTestingManager.Get()) return ab;
    return Analytics::ABTestingManager::Instance();
}

engine::GameObject* GameManager::LevelObject() const {
    if (engine::GameObject* object = levelObject.Get()) return object;
    if (LevelManager* level = LevelManager::Instance()) return level->gameObject();
    return nullptr;
}

// Returns true when the player is to be treated as offline. The panel decides for itself when it
// exists; without it the plain reachability test does.
bool GameManager::NoInternetShowIfNeeded() {
    UI::UIManager* ui = UI::UIManager::Instance();
    if (ui != nullptr && ui->NoInternetScreen() != nullptr) return UI::NoInternetScreen::ShowIfNeeded();
    if (engine::Application::internetReachable()) return false;
    // Without the panel, offline still counts as "showing" so that start-up does not push a
    // first-time player into a level behind it.
    LogSkipped("NoInternetScreen.ShowIfNeeded");
    return true;
}

// ---- store and scene switches --------------------------------------------------------------------

void GameManager::GoToStore() {
    // Common way back to the store, used by start-up and by DiscardShoe. Screens and scene are
    // switched before CheckForUnlocks, so the pop-ups open over the store and not over the level.
    if (UI::UIManager* screens = UI::UIManager::Instance(); screens != nullptr && screens->MainMenuScreen() != nullptr)
        screens->MainMenuScreen()->Load();
    else
        LogSkipped("MainMenuScreen.Load");
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->ShowScene();
    // The id is empty until a level has been loaded in this run, so the game-complete screen does
    // not come up on the first store entry after start-up.
    if (!currentLevelId.empty()) CheckForGameComplete();
    Pellora::PLCVCrosspromoManager::ShowThumbnail();
    SetSceneToStore();
    // The 1 stands for one design's worth of progress: at progress 5 the progress pop-up is told
    // to start at 4.
    CheckForUnlocks(1.0f);
    if (CrossPromo() == "1") Pellora::PLCVCrosspromoManager::ShowThumbnail();
    levelInProgress = false;
    NoInternetShowIfNeeded();
}

// The selection widget lives on the UI canvas, outside the level's object tree, so it is switched
// with the scene by hand.
static void ToggleSectionSelectWidget(bool isOn) {
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::SectionSelectWidget* widget = ui ? ui->SectionSelectWidget() : nullptr;
    if (widget != nullptr) widget->gameObject()->SetActive(isOn);
}

void GameManager::ToggleStoreManager(bool isOn) {
    // Remembered separately so that IsSceneSetToStore can still answer when no store object is
    // assigned.
    storeShown = isOn;
    if (engine::GameObject* store = storeObject.Get()) store->SetActive(isOn);
}

// Switches the store on and the level off together with camera and lighting; SetSceneToGame is the
// counterpart. Missing scene parts are passed over one by one, so a partial scene still switches
// what it has.
void GameManager::SetSceneToStore() {
    ToggleStoreManager(true);
    if (engine::GameObject* level = LevelObject()) level->SetActive(false);
    ToggleSectionSelectWidget(false);
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->SetCameraToStore();
    if (Managers::LightManager* lights = Managers::LightManager::Instance()) lights->SetLightingToStore();
}

void GameManager::SetSceneToGame() {
    ToggleStoreManager(false);
    if (engine::GameObject* level = LevelObject()) level->SetActive(true);
    ToggleSectionSelectWidget(true);
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->SetCameraToGame();
    // GoToStore shows the thumbnail; it is taken away here so it does not stay over the level.
    Pellora::PLCVCrosspromoManager::HideThumbnail();
}

bool GameManager::IsSceneSetToStore() const {
    // The store object's own active flag is the better source, as it also reflects a change made
    // elsewhere; the remembered flag is the fallback.
    if (engine::GameObject* store = storeObject.Get()) return store->activeSelf();
    return storeShown;
}

// ---- levels --------------------------------------------------------------------------------------

void GameManager::LoadLevel(const std::string& levelId, const std::string& designId) {
    // Resolves the ids to records and passes them to the overload below. The debug level is tested
    // first, because it comes from the game constants, not from the level library, and it plays
    // its first design whatever designId says.
    Data::GameLibrary* game = GameLibrary();
    // Without a debug level in the catalogue there is nothing to compare with; an empty id must not
    // match an absent record.
    if (game != nullptr) {
        if (Data::NormalLevelData* debug = game->GetConstants().DebugLevelData();
            debug != nullptr && debug->Id() == levelId) {
            Data::DesignData* design = debug->designs.empty() ? nullptr : debug->designs.front().get();
            LoadLevel(debug, design);
            return;
        }
    }
    Data::LevelLibrary* library = LevelLibrary();
    Data::LevelData* level = library ? library->GetLevelFromId(levelId) : nullptr;
    // An unknown level throws, while an unknown design does not: the search below then leaves
    // design null and the level is loaded without one.
    if (level == nullptr) throw std::runtime_error("Could not load level with ID " + levelId);
    Data::DesignData* design = nullptr;
    for (const auto& candidate : level->designs) {
        if (candidate && candidate->Id() == designId) {
            design = candidate.get();
            break;
        }
    }
    LoadLevel(level, design);
}

// Plays the given records. A null level is logged and changes nothing; a null design is accepted
// and passed on as null.
void GameManager::LoadLevel(Data::LevelData* levelData, Data::DesignData* designData) {
    if (levelData == nullptr) {
        engine::Log::Error(std::string(kLogPrefix) + "LoadLevel called without a level");
        return;
    }
    // Comes first so that the level object is active before the level manager is given the level.
    SetSceneToGame();
    // ReloadLevel and ShowRewardedVideo look the level up again by this id. A missing design is
    // stored as "", which ReloadLevel passes back to the lookup.
    currentLevelId = levelData->Id();
    currentDesignId = designData ? designData->Id() : std::string();
    if (UI::UIManager* ui = UI::UIManager::Instance(); ui != nullptr && ui->InGameScreen() != nullptr) {
        UI::InGameScreenData screenData;
        screenData.DesignData = designData;
        ui->InGameScreen()->Load(screenData, false);
    } else {
        LogSkipped("InGameScreen.Load");
    }
    UI::UIManager* screens = UI::UIManager::Instance();
    UI::DebugMenuScreen* debugMenu = screens ? screens->DebugMenuScreen() : nullptr;
    // A debug background override takes precedence over the designer's colours. A level without a
    // designer record leaves the sky box as it is.
    if (debugMenu != nullptr && UI::DebugMenuScreen::BackgroundOverride()) {
        debugMenu->ShowDebugBackground();
    } else if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) {
        if (const Data::DesignerData* designer = levelData->designer.DesignerData())
            cameras->SetLevelSkyBox(designer->backgroundTopColour, designer->backgroundBottomColour);
    }
    levelInProgress = true;
    if (LevelManager* level = LevelManager::Instance()) {
        level->LoadLevel(levelData, designData);
    } else {
        engine::Log::Warning(std::string(kLogPrefix) + "no level manager in the scene; level '" +
                             currentLevelId + "' is not played");
    }
    // Raised after the level manager has been given the level, and also when the scene has no
    // level manager, so listeners hear of the start in both cases.
    OnLevelStarted.Raise(levelData, designData);
    if (Game::UserData* user = UserData(); user != nullptr && user->CanShowAudioAd()) {
        Pellora::PLAudioAds::PlaySkippableAd(Pellora::PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
        user->OnAudioAdShown();
    }
}

void GameManager::ReloadLevel(bool hasFailed) {
    // Stored before the early return, so the flag is updated even when there is no level to
    // reload.
    hasFailedLevel = hasFailed;
    if (LevelLibrary() == nullptr || currentLevelId.empty() || IsBlank(currentLevelId)) return;
    // Both members are passed by reference and are overwritten further down the call. That works
    // because the id overload finishes its lookups before it calls the record overload, and it
    // must stay that way.
    LoadLevel(currentLevelId, currentDesignId);
}

void GameManager::DiscardShoe() {
    // Nothing is recorded for the discarded shoe; the return takes the ordinary store entry path,
    // pop-up chain included.
    GoToStore();
}

// Ends a played level: shows the result screen, reports the level number, records the design and
// informs the challenges. The result screen is loaded before the design is recorded, so during its
// Load the player state does not hold this result yet.
void GameManager::LevelComplete(Data::LevelData* levelData, Data::DesignData* designData, int rating,
                                float percentagePainted, const SavedShoeTexturePaths& texturePaths,
                                bool usedPremiumPaints, ShoeBoxUI* shoeBoxUI) {
    levelInProgress = false;
    UI::UIManager* ui = UI::UIManager::Instance();
    if (UI::LevelCompleteScreen* screen = ui ? ui->LevelCompleteScreen() : nullptr) {
        UI::LevelCompleteScreenData data;
        data.LevelData = levelData;
        data.DesignData = designData;
        data.Rating = rating;
        data.ShoeBoxUI = shoeBoxUI;
        data.PercentagePainted = percentagePainted;
        data.UsedPremiumPaint = usedPremiumPaints;
        screen->Load(std::move(data));
    } else {
        LogSkipped("LevelCompleteScreen.Load");
    }
    if (levelData != nullptr) {
        if (Data::LevelLibrary* library = LevelLibrary();
            library != nullptr && library->GetLevelFromId(levelData->Id()) != nullptr) {
            const int index = library->GetLevelIndex(levelData->Id());
            // The tracking number starts at 1, so the level at index 0 is reported as 1. A
            // negative index has no number and is not reported.
            if (index >= 0) {
                if (Analytics::AttributionLevelTracking* tracking = Analytics::AttributionLevelTracking::Instance())
                    tracking->OnLevelCompleted(index + 1);
            }
        }
    }
    SetLevelCompleted(levelData, designData, rating, texturePaths, usedPremiumPaints);
    if (ChallengeManager* challenges = ChallengeManager::Instance())
        challenges->OnLevelCompleted(levelData, designData, rating);
}

// Writes the result into the player state. Level, design and player state are all required, since
// the record is keyed by the level and design ids.
void GameManager::SetLevelCompleted(Data::LevelData* levelData, Data::DesignData* designData, int rating,
                                    const SavedShoeTexturePaths& texturePaths, bool usedPremiumPaints) {
    Game::UserData* user = UserData();
    if (levelData == nullptr || designData == nullptr || user == nullptr) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "SetLevelCompleted needs a level, a design and the player state");
        return;
    }
    Data::LevelLibrary* library = LevelLibrary();
    if (library == nullptr || library->GetLevelFromId(levelData->Id()) == nullptr) {
        // The player state records nothing for such a level, so announcing it would report a design
        // that exists nowhere.
        engine::Log::Warning(std::string(kLogPrefix) + "level '" + levelData->Id() +
                             "' is not in the level library; the design is not recorded");
        return;
    }
    LevelCompleteData data;
    data.LevelId = levelData->Id();
    data.DesignId = designData->Id();
    data.Rating = rating;
    data.TexturePaths = texturePaths;
    data.UsedPremiumPaints = usedPremiumPaints;
    user->SetLevelCompleted(data);
    // Raised after the player state was updated, so a listener that reads it finds the new design.
    OnLevelComplete.Raise(levelData, designData, rating);
}

// ---- progression ---------------------------------------------------------------------------------

void GameManager::ProgressUnlockFlow() {
    if (GameFlowManager* flow = GameFlowManager::Instance())
        flow->ProgressUnlockFlow();
    else
        LogSkipped("GameFlowManager.ProgressUnlockFlow");
}

// The 1 matters when a shoe is waiting to be claimed, where the pop-up then starts one design
// back. For plain progress the forced flag makes it start at the current value.
void GameManager::ForceShowShoeProgress() {
    GameFlowManager* flow = GameFlowManager::Instance();
    if (flow == nullptr) {
        LogSkipped("GameFlowManager.ForceShowShoeProgress");
        return;
    }
    flow->ForceShowShoeProgress(GameFlowManagerData{1.0f, GetNextLevelUnlock(), true});
}

// prevProgress is the gain just made, not the earlier total: 1 for a store entry, the bonus for a
// speed-up. The threshold is read afresh here, so a shoe unlocked since the last call is taken
// into account.
void GameManager::CheckForUnlocks(float prevProgress) {
    if (GameFlowManager* flow = GameFlowManager::Instance()) {
        flow->SetUnlockDataAndStartFlow(GameFlowManagerData{prevProgress, GetNextLevelUnlock(), false});
        return;
    }
    LogSkipped("GameFlowManager.SetUnlockDataAndStartFlow");
    // The pop-up chain rebuilds the shelves as one of its steps; a scene without the chain still
    // rebuilds them here so every store entry shows the player's designs.
    if (StoreManager* store = StoreManager::Instance(); store != nullptr && UserData() != nullptr)
        store->Load(UserData()->GetCompletedLevels());
}

// Grants a share of the distance between two thresholds, capped at what is left to the next one.
// With next 20, latest 10 and share 0.5, progress 13 gets 5, while progress 18 gets 2 because just
// 2 are missing. With next 0, latest 20 and progress 25 the minimum is -25, which becomes 0.
float GameManager::SpeedUpAmount(float next, float latest, float currentProgress, float percentage) {
    const float added = std::min((next - latest) * percentage, next - currentProgress);
    return std::max(added, 0.0f);
}

void GameManager::OnWatchIncreaseProgressRV(float currentProgress) {
    Game::UserData* user = UserData();
    Data::GameLibrary* game = GameLibrary();
    if (user == nullptr || game == nullptr) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "OnWatchIncreaseProgressRV needs the player state and the game library");
        return;
    }
    // With every shoe unlocked the next threshold is 0, which would make the raw formula negative and
    // take progress away from the player; the speed-up only ever adds.
    const float added = SpeedUpAmount(GetNextLevelUnlock(), GetLatestLevelUnlock(), currentProgress,
                                      game->GetConstants().shoeProgressPercentage);
    // The bonus must be in the player state before CheckForUnlocks runs, because the pop-up chain
    // reads the design progress from there.
    user->AddProgressToNextLevel(added);
    CheckForUnlocks(added);
}

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

// Smallest threshold among the locked levels, leaving out fake and special-shelf ones. With locked
// levels at 5, 10 and 15 it gives 5, and 10 once the first is unlocked. The maximum int means that
// none was found and is turned into 0, which is also the answer without a library or player state.
float GameManager::GetNextLevelUnlock() const {
    Data::LevelLibrary* library = LevelLibrary();
    Game::UserData* user = UserData();
    if (library == nullptr || user == nullptr) return 0.0f;
    const std::vector<std::string>& unlocked = user->GetUnlockedLevelIds();
    int best = std::numeric_limits<int>::max();
    for (const auto& level : library->NormalLevelData()) {
        if (!level || level->isFakeData || level->specialShelfLevel || Contains(unlocked, level->Id()))
            continue;
        best = std::min(best, level->designsToUnlock);
    }
    return best == std::numeric_limits<int>::max() ? 0.0f : static_cast<float>(best);
}

// Largest threshold among the unlocked levels that are not marked, the lower end of the span
// SpeedUpAmount works on. Marked levels had a threshold above the player's progress at the last
// check, so counting them could put this end ahead of the player: unlocked at 0, 5 and a marked 20
// gives 5.
float GameManager::GetLatestLevelUnlock() const {
    Data::LevelLibrary* library = LevelLibrary();
    Game::UserData* user = UserData();
    if (library == nullptr || user == nullptr) return 0.0f;
    const std::vector<std::string>& unlocked = user->GetUnlockedLevelIds();
    const std::vector<std::string>& marked = user->MarkedLevels();
    int best = 0;
    bool any = false;
    for (const auto& level : library->NormalLevelData()) {
        if (!level || level->isFakeData || !Contains(unlocked, level->Id()) || Contains(marked, level->Id()))
            continue;
        // The first match replaces the starting 0 outright; later ones are compared with it.
        best = any ? std::max(best, level->designsToUnlock) : level->designsToUnlock;
        any = true;
    }
    return any ? static_cast<float>(best) : 0.0f;
}

// Compares counts, not ids, so it relies on the list of unlocked ids holding each real normal
// level once and nothing else. Special-shelf levels count here, although GetNextLevelUnlock leaves
// them out. Without a library or player state the answer is false.
bool GameManager::HasUnlockedAllLevels() const {
    Data::LevelLibrary* library = LevelLibrary();
    Game::UserData* user = UserData();
    if (library == nullptr || user == nullptr) return false;
    const auto& levels = library->NormalLevelData();
    const auto realLevels =
        std::count_if(levels.begin(), levels.end(), [](const auto& l) { return l && !l->isFakeData; });
    return static_cast<std::size_t>(realLevels) == user->GetUnlockedLevelIds().size();
}

// Marks unlocked levels whose threshold now lies above the player's progress, as can happen when
// the catalogue's thresholds change: with progress 8, an unlocked level at 12 is marked and one at
// 8 is not.
void GameManager::CheckForDataChange() {
    Data::LevelLibrary* library = LevelLibrary();
    Game::UserData* user = UserData();
    if (library == nullptr || user == nullptr) return;
    const float progress = user->GetDesignProgress();
    const std::vector<std::string>& unlocked = user->GetUnlockedLevelIds();
    std::vector<std::string> marked;
    for (const auto& level : library->NormalLevelData()) {
        if (!level || level->isFakeData || !Contains(unlocked, level->Id())) continue;
        if (static_cast<float>(level->designsToUnlock) > progress) marked.push_back(level->Id());
    }
    // The list is built anew and handed over whole, even when empty, so a level the player has
    // caught up with loses its mark.
    user->UpdateMarkedLevels(std::move(marked));
}

// Complete once the designs reach levels times designs per level: 10 levels with 3 designs need
// 30. A higher count passes too, and zero levels counts as complete.
bool GameManager::IsGameComplete(int completedDesigns, int normalLevels, int designsPerLevel) {
    return completedDesigns >= normalLevels * designsPerLevel;
}

// Adds up the designs of the player's completed levels, leaves fake levels out of the target, and
// shows the closing screen when the target is met. It keeps no note of having shown it, so a later
// call can show it again.
void GameManager::CheckForGameComplete() {
    Data::LevelLibrary* library = LevelLibrary();
    Game::UserData* user = UserData();
    if (library == nullptr || user == nullptr) return;
    int completed = 0;
    for (const UserLevelSaveData& record : user->GetCompletedLevels())
        completed += static_cast<int>(record.Designs.size());
    const auto& levels = library->NormalLevelData();
    const int realLevels = static_cast<int>(
        std::count_if(levels.begin(), levels.end(), [](const auto& l) { return l && !l->isFakeData; }));
    if (!IsGameComplete(completed, realLevels, library->GetConstants().levelDesignCount)) return;
    UI::UIManager* ui = UI::UIManager::Instance();
    if (UI::GameCompleteScreen* screen = ui ? ui->GameCompleteScreen() : nullptr)
        screen->Load();
    else
        LogSkipped("GameCompleteScreen.Load");
}

void GameManager::RemoveUnlockedLevel(const std::string& levelId) {
    // Erasing one match is enough, because the pop-up chain adds an id just when it is not in the
    // list yet. An unknown id is ignored.
    auto it = std::find(justUnlockedLevelIds.begin(), justUnlockedLevelIds.end(), levelId);
    if (it != justUnlockedLevelIds.end()) justUnlockedLevelIds.erase(it);
}

// ---- ads -----------------------------------------------------------------------------------------

void GameManager::ShowRewardedVideo(std::function<void(bool)> onComplete, Ads::RewardedAdTrigger trigger) {
    // Shared by both callbacks below, so the record lives as long as the mediator holds either of
    // them, even after this call has returned.
    auto request = std::make_shared<RewardedVideoRequest>();
    request->onComplete = std::move(onComplete);
    request->trigger = trigger;
    if (Data::LevelLibrary* library = LevelLibrary(); library != nullptr && !currentLevelId.empty())
        request->levelData = library->GetLevelFromId(currentLevelId);

    // Raised before it is known whether a video can be shown, so a request that fails at once also
    // counts as started.
    OnRewardedAdStarted.Raise(request->levelData, trigger);

    RewardedAdCloseCallback onClose = [request](Ads::ShowResult result) { request->OnClose(result); };
    RewardClaimedCallback onReward = [request] { request->OnRewardClaimed(); };
    if (!rewardedAdShow) {
        LogSkipped("AdsManager rewarded show (no ad mediator)");
        // Takes the ordinary close path, so onComplete hears false before this call returns.
        onClose(Ads::ShowResult::Failed);
        return;
    }
    rewardedAdShow(std::move(onClose), std::move(onReward));
}

void GameManager::TryShowAd(int completedDesignCount, std::function<void()> onComplete) {
    (void)completedDesignCount;
    // Wrapped so that an empty onComplete can be queued as well; calling an empty std::function
    // directly would throw.
    auto continuation = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    };
    if (Kestrion::Utils::MainThreadDispatcher* dispatcher =
            Kestrion::Utils::MainThreadDispatcher::Instance()) {
        // The continuation is left to the dispatcher's queue, so callers must not count on it
        // having run when this call returns.
        dispatcher->QueueAction(std::move(continuation));
        return;
    }
    engine::Log::Error(std::string(kLogPrefix) +
                       "no MainThreadDispatcher in the scene; the post-level continuation is dropped");
}

// ---- display shoes -------------------------------------------------------------------------------

engine::GameObject* GameManager::SpawnShoeWithDesign(const std::string& templateName,
                                                     engine::Transform* parent,
                                                     const SavedShoeTexturePaths& designPaths,
                                                     std::shared_ptr<engine::Material> laceMaterial,
                                                     bool spawnedFromStore) {
    // Returns nullptr when the template cannot be instantiated. A template without a DisplayShoe
    // is still returned, just without the design, so a non-null result does not prove that the
    // design is visible.
    engine::GameObject* shoe = engine::Prefabs::Instantiate(templateName, parent);
    if (shoe == nullptr) return nullptr;
    if (DisplayShoe* display = shoe->GetComponent<DisplayShoe>()) {
        display->Load(designPaths, std::move(laceMaterial), spawnedFromStore);
    } else {
        engine::Log::Error(std::string(kLogPrefix) + "template '" + templateName +
                           "' has no DisplayShoe; the design is not shown on it");
    }
    return shoe;
}

// Finds the saved design in the player state and passes its texture paths and laces to the
// overload above. A design that is not there throws, whereas a template that cannot be
// instantiated gives nullptr, so callers have two outcomes to handle.
engine::GameObject* GameManager::SpawnShoeWithDesign(const std::string& templateName,
                                                     engine::Transform* parent, const std::string& levelId,
                                                     const std::string& designId, bool spawnedFromStore) {
    Game::UserData* user = UserData();
    const UserLevelDesignData* design = user ? user->GetCompletedDesign(levelId, designId) : nullptr;
    if (design == nullptr)
        throw std::runtime_error("GameManager :: no completed design '" + designId + "' of level '" +
                                 levelId + "' to spawn");
    SavedShoeTexturePaths paths;
    paths.AlbedoFilePath = design->SavedTexturePath;
    paths.MetallicFilePath = design->SavedMetallicTexturePath;
    paths.NormalFilePath = design->SavedNormalTexturePath;
    // The lace material is derived from the saved lace id, while the textures are passed on as
    // file paths.
    return SpawnShoeWithDesign(templateName, parent, paths, DisplayShoe::LaceMaterialOf(design->LacesId),
                               spawnedFromStore);
}

// ---- consent and debug ---------------------------------------------------------------------------

void GameManager::SetAllConsentSettings() {
    // Ad and analytics consent are separate answers from the player. Without a player state both
    // are passed as false, so missing data does not count as agreement.
    const Game::UserData* user = UserData();
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->SetUserConsent(user != nullptr && user->CanCollectAdData());
    if (Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance()) {
        analytics->SetUserConsent(user != nullptr && user->CanCollectAnalyticsData());
    }
}

void GameManager::OnResetProgress() {
    // Runs the start-up sequence again: it waits until the player data is loaded, opens the store
    // and, if the first level has no completed design, can lead into the guided design once more.
    StartCoroutine(CR_WaitForContentManager());
}

} // namespace Vantorra::Game
