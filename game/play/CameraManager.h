#pragma once
// The scene's camera rig: which camera is in use (game or store), the poses of each level stage through
// the camera animators, the selection zoom, the sky colours and the store camera's pan.
//
// The rig follows the level stages by itself: once it is the instance it listens to the level manager's
// stage events, and it stops listening when destroyed. Every reference is editor data; a missing one
// makes the operation that needs it do nothing.

#include "framework/Utils/MonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
// Complete types: the Ref fields below convert to Object when assigned.
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class Transform;
} // namespace engine

namespace Vantorra::Data {
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::Game {
class UIGradient;
}

namespace Vantorra::Managers {

class CameraManager : public Kestrion::Utils::MonoSingleton<CameraManager> {
public:
    /// Trigger of both level animators: the shoes were spawned over the open box.
    static inline const std::string Trig_BoxSelected = "Trig_BoxSelected";
    /// Trigger of both level animators: the second shoe was boxed.
    static inline const std::string Trig_BoxClosed = "Trig_BoxClosed";
    /// Bool of both level animators: true while boxing.
    static inline const std::string Bool_IsBoxing = "Bool_IsBoxing";
    /// Trigger of the store animator (named like a bool in the controller): the opening move.
    static inline const std::string Bool_FirstTime = "Bool_FirstTime";
    /// Float of both level animators: screen width / height, set before the first frame.
    static inline const std::string Float_Aspect = "Float_AspectRatio";
    /// Trigger of the environment animator: lacing starts.
    static inline const std::string Trig_Lacing = "Trig_Lacing";
    /// Trigger of the environment animator: back to its start pose.
    static inline const std::string Trig_Reset = "Trig_Reset";
    /// Sky-box material colour at the top.
    static inline const std::string Top_Colour = "_Color1";
    /// Sky-box material colour at the bottom.
    static inline const std::string Bottom_Colour = "_Color2";

    /// Camera of the level; its object is switched on while a level is shown.
    engine::Ref<engine::Camera> gameCamera;
    /// Drives the game camera's stage poses.
    engine::Ref<engine::Animator> gameCameraAnimator;
    /// Moved by the selection zoom; its world position when the rig initialised is the zoom's start.
    engine::Ref<engine::Transform> gameCameraRoot;
    /// Camera of the store; its object is switched on while the store is shown.
    engine::Ref<engine::Camera> storeCamera;
    /// Plays the store camera's opening move.
    engine::Ref<engine::Animator> storeCameraAnimator;
    /// Renderer whose material carries the two sky colours ("_Color1" top, "_Color2" bottom).
    engine::Ref<engine::MeshRenderer> skyBox;
    /// Camera of the UI canvas (screen-point-in-rectangle tests).
    engine::Ref<engine::Camera> uiCamera;
    /// Backdrop camera of the level, on and off with the game camera.
    engine::Ref<engine::Camera> environmentCamera;
    /// Drives the backdrop camera's stage poses.
    engine::Ref<engine::Animator> environmentCameraAnimator;
    /// Two-colour gradient over the backdrop, recoloured when lacing starts.
    engine::Ref<Vantorra::Game::UIGradient> environmentGradientTint;
    /// World x of these transforms limits the store pan (left is the low end, and the store's start).
    engine::Ref<engine::Transform> leftBound;
    /// World x of this transform is the store pan's high end.
    engine::Ref<engine::Transform> rightBound;

    /// The camera in use for every ray and world-to-screen conversion: the store or game camera after
    /// the first switch, nullptr before it.
    engine::Camera* CurrentMainCamera() const { return currentMainCamera.Get(); }
    /// Overrides the camera in use until the next switch (tools and test scenes without a full rig).
    void SetCurrentMainCamera(engine::Camera* camera);
    /// The UI camera, for tests whether a screen point lies inside a UI rectangle.
    engine::Camera* UICamera() const { return uiCamera.Get(); }

    /// Root position recorded in Init; the zoom interpolates from it.
    engine::Vector3 GameCameraStartPosition() const { return gameCameraStartPosition; }
    /// Set once a box has been closed; from then on every switch to the game fires "Trig_Reset".
    bool ShouldResetEnvironment() const { return shouldResetEnvironment; }

    /// Store shown: game and environment camera objects off, store camera object on and moved to the
    /// left bound's position; the store camera becomes the camera in use.
    void SetCameraToStore();
    /// Level shown: game and environment camera objects on, store camera object off, the environment
    /// reset once any box was closed before; the game camera becomes the camera in use.
    void SetCameraToGame();
    /// Plays the store camera's opening move (the game manager's start-up calls it once).
    void TriggerStoreCameraOnOpen();
    /// Moves the store camera sideways by `amount` world units, kept between the bounds; only while the
    /// main menu is the UI hub's active view.
    void PanStoreCamera(float amount);
    /// The pan itself, without the screen test: the store camera's x plus `amount`, clamped between the
    /// bounds' x; y and z unchanged. Nothing happens without the store camera or either bound.
    void MoveStoreCamera(float amount);
    /// Recolours the sky box: top and bottom colours of the level's designer.
    void SetLevelSkyBox(const engine::Color& topColour, const engine::Color& bottomColour);
    /// Places the game camera root between its start (0) and the current shoe (1); clamped to 0..1.
    void ZoomGameCamera(float zoomAmount);
    /// The zoom itself: the root at start + clamp01(zoomAmount) x (target - start). Nothing without a root.
    void ZoomGameCameraTowards(float zoomAmount, const engine::Vector3& target);
    /// The shoes were spawned over the opened box.
    void TriggerBoxOpened();
    /// The second shoe went into the box; later switches to the game reset the environment.
    void TriggerBoxClosed();
    /// Painting pose ("Bool_IsBoxing" false on the game and environment animators).
    void SetCameraToPainting();
    /// Same pose when boxing finishes; the level and design are not used.
    void SetCameraToPainting(const Vantorra::Data::LevelData* levelData,
                             const Vantorra::Data::DesignData* designData);
    /// Boxing pose ("Bool_IsBoxing" true on both animators).
    void SetCameraToBoxing();
    /// Lacing starts: the backdrop gradient takes the level designer's sky colours, then the
    /// environment animator plays "Trig_Lacing".
    void OnStartLacing(const Vantorra::Data::LevelData* levelData,
                       const Vantorra::Data::DesignData* designData);
    /// Triggers "Trig_Reset" on the environment animator.
    void ResetEnvironmentCamera();

    /// Subscribes to the stage events and records the zoom's start position.
    void Init() override;
    /// Gives both camera animators the screen's aspect ratio and clears the reset flag.
    void Start() override;
    /// Removes the stage handlers.
    void OnDestroy() override;

private:
    void SetCameraObjectActive(const engine::Ref<engine::Camera>& camera, bool active);

    engine::Ref<engine::Camera> currentMainCamera;
    engine::Vector3 gameCameraStartPosition;
    bool shouldResetEnvironment = false;
    std::vector<engine::Subscription> stageSubscriptions;
};

} // namespace Vantorra::Managers
