/*
 * Runs one level from painting through lacing and boxing to its recorded result. LoadLevel clears
 * the previous attempt and starts painting; FinishPainting starts the texture capture and rates
 * the shoe, then goes on to lacing, or straight to the design-complete screen for a shoe without
 * laces. StartBoxing commits the captured files under the design's own names, and CompleteLevel
 * records the level only if capture and commit both succeeded. SkipLevel takes a shorter path
 * through the same capture and commit. A generation counter ties each capture to its request, so a
 * late answer cannot alter a newer attempt.
 */
#include "game/play/LevelManager.h"

#include "game/play/BoxingController.h"
#include "game/play/BoxingStateController.h"
#include "game/play/LacesController.h"
#include "game/play/LacingStateController.h"
#include "game/play/PaintManager.h"
#include "game/play/PaintingStateController.h"
#include "game/play/SectionSelectWidget.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/ShoeBox.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeTextureManager.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "game/state/UserLevelDesignData.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Save/SaveManager.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "framework/Utils/PlayerNotice.h"
#include "ui/LaceUpScreen.h"
#include "ui/DesignCompleteScreen.h"
#include "ui/InGameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"

#include <array>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Vantorra::Game {

using SFX = Kestrion::Generated::SoundClipNames::SFX;

namespace {

constexpr float RaysFadeSeconds = 0.5f;
constexpr float SkipCommitDelaySeconds = 0.5f;

// The lower bound wins when a value is below it and the upper when above, in that order, so a
// rectangle whose edges were placed the wrong way round still gives a defined answer.
float ClampBetween(float value, float lower, float upper) {
    // With lower 2 and upper -2, a value of 0 is below the lower bound and gives 2, while a value
    // of 5 passes this test and gives -2.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

void SkipLater(std::string_view what) {
    engine::Log::Warning(std::string("LevelManager :: ") + std::string(what) + " is not part of this build; skipped");
}

bool FileIsOnDisk(const std::string& fileName) {
    if (fileName.empty()) return false;
    const std::string full = ShoeTextureManager::GetFullTexturePath(fileName);
    if (full.empty()) return false;
    std::error_code error;
    // The error_code overload answers false on failure instead of throwing, so a path that cannot
    // be examined counts as a missing file.
    return std::filesystem::is_regular_file(full, error);
}

} // namespace

// Stops at the first missing reference, so the rest of the class can rely on these being assigned
// at start-up. The boxing controller and the rays are not checked here; the methods that use them
// handle their absence.
void LevelManager::Init() {
    MonoSingleton<LevelManager>::Init();
    if (!paintableShoeContainer) throw std::runtime_error("LevelManager has no paintableShoeContainer assigned.");
    if (!paintManager) throw std::runtime_error("LevelManager has no PaintManager assigned.");
    if (!sectionSelector) throw std::runtime_error("LevelManager has no sectionSelector assigned.");
    if (!brushBounds.has_value()) throw std::runtime_error("LevelManager has no brushBounds assigned.");
    if (!boxingBounds.has_value()) throw std::runtime_error("LevelManager has no boxingBounds assigned.");
    if (!paintingStateController) throw std::runtime_error("LevelManager has no paintingStateController assigned.");
    if (!lacingStateController) throw std::runtime_error("LevelManager has no lacingStateController assigned.");
    if (!boxingStateController) throw std::runtime_error("LevelManager has no boxingStateController assigned.");
}

void LevelManager::OnDisable() {
    // Routines of this object and of the shoe below it stop with the object, so nothing that was
    // waiting may be trusted any more.
    isWaitingToBox = false;
    if (isSavingTextures) {
        // Raising the generation makes the running capture's callback return early. That callback
        // would have cleared isSavingTextures, so it has to be cleared here, or StartBoxing would
        // go on waiting for an answer that is ignored.
        ++captureGeneration;
        isSavingTextures = false;
        lastCaptureSucceeded = false;
    }
    if (isPaintingRunning) AbandonPainting();
}

Data::LevelLibrary* LevelManager::LevelLibrary() const {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content != nullptr ? content->LevelLibrary() : nullptr;
}

const XZBounds& LevelManager::BoxingBounds() const {
    // A static value gives the returned reference something that outlives the call while no bounds
    // are assigned.
    static const XZBounds none{};
    return boxingBounds.has_value() ? *boxingBounds : none;
}

engine::Vector3 LevelManager::CurrentShoePosition() const {
    if (Shoe* shoe = currentShoe.Get()) return shoe->transform()->position();
    return engine::Vector3(0, 0, 0);
}

void LevelManager::LoadLevel(Data::LevelData* levelData, Data::DesignData* designData) {
    // Ends the waits of the previous attempt, such as the one before boxing or the delayed commit
    // of a skipped level. They would otherwise resume with the new level's fields.
    StopAllCoroutines();
    isWaitingToBox = false;
    if (isPaintingRunning) AbandonPainting();
    if (isSavingTextures) {
        // Without this, the former capture's answer could overwrite the texture names that are
        // emptied below.
        ++captureGeneration;
        isSavingTextures = false;
    }
    currentLevelData = levelData;
    currentDesignData = designData;
    currentShoeDesignTextures = {};
    // -1 stands until RateCurrentShoe has run; the NaN below marks an accuracy that was not
    // measured, as distinct from a measured 0.
    currentShoeRating = -1;
    currentShoePercentagePainted = 0.0f;
    currentShoeAccuracy = std::numeric_limits<float>::quiet_NaN();
    lastCaptureSucceeded = false;
    lastCommitSucceeded = false;
    StartPainting();
}

void LevelManager::StartPainting() {
    if (PaintingStateController* controller = paintingStateController.Get())
        SetStateController(controller->gameObject());
    OnStartPainting.Raise();
    ToggleRays(false, false);
    // Loaded before the shoe, because SpawnPaintableShoe gives the shoe a colour lookup into this
    // palette.
    if (PaintManager* palette = paintManager.Get()) palette->Load();
    SpawnPaintableShoe(currentLevelData);
    // The spawn reports failure by leaving currentShoe empty. isPaintingRunning is still false at
    // this point, so a later LoadLevel or OnDisable does not abandon a painting session that never
    // began.
    if (!currentShoe) {
        FailLevelLoad();
        return;
    }
    isPaintingRunning = true;
    if (SectionSelector* selector = sectionSelector.Get()) selector->Load(currentShoe.Get());
    PlaySound(SFX::Shoe_Spawn);
}

void LevelManager::SpawnPaintableShoe(Data::LevelData* levelData) {
    if (Shoe* previous = currentShoe.Get()) {
        engine::Object::Destroy(previous->gameObject());
    } else {
        // With no tracked shoe, whatever shoes are found below this object are removed, so none
        // stands beside the new one.
        for (Shoe* stray : gameObject()->GetComponentsInChildren<Shoe>(true))
            engine::Object::Destroy(stray->gameObject());
    }
    // Emptied before the checks below, since StartPainting takes an empty currentShoe as the sign
    // that the load failed.
    currentShoe = nullptr;
    if (levelData == nullptr) {
        engine::Log::Error("LevelManager :: LoadLevel was given no level");
        return;
    }

    engine::GameObject* spawned = engine::Prefabs::Instantiate(levelData->PaintingPrefab(), paintableShoeContainer.Get());
    if (spawned == nullptr) {
        engine::Log::Error("Level " + levelData->Id() + " has no PaintingPrefab named \"" +
                           levelData->PaintingPrefab() + "\"");
        return;
    }
    spawned->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    spawned->transform()->SetLocalScale(engine::Vector3(1, 1, 1));

    Shoe* shoe = spawned->GetComponent<Shoe>();
    if (shoe == nullptr) {
        engine::Log::Error("Level " + levelData->Id() + " has a PaintingPrefab with no Shoe script on the root");
        // A shoe model nobody can paint must not stay in the level.
        engine::Object::Destroy(spawned);
        return;
    }
    currentShoe = shoe;

    // Stays null without a game manager, a user, a design or a completed record; the shoe is then
    // loaded without saved data.
    UserLevelDesignData* saveData = nullptr;
    if (GameManager* game = GameManager::Instance()) {
        if (UserData* user = game->UserData(); user != nullptr && currentDesignData != nullptr)
            saveData = user->GetCompletedDesign(levelData->Id(), currentDesignData->Id());
    }
    // The lookup holds a Ref and tests it on each call, so a shoe that asks for a colour after the
    // palette manager is gone gets nullptr.
    engine::Ref<PaintManager> palette = paintManager;
    shoe->LoadForPainting(
        [palette](const std::string& colourId) -> engine::PaletteColour* {
            return palette ? palette->GetColourById(colourId) : nullptr;
        },
        saveData);
    // A saved design with a metallic or normal texture counts as premium from the start, before
    // any new stroke reaches OnShoePaintUpdated.
    hasUsedPremiumPaint =
        saveData != nullptr && (!saveData->SavedMetallicTexturePath.empty() || !saveData->SavedNormalTexturePath.empty());
}

void LevelManager::FailLevelLoad() {
    // Undoes what StartPainting had already done before the spawn: the painting stage was switched
    // on and the palette loaded.
    SetStateController(nullptr);
    if (PaintManager* palette = paintManager.Get()) palette->Unload();
    if (SectionSelector* selector = sectionSelector.Get()) selector->isPaintingState = false;
    engine::Log::Error("LevelManager :: the level could not be loaded; returning to the store");
    // The game manager is still inside its own LoadLevel; leaving for the store from here would let
    // it finish on top of the store, so the way back runs at the next dispatcher drain.
    auto goToStore = [] {
        if (GameManager* game = GameManager::Instance()) game->GoToStore();
    };
    if (auto* dispatcher = Kestrion::Utils::MainThreadDispatcher::Instance()) {
        dispatcher->QueueAction(goToStore);
    } else {
        engine::Log::Error("LevelManager :: no dispatcher to return to the store with");
    }
}

// Closes the painting tools without raising OnFinishPainting, rating or saving. The shoe is left
// in place; the next SpawnPaintableShoe removes it.
void LevelManager::AbandonPainting() {
    isPaintingRunning = false;
    if (PaintManager* palette = paintManager.Get()) palette->Unload();
    if (SectionSelector* selector = sectionSelector.Get()) selector->isPaintingState = false;
}

void LevelManager::OnShoePaintUpdated(float percentPainted) {
    // One premium stroke is enough: going back to ordinary paint does not clear the flag. Only
    // DiscardAllPaint or the loading of another shoe sets it anew.
    if (!hasUsedPremiumPaint && paintManager && paintManager->UsingPremiumPaint()) hasUsedPremiumPaint = true;
    OnPaintUpdated.Raise(percentPainted);
}

void LevelManager::DiscardAllPaint() {
    hasUsedPremiumPaint = false;
    if (Shoe* shoe = currentShoe.Get()) shoe->DiscardAllPaint();
}

void LevelManager::PreFinishPainting() {
    // Acts only while painting is the active stage, so a late call cannot switch off lacing or
    // boxing.
    if (IsActiveState(GameState::Painting)) SetStateController(nullptr);
}

int LevelManager::RateCurrentShoe() {
    Data::LevelLibrary* library = LevelLibrary();
    Shoe* shoe = currentShoe.Get();
    const bool freeStyle = currentDesignData != nullptr && currentDesignData->designType == Data::DesignType::FreeStyle;
    currentShoeAccuracy = std::numeric_limits<float>::quiet_NaN();
    if (library == nullptr) {
        engine::Log::Error("LevelManager :: no level library to rate the design with");
        return 0;
    }
    // A free-style design is rated at random and its accuracy stays NaN. A second call may give
    // another rating, so callers keep the result in currentShoeRating instead of asking again.
    if (freeStyle) return library->GetRandomRating();
    currentShoeAccuracy = shoe != nullptr ? shoe->GetColourAccuracy() : std::numeric_limits<float>::quiet_NaN();
    return library->GetColourRating(currentShoeAccuracy);
}

void LevelManager::FinishPainting() {
    Shoe* shoe = currentShoe.Get();
    if (shoe == nullptr) {
        engine::Log::Error("LevelManager :: FinishPainting without a current shoe");
        return;
    }
    // Raised before the capture and the rating, so listeners cannot read this shoe's result yet.
    OnFinishPainting.Raise(currentLevelData, currentDesignData);

    UI::SectionSelectWidget* widget = nullptr;
    if (SectionSelector* selector = sectionSelector.Get()) widget = selector->widget.Get();
    // The selector's own widget has priority; the UI manager's is the fallback.
    if (widget == nullptr)
        if (UI::UIManager* ui = UI::UIManager::Instance()) widget = ui->SectionSelectWidget();
    if (widget != nullptr) widget->FadeOut();
    if (PaintManager* palette = paintManager.Get())
        if (SelfCenteredBrush* brush = palette->Brush()) brush->HideBrush();
    if (SectionSelector* selector = sectionSelector.Get()) selector->isPaintingState = false;
    // Cleared once the tools are closed, so a disable or a new level during lacing or boxing does
    // not go through AbandonPainting.
    isPaintingRunning = false;

    // The answer may come after this method has returned. Lacing need not wait for it, because
    // StartBoxing holds back while isSavingTextures is set.
    SaveShoeTexture([this](SavedShoeTexturePaths paths) { currentShoeDesignTextures = std::move(paths); });
    currentShoeRating = RateCurrentShoe();
    currentShoePercentagePainted = shoe->GetPaintedRatio();
    PlaySound(SFX::Button_PaintingComplete);

    if (shoe->HasLaces()) {
        StartLacing();
    } else {
        shoe->LoadForSkipLacing();
        ShowDesignComplete();
    }
}

void LevelManager::SaveShoeTexture(std::function<void(SavedShoeTexturePaths)> onComplete) {
    Shoe* shoe = currentShoe.Get();
    if (shoe == nullptr) {
        engine::Log::Error("LevelManager :: no current shoe to save the design textures of");
        return;
    }
    SavedShoeTexturePaths fileNames;
    fileNames.AlbedoFilePath = TempDesignName;
    fileNames.MetallicFilePath = TempMetallicDesignName;
    fileNames.NormalFilePath = TempNormalDesignName;

    // The number identifies this request in the callback. If capture 4 is running and a second
    // request takes 5, the answer to 4 finds 4 != 5 and returns without touching the flags, which
    // now belong to 5.
    const std::uint64_t generation = ++captureGeneration;
    isSavingTextures = true;
    lastCaptureSucceeded = false;
    engine::Ref<LevelManager> self(this);
    shoe->SaveShoeTextures(fileNames, [self, generation, onComplete](SavedShoeTexturePaths names, bool saved) {
        LevelManager* manager = self.Get();
        if (manager == nullptr || manager->captureGeneration != generation) return;
        manager->isSavingTextures = false;
        // The shoe's own report is not enough: all three temporary files must also be found on
        // disk.
        manager->lastCaptureSucceeded = saved && manager->TempFilesExist();
        if (!manager->lastCaptureSucceeded) {
            // Handing on names of files that are not there would record a design without its paint.
            engine::Log::Error("LevelManager :: the design textures could not be saved");
            manager->currentShoeDesignTextures = {};
            return;
        }
        if (onComplete) onComplete(std::move(names));
    });
}

bool LevelManager::TempFilesExist() const {
    // The metallic and normal files are required even for a design without premium paint, because
    // CommitShoeDesign moves all three.
    return FileIsOnDisk(TempDesignName) && FileIsOnDisk(TempMetallicDesignName) && FileIsOnDisk(TempNormalDesignName);
}

void LevelManager::StartLacing() {
    if (LacingStateController* controller = lacingStateController.Get()) SetStateController(controller->gameObject());
    OnStartLacing.Raise(currentLevelData, currentDesignData);
    Shoe* shoe = currentShoe.Get();
    if (shoe != nullptr) shoe->LoadForLacing();
    UI::UIManager* ui = UI::UIManager::Instance();
    LaceUpScreen* screen = ui != nullptr ? ui->LaceUpScreen() : nullptr;
    if (screen == nullptr) {
        engine::Log::Error("LevelManager :: no LaceUpScreen to lace the shoe with");
        return;
    }
    auto data = std::make_shared<LaceUpScreenData>();
    if (shoe != nullptr) data->LacesController = shoe->gameObject()->GetComponentInChildren<LacesController>(true);
    // The refusal is caught here so that it does not unwind through FinishPainting, which calls
    // this method as its last step.
    try {
        screen->Load(data, true);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LevelManager :: the lacing screen refused to open: ") + error.what());
    }
}

void LevelManager::FinishLacing() {
    OnFinishLacing.Raise(currentLevelData, currentDesignData);
    if (UI::UIManager* ui = UI::UIManager::Instance())
        if (LaceUpScreen* screen = ui->LaceUpScreen(); screen != nullptr && screen->IsActiveView()) screen->CloseSelf();
    // The shoe leaves its lacing state before the design-complete screen is loaded.
    if (Shoe* shoe = currentShoe.Get()) shoe->LacingComplete();
    ShowDesignComplete();
    PlaySound(SFX::Lacing_Complete);
}

void LevelManager::ScanComplete() {
    if (Shoe* shoe = currentShoe.Get()) shoe->ScanComplete();
    ToggleRays(true, true);
}

void LevelManager::StartBoxing() {
    // A repeated call does nothing, whether boxing has begun or is still waiting for the capture.
    // A second entry would run the commit again on files that have already been moved.
    if (IsActiveState(GameState::Boxing) || isWaitingToBox) return;
    if (isSavingTextures) {
        // Committing now would move files the capture has not written yet.
        isWaitingToBox = true;
        StartCoroutine(CR_WaitForCaptureThenBox());
        return;
    }
    EnterBoxing();
}

// The routines run on this behaviour and end with it, so their waits may use `this`. They keep no
// handle objects in their frames: the compiler destroys some temporaries of a yield twice.
engine::Routine LevelManager::CR_WaitForCaptureThenBox() {
    // The wait also ends when the shoe is gone, so a shoe destroyed in mid-capture cannot hold
    // boxing back for good.
    co_yield engine::Wait::Until([this] { return !isSavingTextures || !currentShoe; });
    // LoadLevel and OnDisable clear the flag when the attempt is given up; boxing must not start
    // then.
    if (!isWaitingToBox) co_return;
    isWaitingToBox = false;
    EnterBoxing();
}

void LevelManager::EnterBoxing() {
    if (BoxingStateController* controller = boxingStateController.Get()) SetStateController(controller->gameObject());
    // Has to come before the boxing controller starts, since the commit replaces
    // currentShoeDesignTextures with the final names passed on below. A failure does not stop
    // boxing; it is kept in lastCommitSucceeded, which CompleteLevel checks.
    CommitShoeDesign();
    if (currentShoe) {
        DespawnShoe(true);
    } else {
        engine::Log::Error("currentShoe is null at StartBoxing");
    }
    ToggleRays(false, true);
    OnStartBoxing.Raise();
    if (BoxingController* boxing = boxingController.Get()) {
        const UserData* user = GameManager::Instance() ? GameManager::Instance()->UserData() : nullptr;
        boxing->StartBoxing(currentLevelData, currentShoeDesignTextures, user ? user->SelectedLacesId() : std::string());
    } else {
        SkipLater("BoxingController.StartBoxing");
    }
}

bool LevelManager::CommitShoeDesign() {
    const std::string levelId = currentLevelData != nullptr ? currentLevelData->Id() : std::string();
    const std::string designId = currentDesignData != nullptr ? currentDesignData->Id() : std::string();
    // Level "L1" with design "D2" gives L1_D2.png, L1_D2_Metallic.png and L1_D2_Normal.png, so
    // completing the same design again aims at the same three names.
    const std::string stem = levelId + "_" + designId;
    SavedShoeTexturePaths finalNames;
    finalNames.AlbedoFilePath = stem + ".png";
    finalNames.MetallicFilePath = stem + "_Metallic.png";
    finalNames.NormalFilePath = stem + "_Normal.png";

    const std::array<std::pair<const std::string*, std::string*>, 3> moves{{
        {&TempDesignName, &finalNames.AlbedoFilePath},
        {&TempMetallicDesignName, &finalNames.MetallicFilePath},
        {&TempNormalDesignName, &finalNames.NormalFilePath},
    }};
    // Files under the target names while the player state has no record of this design belong to a
    // save that was lost or kept aside (a fresh start after an unreadable store): kept, not replaced.
    UserData* user = GameManager::Instance() ? GameManager::Instance()->UserData() : nullptr;
    // Without a player state there is no record to consult, and the design is treated as recorded:
    // nothing is set aside.
    const bool recorded = user == nullptr || user->GetCompletedDesign(levelId, designId) != nullptr;
    // All three targets are dealt with in a pass of their own, before the first temporary file is
    // moved onto any of them.
    for (const auto& [temporary, target] : moves) {
        if (!recorded) {
            const std::string kept = ShoeTextureManager::KeepAside(*target);
            if (!kept.empty())
                engine::Log::Warning("LevelManager :: " + *target + " belongs to no recorded design; kept as " + kept);
        }
    }
    bool allMoved = true;
    // The remaining files are still tried after one has failed. If only the normal texture cannot
    // be moved, the albedo and metallic names stay, the normal name is emptied and the result is
    // false.
    for (const auto& [temporary, target] : moves) {
        if (!ShoeTextureManager::RenameTexture(*temporary, *target)) {
            engine::Log::Error("LevelManager :: could not commit " + *temporary + " as " + *target);
            // A stale file of an earlier completion under the target name is not this design's paint.
            target->clear();
            allMoved = false;
        }
    }
    currentShoeDesignTextures = finalNames;
    lastCommitSucceeded = allMoved;
    return allMoved;
}

void LevelManager::DespawnShoe(bool isInstant) {
    if (Shoe* shoe = currentShoe.Get()) shoe->Despawn(isInstant);
}

void LevelManager::DiscardShoe() {
    const std::string full = ShoeTextureManager::GetFullTexturePath(TempDesignName);
    std::error_code error;
    if (!full.empty() && std::filesystem::exists(full, error)) {
        std::filesystem::remove(full, error);
        if (error) engine::Log::Error("LevelManager :: could not delete " + TempDesignName + ": " + error.message());
    }
    // The game manager is told even when the file could not be deleted; that failure is only
    // logged.
    if (GameManager* game = GameManager::Instance()) game->DiscardShoe();
}

void LevelManager::OnShoeBoxed() {
    // The shoes report to the boxing stage themselves, naming the shoe; a report without one
    // cannot tell the two shoes apart.
    if (BoxingController* boxing = boxingController.Get()) {
        boxing->OnShoeBoxed(nullptr);
    } else {
        SkipLater("BoxingController.OnShoeBoxed");
    }
}

void LevelManager::OnBoxClosed() {
    UI::UIManager* ui = UI::UIManager::Instance();
    if (UI::InGameScreen* hud = ui ? ui->InGameScreen() : nullptr) {
        hud->PlayConfetti();
    } else {
        SkipLater("the in-game screen's confetti");
    }
}

void LevelManager::FinishBoxing() {
    OnFinishBoxing.Raise(currentLevelData, currentDesignData);
    if (BoxingController* boxing = boxingController.Get()) {
        boxing->LevelComplete();
    } else {
        SkipLater("BoxingController.LevelComplete");
    }
    // Runs with or without a boxing controller, so a level can be completed even when the boxing
    // stage was skipped.
    CompleteLevel();
}

void LevelManager::CompleteLevel() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("LevelManager :: no game manager to hand the finished level to");
        return;
    }
    // The first flag covers writing the temporary files, the second moving them to their final
    // names. If either is false, the level goes to DiscardShoe and not to LevelComplete.
    if (!lastCaptureSucceeded || !lastCommitSucceeded) {
        // A design recorded without its files would show blank for ever; the level stays as it was
        // and the player can paint it again once the disk has room.
        const std::string& reason = ShoeTextureManager::LastFileError();
        Kestrion::Utils::PlayerNotice::Show("Your design could not be stored on this device" +
                                            (reason.empty() ? std::string() : " (" + reason + ")") +
                                            ", so it was not completed. Free some space and paint it again.");
        engine::Log::Error("LevelManager :: the design's textures could not be stored, so the level is not recorded");
        game->DiscardShoe();
        return;
    }
    game->LevelComplete(currentLevelData, currentDesignData, currentShoeRating, currentShoePercentagePainted,
                        currentShoeDesignTextures, hasUsedPremiumPaint,
                        boxingController ? boxingController->ShoeBoxUI() : nullptr);
}

