#pragma once
// Runs one level design from the moment the game manager hands over a level and a design until the
// finished pair is handed back: the stage machine (painting, lacing, boxing), the paintable shoe,
// the rating at submission, the design's texture files, and the eight stage events that the camera,
// lights, in-game screen, tab controller and tutorials hear.
//
// Exactly one of the three stage input controllers has its object active at a time (or none while a
// submission is pending), so only that stage hears the gesture hub. Main thread only.

#include "framework/Utils/MonoSingleton.h"
#include "game/play/SavedShoeTexturePaths.h"
#include "game/play/XYBounds.h"
#include "game/play/XZBounds.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Vantorra::Data {
class DesignData;
class LevelData;
class LevelLibrary;
} // namespace Vantorra::Data

namespace Vantorra::Game {

class Shoe;
class PaintManager;
class SectionSelector;
class PaintingStateController;
class LacingStateController;
class BoxingStateController;
class BoxingController;

class LevelManager : public Kestrion::Utils::MonoSingleton<LevelManager> {
public:
    /// The stage whose input-controller object is active.
    enum class GameState { Painting = 0, Lacing = 1, Boxing = 2 };

    /// Temporary names of the design's textures while it is being made (persistent data folder).
    static inline const std::string TempDesignName = "CurrentDesign.png";
    static inline const std::string TempMetallicDesignName = "CurrentDesign_Metallic.png";
    static inline const std::string TempNormalDesignName = "CurrentDesign_Normal.png";

    using OnStartPaintingDelegate = std::function<void()>;
    using OnPaintUpdatedDelegate = std::function<void(float percentPainted)>;
    using OnFinishPaintingDelegate = std::function<void(Data::LevelData* levelData, Data::DesignData* designData)>;
    using OnStartLacingDelegate = OnFinishPaintingDelegate;
    using OnFinishLacingDelegate = OnFinishPaintingDelegate;
    using OnStartBoxingDelegate = std::function<void()>;
    using OnFinishBoxingDelegate = OnFinishPaintingDelegate;
    using OnBoxCompleteDelegate = std::function<void()>;

    /// Raised by StartPainting, after the painting controller became active and before the shoe
    /// spawns.
    static inline engine::Event<> OnStartPainting;
    /// Raised after each read-back of the shoe's counters; `percentPainted` is 0..1 (NaN before any
    /// pixel was counted).
    static inline engine::Event<float> OnPaintUpdated;
    /// Raised first thing in FinishPainting (after the post-level ad step of a submission).
    static inline engine::Event<Data::LevelData*, Data::DesignData*> OnFinishPainting;
    /// Raised by StartLacing once the lacing controller is active.
    static inline engine::Event<Data::LevelData*, Data::DesignData*> OnStartLacing;
    /// Raised first thing in FinishLacing.
    static inline engine::Event<Data::LevelData*, Data::DesignData*> OnFinishLacing;
    /// Raised by StartBoxing after the design was committed and the painted shoe despawned.
    static inline engine::Event<> OnStartBoxing;
    /// Raised first thing in FinishBoxing.
    static inline engine::Event<Data::LevelData*, Data::DesignData*> OnFinishBoxing;
    /// Raised by OnBoxCompleteDisplayed (the box-complete animation's event).
    static inline engine::Event<> OnBoxComplete;

    // Scene references, set by the level's scene builder before the object wakes.
    /// Light rays behind the shoe; faded in at the scan's end and out when boxing starts. Optional.
    engine::Ref<engine::SpriteRenderer> rays;
    /// Parent of the spawned paintable shoe.
    engine::Ref<engine::Transform> paintableShoeContainer;
    engine::Ref<PaintManager> paintManager;
    engine::Ref<SectionSelector> sectionSelector;
    /// Clamps the brush; Init requires all four edges.
    std::optional<XYBounds> brushBounds;
    /// Clamps a carried shoe while boxing; Init requires all four edges.
    std::optional<XZBounds> boxingBounds;
    engine::Ref<PaintingStateController> paintingStateController;
    engine::Ref<LacingStateController> lacingStateController;
    engine::Ref<BoxingStateController> boxingStateController;
    /// The boxing stage; without one boxing is skipped with a warning.
    engine::Ref<BoxingController> boxingController;

    /// Checks the scene references (throws std::runtime_error naming the first one missing).
    void Init() override;
    /// Leaving the level (the game manager deactivates this object on its way to the store) ends an
    /// unfinished painting cleanly: the brush's selection handler is removed and the controllers stop.
    void OnDisable() override;

    /// The content manager's level library, or nullptr before the catalogue exists.
    Data::LevelLibrary* LevelLibrary() const;
    PaintManager* GetPaintManager() const { return paintManager.Get(); }
    /// The boxing rectangle (an empty one when none was assigned).
    const XZBounds& BoxingBounds() const;
    /// World position of the current shoe; zero when there is none.
    engine::Vector3 CurrentShoePosition() const;
    Data::LevelData* CurrentLevelData() const { return currentLevelData; }
    Data::DesignData* CurrentDesignData() const { return currentDesignData; }
    PaintingStateController* GetPaintingStateController() const { return paintingStateController.Get(); }
    /// The spawned paintable shoe; nullptr before painting, after a failed spawn and once despawned.
    Shoe* CurrentShoe() const { return currentShoe.Get(); }
    /// File names of the design's three textures: the temporary names once the capture finished,
    /// the committed names once CommitShoeDesign ran; empty before a capture.
    const SavedShoeTexturePaths& CurrentShoeDesignTextures() const { return currentShoeDesignTextures; }
    /// Stars 0..5 given at submission (or by SkipLevel); -1 before.
    int CurrentShoeRating() const { return currentShoeRating; }
    /// Painted ratio 0..1 at submission.
    float CurrentShoePercentagePainted() const { return currentShoePercentagePainted; }
    /// The guided accuracy 0..1 measured at submission (NaN for a free-style design or before).
    float CurrentShoeAccuracy() const { return currentShoeAccuracy; }
    bool HasUsedPremiumPaint() const { return hasUsedPremiumPaint; }
    /// True while the shoe's texture capture has been started and has not yet delivered its files.
    bool IsSavingTextures() const { return isSavingTextures; }
    /// True when the last capture finished and all three temporary files are on disk.
    bool LastCaptureSucceeded() const { return lastCaptureSucceeded; }
    /// True when the last CommitShoeDesign moved all three files onto the committed names.
    bool LastCommitSucceeded() const { return lastCommitSucceeded; }

