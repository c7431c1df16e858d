/*
 * Plays a finished design through to the next level by touch: it continues from the
 * design-complete screen, opens the shoe box, carries both shoes into it and presses the footer of
 * the level-complete screen. RunFrame first settles the last button tap, then tries the two
 * screens, and runs the boxing steps only when neither took the frame. Boxing is a small state
 * machine whose progress, finger position and timer persist between frames in the one shared
 * boxer. Steps are counted from what the game reports afterwards where it can tell, and a step
 * that takes too long starts again.
 */
#include "app/BoxingAutoplay.h"

#include "app/AutoplayTap.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "content/ui/ResultScreensLayout.h"
#include "game/play/BoxingController.h"
#include "game/play/BoxingStateController.h"
#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/state/DesignData.h"
#include "game/state/LevelConstants.h"
#include "game/state/LevelData.h"
#include "ui/DesignCompleteScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

using Vantorra::Content::ResultScreensLayout;
using Vantorra::Game::BoxingController;
using Vantorra::Game::LevelManager;
using Vantorra::Game::Shoe;
using Vantorra::Game::ShoeBox;
using GameState = Vantorra::Game::LevelManager::GameState;

namespace {

// Differs from the ad watcher's finger 7, so the two drivers' touches do not mix.
constexpr int FingerId = 0;
// Game seconds the design-complete screen is looked at first, so its scan plays to the end.
constexpr float DesignCompleteLookSeconds = 2.0f;

// The driver, the report and the finish event all use this one object, so the counts agree.
BoxingAutoplay& Boxer() {
    static BoxingAutoplay boxer;
    return boxer;
}

// The boxing input casts its rays through the camera in use; presses are aimed through the same one.
engine::Camera* BoxingCamera() {
    // Without a manager, or while it has no current camera, the main camera is used. That may be
    // null as well, so callers test the result.
    if (const auto* rig = Vantorra::Managers::CameraManager::Instance())
        if (engine::Camera* camera = rig->CurrentMainCamera()) return camera;
    return engine::Camera::main();
}

engine::Collider* ColliderUnder(const engine::Vector2& point) {
    engine::Camera* camera = BoxingCamera();
    if (camera == nullptr) return nullptr;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
    if (!engine::Physics::Raycast(ray, hit)) return nullptr;
    return hit.collider;
}

// Nothing when the point cannot be touched: no camera, behind the camera, or outside the screen.
std::optional<engine::Vector2> OnScreen(const engine::Vector3& world) {
    engine::Camera* camera = BoxingCamera();
    if (camera == nullptr) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera can still project to coordinates inside the screen, so depth is
    // tested first.
    if (screen.z <= 0.0f) return std::nullopt;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Keeps one pixel off the edges: on a screen 540 wide, x may run from 1 to 539.
    if (screen.x < 1.0f || screen.y < 1.0f || screen.x > width - 1.0f || screen.y > height - 1.0f)
        return std::nullopt;
    return engine::Vector2(screen.x, screen.y);
}

// The first point, among the centres of the object's colliders and its own position, where a press
// lands on what `accepts` takes: the same ray the boxing input casts decides.
template <typename Accepts>
std::optional<engine::Vector2> PressPoint(engine::GameObject& object, Accepts accepts) {
    std::vector<engine::Vector3> candidates;
    for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(false))
        if (collider != nullptr && collider->enabled() && !collider->isTrigger())
            candidates.push_back(collider->bounds().center);
    // Goes last, as an object's origin may lie where none of its colliders is.
    candidates.push_back(object.transform()->position());
    for (const engine::Vector3& world : candidates) {
        const std::optional<engine::Vector2> point = OnScreen(world);
        if (!point) continue;
        engine::Collider* hit = ColliderUnder(*point);
        // The ray may meet something else in front, so the object really hit is judged, not the
        // one aimed at.
        if (hit != nullptr && accepts(*hit->gameObject())) return point;
    }
    return std::nullopt;
}

// Where a carried shoe is let go: over its own half of the box, where the display pair stands at the
// end (the right shoe in front, the left one behind it), as a player lays a pair in a box; the middle
// of the box when it has no such spot.
engine::Vector3 DropPoint(ShoeBox& box, BoxingController& boxing, const Shoe* shoe) {
    // A shoe other than the right one is treated as the left.
    engine::Transform* spot =
        shoe == boxing.RightShoe() ? box.rightShoeContainer.Get() : box.leftShoeContainer.Get();
    if (spot != nullptr) return spot->position();
    return box.transform()->position();
}