void LevelManager::OnBoxCompleteDisplayed() {
    OnBoxComplete.Raise();
    ToggleRays(true, true);
    StartCoroutine(CR_WaitAndShowPrice());
}

engine::Routine LevelManager::CR_WaitAndShowPrice() {
    UI::UIManager* ui = UI::UIManager::Instance();
    engine::Ref<UI::LevelCompleteScreen> screen(ui ? ui->LevelCompleteScreen() : nullptr);
    if (!screen) {
        co_yield nullptr;
        SkipLater("LevelCompleteScreen.ShowPriceAndChecklist");
        co_return;
    }
    // A screen that disappears ends the wait as well, which is why it is tested once more before
    // the price is shown.
    auto active = engine::Wait::Until([screen] { return !screen || screen->IsActiveView(); });
    co_yield active;
    if (screen) screen->ShowPriceAndChecklist();
}

void LevelManager::OnLevelExited() {
    if (BoxingController* boxing = boxingController.Get()) {
        boxing->LevelExited();
    } else {
        SkipLater("BoxingController.LevelExited");
    }
}

bool LevelManager::IsBoxedPerfectly() const {
    BoxingController* boxing = boxingController.Get();
    ShoeBox* box = boxing ? boxing->ShoeBox() : nullptr;
    // A missing controller and a missing box both answer false, so a caller cannot tell them from
    // an imperfectly boxed pair except by the log.
    if (box == nullptr) {
        SkipLater("ShoeBox.IsPerfectBox");
        return false;
    }
    return box->IsPerfectBox();
}

