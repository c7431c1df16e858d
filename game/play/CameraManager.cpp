/*
 * Decides which of the game, environment and store cameras are active, and steers the game and
 * environment cameras through animator triggers and flags. Init subscribes to the level's stage
 * events, whose handlers switch the animators between painting, boxing and lacing.
 * SetCameraToStore and SetCameraToGame swap whole camera objects and record the current main
 * camera. Store panning and game zoom bypass the animators and move transforms directly. Unset
 * scene references are skipped, so a partly wired scene still runs.
 */
#include "game/play/CameraManager.h"

#include "game/play/LevelManager.h"
#include "game/play/UIGradient.h"
#include "game/state/DesignerData.h"
#include "game/state/LevelData.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

// The main-menu screen is built with the rest of the screens; until its class exists no screen can be
// the main menu, so the store pan stays still (the pan is only meant while the store's menu is up).
#if __has_include("ui/MainMenuScreen.h")
#include "ui/MainMenuScreen.h"
#define VANTORRA_HAS_MAIN_MENU_SCREEN 1
#else
#define VANTORRA_HAS_MAIN_MENU_SCREEN 0
#endif

namespace Vantorra::Managers {
namespace {

void SetTrigger(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void SetBool(const engine::Ref<engine::Animator>& animator, const std::string& name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void SetFloat(const engine::Ref<engine::Animator>& animator, const std::string& name, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(name, value);
}

// False when the UI manager, its screen manager or the menu is missing, which keeps the store
// camera still during start-up.
bool IsMainMenuActive() {
    const UI::UIManager* ui = UI::UIManager::Instance();
    if (ui == nullptr) return false;
#if VANTORRA_HAS_MAIN_MENU_SCREEN
    const Kestrion::UI::ScreenManager* screens = ui->ScreenManager();
    const UI::MainMenuScreen* menu = ui->MainMenuScreen();
    return screens != nullptr && menu != nullptr && screens->IsActiveView(menu);
#else
    return false;
#endif
}

} // namespace

// Must run before any zoom, because it records the position that zooming starts from.
void CameraManager::Init() {
    using Game::LevelManager;
    // Clearing first keeps a second Init from leaving each event handled twice.
    stageSubscriptions.clear();
    stageSubscriptions.emplace_back(LevelManager::OnStartPainting, [this] { SetCameraToPainting(); });
    stageSubscriptions.emplace_back(LevelManager::OnStartBoxing, [this] { SetCameraToBoxing(); });
    stageSubscriptions.emplace_back(
        LevelManager::OnFinishBoxing,
        [this](Data::LevelData* level, Data::DesignData* design) { SetCameraToPainting(level, design); });
    stageSubscriptions.emplace_back(
        LevelManager::OnStartLacing,
        [this](Data::LevelData* level, Data::DesignData* design) { OnStartLacing(level, design); });
    // A later Init takes wherever the root stands at that moment as the new start, including any
    // zoom still applied.
    if (engine::Transform* root = gameCameraRoot.Get()) gameCameraStartPosition = root->position();
}

void CameraManager::Start() {
    // Both sides are cast before dividing: 1080 by 1920 gives 0.5625, where integer division would
    // give 0. The value is sent once, so a later change of screen size does not reach the
    // animators.
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    SetFloat(gameCameraAnimator, Float_Aspect, aspect);
    SetFloat(environmentCameraAnimator, Float_Aspect, aspect);
    shouldResetEnvironment = false;
}

void CameraManager::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is.
    stageSubscriptions.clear();
}

void CameraManager::SetCurrentMainCamera(engine::Camera* camera) {
    currentMainCamera = camera;
}

void CameraManager::SetCameraObjectActive(const engine::Ref<engine::Camera>& camera, bool active) {
    if (engine::Camera* c = camera.Get()) c->gameObject()->SetActive(active);
}

void CameraManager::SetCameraToStore() {
    SetCameraObjectActive(gameCamera, false);
    SetCameraObjectActive(environmentCamera, false);
    SetCameraObjectActive(storeCamera, true);
    if (engine::Camera* store = storeCamera.Get()) {
        // Each visit to the store begins at the left end. The whole position is copied, so the
        // left bound also sets the height and depth that panning then keeps.
        if (engine::Transform* left = leftBound.Get()) store->transform()->SetPosition(left->position());
    }
    currentMainCamera = storeCamera;
}

void CameraManager::SetCameraToGame() {
    SetCameraObjectActive(gameCamera, true);
    SetCameraObjectActive(environmentCamera, true);
    SetCameraObjectActive(storeCamera, false);
    // Comes after the environment camera is switched on, so its animator's object is active when
    // the reset trigger arrives.
    if (shouldResetEnvironment) ResetEnvironmentCamera();
    currentMainCamera = gameCamera;
}

void CameraManager::TriggerStoreCameraOnOpen() {
    SetTrigger(storeCameraAnimator, Bool_FirstTime);
}

// The guarded way to pan; MoveStoreCamera does the same move without asking whether the main menu
// is showing.
void CameraManager::PanStoreCamera(float amount) {
    if (!IsMainMenuActive()) return;
    MoveStoreCamera(amount);
}

void CameraManager::MoveStoreCamera(float amount) {
    engine::Camera* store = storeCamera.Get();
    engine::Transform* left = leftBound.Get();
    engine::Transform* right = rightBound.Get();
    if (store == nullptr || left == nullptr || right == nullptr) return;
    engine::Transform* t = store->transform();
    engine::Vector3 position = t->position();
    // Only x changes. With bounds at 0 and 10, a camera at 9 moved by 3 stops at 10. The left
    // bound must have the smaller x for the clamp to work.
    position.x = engine::Mathf::Clamp(position.x + amount, left->position().x, right->position().x);
    t->SetPosition(position);
}

void CameraManager::SetLevelSkyBox(const engine::Color& topColour, const engine::Color& bottomColour) {
    engine::MeshRenderer* sky = skyBox.Get();
    if (sky == nullptr) return;
    std::shared_ptr<engine::Material> material = sky->material();
    if (!material) return;
    material->SetColor(Top_Colour, topColour);
    material->SetColor(Bottom_Colour, bottomColour);
}

// Zooms toward the current shoe of the level, and does nothing when there is no level manager.
void CameraManager::ZoomGameCamera(float zoomAmount) {
    const Game::LevelManager* level = Game::LevelManager::Instance();
    if (level == nullptr) return;
    ZoomGameCameraTowards(zoomAmount, level->CurrentShoePosition());
}

// The amount is a fraction of the way from the recorded start to the target, not a step from the
// present position. With the start at z = -10, the target at z = 0 and an amount of 0.25 the root
// lands at z = -7.5, however often it is called. An amount of 0 restores the start and 1 or more
// puts the root on the target.
void CameraManager::ZoomGameCameraTowards(float zoomAmount, const engine::Vector3& target) {
    engine::Transform* root = gameCameraRoot.Get();
    if (root == nullptr) return;
    const float t = engine::Mathf::Clamp01(zoomAmount);
    root->SetPosition(gameCameraStartPosition + (target - gameCameraStartPosition) * t);
}

// Both animators get the same trigger, so the environment view stays in step with the game view.
void CameraManager::TriggerBoxOpened() {
    SetTrigger(gameCameraAnimator, Trig_BoxSelected);
    SetTrigger(environmentCameraAnimator, Trig_BoxSelected);
}

void CameraManager::TriggerBoxClosed() {
    SetTrigger(gameCameraAnimator, Trig_BoxClosed);
    SetTrigger(environmentCameraAnimator, Trig_BoxClosed);
    // Remembered for SetCameraToGame, which sends the environment camera its reset trigger on the
    // next switch to the game.
    shouldResetEnvironment = true;
}

void CameraManager::SetCameraToPainting() {
    SetBool(gameCameraAnimator, Bool_IsBoxing, false);
    SetBool(environmentCameraAnimator, Bool_IsBoxing, false);
}

// Fits the signature of the finish-boxing event; neither argument affects the camera.
void CameraManager::SetCameraToPainting(const Data::LevelData* levelData,
                                        const Data::DesignData* designData) {
    (void)levelData;
    (void)designData;
    SetCameraToPainting();
}

void CameraManager::SetCameraToBoxing() {
    SetBool(gameCameraAnimator, Bool_IsBoxing, true);
    SetBool(environmentCameraAnimator, Bool_IsBoxing, true);
}

// The tint needs a level with a designer and a gradient to write to. Without them the old colours
// stay, but the lacing trigger is still sent, so the camera move does not depend on the data.
void CameraManager::OnStartLacing(const Data::LevelData* levelData, const Data::DesignData* designData) {
    (void)designData;
    const Data::DesignerData* designer = levelData != nullptr ? levelData->designer.DesignerData() : nullptr;
    if (Game::UIGradient* gradient = environmentGradientTint.Get();
        gradient != nullptr && designer != nullptr) {
        gradient->color1 = designer->backgroundTopColour;
        gradient->color2 = designer->backgroundBottomColour;
        // Called after both colours are set, so the gradient is rebuilt once with the full pair.
        gradient->Refresh();
    }
    SetTrigger(environmentCameraAnimator, Trig_Lacing);
}

void CameraManager::ResetEnvironmentCamera() {
    SetTrigger(environmentCameraAnimator, Trig_Reset);
}

} // namespace Vantorra::Managers