// A button a player could press now, or null.
engine::Button* TappableButton(engine::Component* screen, const char* path) {
    // Find takes a null root and Pressable a null button, so a missing screen needs no test of its
    // own.
    engine::Button* button = AutoplayTap::Find(screen != nullptr ? screen->transform() : nullptr, path);
    return AutoplayTap::Pressable(button) ? button : nullptr;
}

} // namespace

void BoxingAutoplay::Install() {
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Boxer().RunFrame(engine); });
    ReportHooks::Register("boxing", [] { return BoxingReport(); });
    // Installed once per process; the level's event lives as long.
    LevelManager::OnFinishBoxing.Add([](auto*, auto*) { ++Boxer().finished; });
}

// `finished` comes from the level's own event, while the other counts come from this driver's
// steps. `shoesDropped` counts shoes let go, whether or not the box took them.
nlohmann::ordered_json BoxingAutoplay::BoxingReport() {
    const BoxingAutoplay& boxer = Boxer();
    return {{"boxingStarted", boxer.boxingStarted}, {"boxesOpened", boxer.boxesOpened},
            {"shoesDropped", boxer.shoesDropped},   {"levelsContinued", boxer.levelsContinued},
            {"finished", boxer.finished},           {"continued", boxer.continued}};
}

// The position is remembered because the lift needs it and a carry moves on from it.
void BoxingAutoplay::Down(engine::InputSystem& input, float x, float y) {
    fingerX = x;
    fingerY = y;
    input.InjectTouchDown(FingerId, x, y);
    fingerDown = true;
}

void BoxingAutoplay::Lift(engine::InputSystem& input) {
    // Without a finger down no touch is sent, so Lift and Reset may be called at any time.
    if (fingerDown) input.InjectTouchUp(FingerId, fingerX, fingerY);
    fingerDown = false;
}

// Ends the current step but keeps `stageBox`, `dropped` and `settle`, so a retry goes on within
// the same stage and leaves out shoes already let go.
void BoxingAutoplay::Reset(engine::InputSystem& input) {
    Lift(input);
    phase = Phase::Idle;
    frames = 0;
    attemptTime = 0.0f;
    target = nullptr;
}

// Needs two calls in separate frames. The first puts the finger down and returns false; the second
// lifts it where it went down, ignoring `point`, and returns true.
bool BoxingAutoplay::Tap(engine::InputSystem& input, const engine::Vector2& point) {
    if (tapFrame == 0) {
        Down(input, point.x, point.y);
        tapFrame = 1;
        return false;
    }
    Lift(input);
    tapFrame = 0;
    return true;
}

// True means the screen has this frame, even when no touch was sent, so RunFrame goes no further.
bool BoxingAutoplay::RunDesignComplete(engine::InputSystem& input) {
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Vantorra::UI::DesignCompleteScreen* screen = ui != nullptr ? ui->DesignCompleteScreen() : nullptr;
    if (screen == nullptr || !screen->gameObject()->activeInHierarchy() || screen->HasActed() ||
        !screen->IsActiveView() || !screen->HasFinishedOpening())
        return false;
    // RunFrame returns before its own reset of this timer while the screen is up, so the time adds
    // up from frame to frame.
    attemptTime += engine::Time::deltaTime();
    if (attemptTime < DesignCompleteLookSeconds) return true;
    engine::Button* button = TappableButton(screen, ResultScreensLayout::ContinueButtonName);
    const std::optional<engine::Vector2> centre = button != nullptr ? AutoplayTap::Centre(*button) : std::nullopt;
    if (!centre) return true;
    if (Tap(input, *centre)) {
        // If the tap turns out to have missed, the full look is waited out again before the next
        // one.
        attemptTime = 0.0f;
        // Sending the tap does not prove it worked; CheckPendingTap counts it once the screen has
        // acted.
        pendingTap = PendingTap::DesignComplete;
        pendingFrames = 0;
    }
    return true;
}