void LevelManager::ShowDesignComplete() {
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::DesignCompleteScreen* screen = ui ? ui->DesignCompleteScreen() : nullptr;
    if (screen == nullptr) {
        SkipLater("the design-complete screen");
        return;
    }
    screen->Load(UI::DesignCompleteScreenData{currentDesignData, currentShoeRating});
}

// The stage is not stored anywhere: it is read from whether the stage's object is switched on.
// SetStateController therefore changes the answer by switching those objects.
bool LevelManager::IsActiveState(GameState state) const {
    engine::Component* controller = nullptr;
    switch (state) {
    case GameState::Painting: controller = paintingStateController.Get(); break;
    case GameState::Lacing: controller = lacingStateController.Get(); break;
    case GameState::Boxing: controller = boxingStateController.Get(); break;
    default: return false;
    }
    return controller != nullptr && controller->gameObject()->activeSelf();
}

void LevelManager::SetStateController(engine::GameObject* state) {
    // Filled on first use and then kept, so a stage controller assigned afterwards is not picked
    // up. A missing controller leaves an empty entry, which the loop below passes over.
    if (stateControllers.empty()) {
        auto objectOf = [](engine::Component* controller) -> engine::GameObject* {
            return controller != nullptr ? controller->gameObject() : nullptr;
        };
        stateControllers.emplace_back(objectOf(paintingStateController.Get()));
        stateControllers.emplace_back(objectOf(lacingStateController.Get()));
        stateControllers.emplace_back(objectOf(boxingStateController.Get()));
    }
    // Every stage object is visited, so at most the given one stays on and nullptr switches them
    // all off. List order decides the sequence: going from boxing to painting, painting is
    // switched on before boxing goes off.
    for (const auto& controller : stateControllers) {
        if (engine::GameObject* object = controller.Get()) object->SetActive(state != nullptr && object == state);
    }
}