    /// Called by the game manager after it switched the scene to the level: stores both records and
    /// starts painting. A design whose painting template has no Shoe at its root ends the load with an
    /// error and returns to the store at the next dispatcher drain.
    void LoadLevel(Data::LevelData* levelData, Data::DesignData* designData);
    /// Enters painting (LoadLevel's second step).
    void StartPainting();
    /// The in-game screen's submit: ends painting input while the post-level ad step runs. Does
    /// nothing outside painting.
    void PreFinishPainting();
    /// The submit's continuation: captures the textures, rates the design and moves on to lacing or
    /// to the design-complete screen.
    void FinishPainting();
    /// Called by the shoe after each read-back of its counters.
    void OnShoePaintUpdated(float percentPainted);
    /// The in-game screen's discard: clears all paint and the premium flag; painting goes on.
    void DiscardAllPaint();
    /// Enters lacing (from FinishPainting when the shoe has laces).
    void StartLacing();
    /// Called by the lacing screen when the last eyelet is laced.
    void FinishLacing();
    /// Called by the design-complete screen at the end of its scan animation.
    void ScanComplete();
    /// The design-complete screen's continue: commits the design and enters boxing. A second call
    /// does nothing; a call while the texture capture is still running waits for it to finish.
    void StartBoxing();
    /// Moves the three temporary files onto the level's and design's names. False (logged) when a
    /// file is missing or a move fails; the names of files that are not on disk are then left empty so
    /// the design is never recorded with missing files.
    bool CommitShoeDesign();
    /// Starts the shoe's texture capture into the three temporary names; `onComplete` gets the names
    /// when the capture has finished and all three files are on disk. A failed capture is logged and
    /// `onComplete` is not called. Nothing happens without a current shoe.
    void SaveShoeTexture(std::function<void(SavedShoeTexturePaths)> onComplete);
    /// Despawns the current shoe, at once or after its despawn animation.
    void DespawnShoe(bool isInstant);
    /// The design-complete screen closed without boxing: deletes the temporary albedo file only and
    /// returns to the store.
    void DiscardShoe();
    /// Forwarded to the boxing stage.
    void OnShoeBoxed();
    /// Called by the shoe box when its lid has closed.
    void OnBoxClosed();
    /// Called by the shoe box when boxing is finished: raises OnFinishBoxing and completes the level.
    void FinishBoxing();
    /// Hands the level's result to the game manager.
    void CompleteLevel();
    /// The box-complete animation's event: OnBoxComplete, rays in, price display.
    void OnBoxCompleteDisplayed();
    /// Called by the level-complete screen when it closes.
    void OnLevelExited();
    /// Whether the box was closed perfectly with both shoes inside (false while boxing is absent).
    bool IsBoxedPerfectly() const;
    /// Whether that stage's controller object is itself active.
    bool IsActiveState(GameState state) const;
    /// Activates exactly the controller object `state` (nullptr: none of the three).
    void SetStateController(engine::GameObject* state);
    /// Shows or hides the rays; without `fade` only switching off is meant (alpha 0 at once).
    void ToggleRays(bool isOn, bool fade);
    /// `position` with x clamped to the brush bounds' left..right and y to bottom..top; z unchanged.
    /// Returned unchanged while no complete bounds are assigned.
    engine::Vector3 GetClampedBrushPos(engine::Vector3 position) const;
    /// Developer shortcut: records the design as completed without lacing and boxing, then returns
    /// to the store. Nothing without a current shoe; nothing is recorded when the files could not be
    /// captured or committed.
    void SkipLevel();

private:
    void SpawnPaintableShoe(Data::LevelData* levelData);
    int RateCurrentShoe();
    void AbandonPainting();
    void FailLevelLoad();
    void EnterBoxing();
    void ShowDesignComplete();
    void PlaySound(std::string_view name);
    bool TempFilesExist() const;
    engine::Routine CR_WaitAndShowPrice();
    engine::Routine CR_WaitAndCommitDesign();
    engine::Routine CR_WaitForCaptureThenBox();

    std::vector<engine::Ref<engine::GameObject>> stateControllers;
    Data::LevelData* currentLevelData = nullptr;
    Data::DesignData* currentDesignData = nullptr;
    engine::Ref<Shoe> currentShoe;
    SavedShoeTexturePaths currentShoeDesignTextures;
    int currentShoeRating = -1;
    float currentShoePercentagePainted = 0.0f;
    float currentShoeAccuracy = 0.0f;
    bool hasUsedPremiumPaint = false;
    bool isSavingTextures = false;
    bool lastCaptureSucceeded = false;
    bool lastCommitSucceeded = false;
    bool isWaitingToBox = false;
    bool isPaintingRunning = false;
    std::uint64_t captureGeneration = 0;
};

} // namespace Vantorra::Game