// Returns true while the footer button cannot be pressed yet, so the driver waits on this screen.
// Once the screen is ending it returns false and the frame goes on.
bool BoxingAutoplay::RunLevelComplete(engine::InputSystem& input) {
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Vantorra::UI::LevelCompleteScreen* screen = ui != nullptr ? ui->LevelCompleteScreen() : nullptr;
    if (screen == nullptr || !screen->gameObject()->activeInHierarchy() || !screen->IsActiveView() ||
        !screen->TallyFinished() || screen->IsEnding())
        return false;
    // A VIP level is sold through its own footer button. Missing level data counts as not VIP.
    const bool vip = screen->ScreenData().LevelData != nullptr &&
                     screen->ScreenData().LevelData->LevelType() == Vantorra::Data::LevelType::VIP;
    engine::Button* button = TappableButton(screen, vip ? ResultScreensLayout::FooterSellPath
                                                        : ResultScreensLayout::FooterContinuePath);
    const std::optional<engine::Vector2> centre = button != nullptr ? AutoplayTap::Centre(*button) : std::nullopt;
    if (!centre) return true;
    if (Tap(input, *centre)) {
        pendingTap = PendingTap::LevelComplete;
        pendingFrames = 0;
    }
    return true;
}

// True while the result of the last tap is still open, which holds back further touches. False
// once it is settled either way, and the same frame then goes on, so a missed tap can be tried
// again.
bool BoxingAutoplay::CheckPendingTap() {
    if (pendingTap == PendingTap::None) return false;
    // The event system hears the lift later in the frame it was injected, so the press is judged on
    // the frames after.
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    bool acted = false;
    std::string what;
    if (pendingTap == PendingTap::DesignComplete) {
        Vantorra::UI::DesignCompleteScreen* screen = ui != nullptr ? ui->DesignCompleteScreen() : nullptr;
        acted = screen != nullptr && screen->HasActed();
        what = "the design-complete screen's continue button";
        if (acted) {
            ++boxingStarted;
            engine::Log::Info("Autoplay :: boxing the design after " + std::to_string(engine::Time::time()) +
                              " s");
        }
    } else {
        Vantorra::UI::LevelCompleteScreen* screen = ui != nullptr ? ui->LevelCompleteScreen() : nullptr;
        // The footer press counts as heard once the screen has begun to end.
        acted = screen != nullptr && screen->IsEnding();
        what = "the level-complete screen's footer button";
        if (acted) {
            ++levelsContinued;
            const Vantorra::UI::LevelCompleteScreenData& data = screen->ScreenData();
            // Recorded while the screen still has the level's data; missing level or design data
            // gives an empty id.
            continued.push_back(
                {{"levelId", data.LevelData != nullptr ? data.LevelData->Id() : std::string()},
                 {"designId", data.DesignData != nullptr ? data.DesignData->Id() : std::string()},
                 {"rating", data.Rating},
                 {"price", screen->PriceTagValue()}});
            engine::Log::Info("Autoplay :: level complete at " +
                              Vantorra::UI::LevelCompleteScreen::FormatPrice(screen->PriceTagValue()) +
                              " after " + std::to_string(engine::Time::time()) + " s");
        }
    }
    // From 0, three checks without an answer bring `pendingFrames` to 1, 2 and 3 and keep waiting;
    // the fourth makes it 4 and gives up with a warning.
    if (acted || ++pendingFrames > 3) {
        if (!acted) engine::Log::Warning("Autoplay :: the tap missed " + what);
        pendingTap = PendingTap::None;
        return false;
    }
    return true;
}

// Called from Idle in each frame where the object has no point to press. Idle is exempt from the
// time-out in RunBoxing, so the timer keeps growing until the limit is reached here.
void BoxingAutoplay::NoPressPoint(const char* what, engine::GameObject& object) {
    // Said once per attempt's time, so a stalled stage is named in the log without flooding it.
    if (attemptTime < SecondsPerAttempt) return;
    attemptTime = 0.0f;
    const engine::Vector3 world = object.transform()->position();
    std::string where = "off screen";
    if (engine::Camera* camera = BoxingCamera()) {
        // Projected without the limits of OnScreen, so the log shows coordinates outside the
        // screen or a negative depth when that is the cause.
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        where = "at screen (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ", depth " +
                std::to_string(screen.z) + ")";
        // Casts the same ray as a press would, to name what is in the way.
        engine::Collider* hit = ColliderUnder(engine::Vector2(screen.x, screen.y));
        where += hit != nullptr ? ", where a press hits '" + hit->gameObject()->GetName() + "'"
                                : ", where a press hits nothing";
    } else {
        where = "with no main camera";
    }
    engine::Log::Warning(std::string("Autoplay :: no press lands on ") + what + " " + where);
}