void LevelManager::ToggleRays(bool isOn, bool fade) {
    engine::SpriteRenderer* sprite = rays.Get();
    if (sprite == nullptr) return;
    // A fade still running is ended first. Otherwise an earlier fade-out could finish during a new
    // fade-in and switch the object off.
    engine::DOTween::Kill(sprite);
    if (fade && isOn) {
        sprite->gameObject()->SetActive(true);
        engine::DOFade(sprite, 1.0f, RaysFadeSeconds);
    } else if (fade) {
        engine::Ref<engine::SpriteRenderer> target(sprite);
        // The object is switched off only when the fade has ended, since an inactive sprite would
        // not show it.
        engine::DOFade(sprite, 0.0f, RaysFadeSeconds)->OnComplete([target] {
            if (target) target->gameObject()->SetActive(false);
        });
    } else {
        // The alpha is set to 0 along with the switch-off, so the next fade-in starts from
        // transparent.
        engine::Color colour = sprite->color;
        colour.a = 0.0f;
        sprite->color = colour;
        sprite->gameObject()->SetActive(false);
    }
}

engine::Vector3 LevelManager::GetClampedBrushPos(engine::Vector3 position) const {
    // Without complete bounds the position comes back unchanged. Otherwise x and y are limited and
    // z is kept: between left -3 and right 3, an x of 4.2 becomes 3.
    if (!brushBounds.has_value() || !brushBounds->IsComplete()) return position;
    position.x = ClampBetween(position.x, brushBounds->Left(), brushBounds->Right());
    position.y = ClampBetween(position.y, brushBounds->Bottom(), brushBounds->Top());
    return position;
}