// Offers the right shoe before the left. Null means neither can be picked up now, and the caller
// tries again next frame.
Shoe* BoxingAutoplay::NextShoe(BoxingController& boxing) const {
    for (Shoe* shoe : {boxing.RightShoe(), boxing.LeftShoe()}) {
        if (shoe == nullptr || !shoe->CanControl() || !shoe->gameObject()->activeInHierarchy()) continue;
        // A shoe let go once in this stage is not picked up again.
        if (std::find(dropped.begin(), dropped.end(), shoe) != dropped.end()) continue;
        return shoe;
    }
    return nullptr;
}

// The path is Idle, Hold, then back to Idle for the box, or on through Carry and Release to Idle
// for a shoe. One step runs per frame, and a return without a change of phase means waiting.
void BoxingAutoplay::RunBoxing(engine::InputSystem& input, LevelManager& level) {
    BoxingController* boxing = level.boxingController.Get();
    ShoeBox* box = boxing != nullptr ? boxing->ShoeBox() : nullptr;
    Vantorra::Game::BoxingStateController* controls = level.boxingStateController.Get();
    if (box == nullptr || controls == nullptr) return;
    // A stage is new when the box is another object, or when the same box is closed again after
    // shoes were dropped. Without the test on `dropped`, a box still waiting to be opened would
    // reset `settle` in each frame and the wait below would never end.
    if (box != stageBox || (box->IsClosed() && !dropped.empty())) {
        // A new boxing stage: nothing of the last one counts.
        stageBox = box;
        dropped.clear();
        settle = 0;
    }
    // Lets the new stage stand for SettleFrames frames before the first press.
    if (settle < SettleFrames) {
        ++settle;
        return;
    }
    attemptTime += engine::Time::deltaTime();
    // Idle is left out because it may rightly wait a long time, and NoPressPoint uses the timer
    // there. In the other phases Reset lifts the finger, and Idle chooses the step anew.
    if (phase != Phase::Idle && attemptTime > SecondsPerAttempt) {
        engine::Log::Warning("Autoplay :: boxing step timed out; starting it again");
        Reset(input);
        return;
    }

    switch (phase) {
    case Phase::Idle: {
        frames = 0;
        // A closed box comes first: its shoes are not tried until it is open.
        if (box->IsClosed()) {
            const std::optional<engine::Vector2> point =
                PressPoint(*box->gameObject(), [box](engine::GameObject& hit) {
                    // Any part of this box will do, as the hit object's parents are searched.
                    return hit.GetComponentInParent<ShoeBox>() == box;
                });
            if (!point) {
                NoPressPoint("the closed box", *box->gameObject());
                return;
            }
            // Hold tells a box press from a shoe press by this target.
            target = box;
            attemptTime = 0.0f;
            Down(input, point->x, point->y);
            phase = Phase::Hold;
            return;
        }
        // Waits until the box reports its lid movement, and stops once both shoes are boxed.
        if (!box->HasLidMovement() || boxing->ShoesBoxed() >= 2) return;
        Shoe* shoe = NextShoe(*boxing);
        if (shoe == nullptr) return;
        const std::optional<engine::Vector2> point =
            PressPoint(*shoe->gameObject(), [shoe](engine::GameObject& hit) {
                // The messenger may sit on the hit object or below it. It must name this very
                // shoe, so a press that would land on the other one is refused.
                auto* messenger = hit.GetComponent<Vantorra::Game::ShoeColliderMessenger>();
                if (messenger == nullptr)
                    messenger = hit.GetComponentInChildren<Vantorra::Game::ShoeColliderMessenger>();
                return messenger != nullptr && messenger->Shoe() == shoe;
            });
        if (!point) {
            NoPressPoint("a boxing shoe", *shoe->gameObject());
            return;
        }
        target = shoe;
        // The limit counts from the press and covers Hold, Carry and Release together, as none of
        // them restarts the timer.
        attemptTime = 0.0f;
        Down(input, point->x, point->y);
        phase = Phase::Hold;
        return;
    }

    case Phase::Hold:
        // A still finger, so the press is taken as a long press.
        if (++frames < HoldFrames) return;
        // The box needs no carrying, so the finger goes up here. If the box is still closed
        // nothing is counted, and Idle presses it again.
        if (target == box) {
            Lift(input);
            if (!box->IsClosed()) {
                ++boxesOpened;
                engine::Log::Info("Autoplay :: box opened after " + std::to_string(engine::Time::time()) +
                                  " s");
            }
            phase = Phase::Idle;
            return;
        }
        if (controls->CurrentControlledShoe() != target) return; // waits for the pick-up (or the time-out)
        // The finger stays down from here on, since the pan that moves the shoe goes on from this
        // press.
        phase = Phase::Carry;
        frames = 0;
        return;

    case Phase::Carry: {
        Shoe* shoe = controls->CurrentControlledShoe();
        // The game has dropped the shoe or holds another one. Reset lifts the finger, and as the
        // shoe is not in `dropped`, Idle can pick it up again.
        if (shoe == nullptr || shoe != target) {
            Reset(input);
            return;
        }
        const engine::Vector3 goal = DropPoint(*box, *boxing, shoe);
        const engine::Vector3 at = shoe->transform()->position();
        // Distance is measured on the floor plane, x and z; height plays no part in it.
        const float dx = goal.x - at.x;
        const float dz = goal.z - at.z;
        if (std::sqrt(dx * dx + dz * dz) < DropTolerance) {
            phase = Phase::Release;
            // Starting from 0, Release returns once at 1 and lifts at 2, so the finger rests for
            // one frame.
            frames = 0;
            return;
        }
        // The pan moves the shoe by the finger's travel times the boxing sensitivity (screen x to
        // world x, screen y to world z).
        const float sensitivity = controls->LevelConstants().shoeBoxingSensitivity;
        // Written this way round so that NaN is refused along with zero and negative values, none
        // of which could give a usable finger travel. The phase then waits for the time-out.
        if (!(sensitivity > 0.0f)) return;
        float px = dx / sensitivity;
        float py = dz / sensitivity;
        const float length = std::sqrt(px * px + py * py);
        // Long moves are cut to PixelsPerFrame with their direction kept: with a limit of 25, a
        // travel of (30, 40) has length 50 and becomes (15, 20).
        if (length > PixelsPerFrame) {
            px *= PixelsPerFrame / length;
            py *= PixelsPerFrame / length;
        }
        // Kept one pixel inside the screen. The travel is worked out again each frame from where
        // the shoe really is, so a cut or clamped move is made up for later.
        fingerX = std::clamp(fingerX + px, 1.0f, static_cast<float>(engine::Screen::width() - 1));
        fingerY = std::clamp(fingerY + py, 1.0f, static_cast<float>(engine::Screen::height() - 1));
        input.InjectTouchMove(FingerId, fingerX, fingerY);
        return;
    }

    case Phase::Release:
        // Still for a moment over the box, then let go.
        if (++frames < 2) return;
        Lift(input);
        // Noted at the let-go, so NextShoe turns to the other shoe without waiting for this one to
        // settle.
        dropped.push_back(target);
        ++shoesDropped;
        engine::Log::Info("Autoplay :: shoe " + std::to_string(dropped.size()) +
                          " let go over the box after " + std::to_string(engine::Time::time()) + " s");
        phase = Phase::Idle;
        target = nullptr;
        return;
    }
}

void BoxingAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr) return;
    // Comes first, so no new touch goes out while the last tap is still being judged.
    if (CheckPendingTap()) return;
    if (RunDesignComplete(*input)) return;
    if (RunLevelComplete(*input)) return;
    if (tapFrame != 0) {
        // The screen went away between the press and the lift.
        Lift(*input);
        // Left at 1, it would make the next screen's first Tap call act as a lift, and that tap
        // would be lost.
        tapFrame = 0;
    }
    LevelManager* level = LevelManager::Instance();
    const bool boxing = level != nullptr && level->IsActiveState(GameState::Boxing);
    if (!boxing) {
        if (phase != Phase::Idle || fingerDown) Reset(*input);
        // Forgetting the box makes the next boxing stage count as new even if the same box object
        // is used again.
        stageBox = nullptr;
        attemptTime = 0.0f;
        return;
    }
    RunBoxing(*input, *level);
}

} // namespace app