void LevelManager::SkipLevel() {
    if (!currentShoe) {
        engine::Log::Warning("Level Manager:: currentShoe is null, so cannot skip the level at this time");
        return;
    }
    // Requested before the routine starts, so the two capture flags the routine reads already
    // belong to this skip.
    SaveShoeTexture([this](SavedShoeTexturePaths paths) { currentShoeDesignTextures = std::move(paths); });
    StartCoroutine(CR_WaitAndCommitDesign());
}

engine::Routine LevelManager::CR_WaitAndCommitDesign() {
    co_yield engine::Wait::Seconds(SkipCommitDelaySeconds);
    // On a slow device the capture can take longer than the delay.
    if (isSavingTextures) co_yield engine::Wait::Until([this] { return !isSavingTextures; });
    // A failed capture ends the test before CommitShoeDesign is called, so leftover temporary
    // files are not moved under this design's names.
    if (!lastCaptureSucceeded || !CommitShoeDesign()) {
        engine::Log::Error("LevelManager :: the design's textures could not be stored, so the level is not recorded");
        co_return;
    }
    currentShoeRating = RateCurrentShoe();
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("LevelManager :: no game manager to record the skipped level with");
        co_return;
    }
    game->SetLevelCompleted(currentLevelData, currentDesignData, currentShoeRating, currentShoeDesignTextures,
                            hasUsedPremiumPaint);
    if (StoreManager* store = StoreManager::Instance()) {
        if (currentLevelData != nullptr) store->AddToEditedLevels(currentLevelData->Id());
    } else {
        engine::Log::Warning("LevelManager :: no store in the scene; the edited level is not marked");
    }
    // Saved after the completed level and the edited mark are set, so one save covers both, and
    // before leaving for the store.
    if (SaveManager* save = SaveManager::Instance()) save->Save();
    game->GoToStore();
}

void LevelManager::PlaySound(std::string_view name) {
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySound(std::string(name));
}

} // namespace Vantorra::Game
