/*
 * Plays a design through injected touches with one phase machine, advanced once per frame by
 * RunFrame. PlanSections probes the shoe with rays and lists, per visible section, the points the
 * brush tip will visit. The phases then pick a brush size, go through colour, aim, hold, paint and
 * lift for each section, and submit. Phases hand over through shared counters: waitFrames must be
 * 0 when a tap begins, and phaseTime must be 0 when aiming begins. The finger position is shared
 * too, since each steering step moves on from the last one. The report methods read the level
 * directly, while the list of painted designs is refreshed every frame.
 */
#include "app/PaintingAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/play/PaintManager.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeSection.h"
#include "game/state/ColorSetup.h"
#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/UserData.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace app {

using Vantorra::Game::LevelManager;
using Vantorra::Game::ShoeSection;
using GameState = Vantorra::Game::LevelManager::GameState;

namespace {

// Taps and brush strokes share this finger, so a tap has to be over before a stroke presses down.
constexpr int FingerId = 0;
// Spacing of the points the tip visits (world units; the brush paints a sphere several times wider).
constexpr float PathSpacing = 0.01f;
// How close the tip must come to a point to count it as reached.
constexpr float Tolerance = 0.003f;
// Fastest tip movement while aiming and while painting, world units per frame. Aiming crosses other
// sections faster than a selection hold takes.
constexpr float AimStep = 0.05f;
// Twice PathSpacing, so the tip can be asked to cover the gap to a neighbouring point in one
// frame.
constexpr float PaintStep = 0.02f;
// Seconds the tip may rest over a section before selection counts as failed. Aiming gets twice
// this, 3 seconds.
constexpr float HoldTimeout = 1.5f;
// Used both for the still frames after a press and for the pause between lifting and the next
// section.
constexpr int SettleFrames = 3;
// How long the painter waits for the done button to turn on (seconds).
constexpr float SubmitTimeout = 2.0f;

// The painter owns one instance for the run.
PaintingAutoplay& Painter() {
    // Built on the first call. The driver and the "paintedDesigns" hook use the same object, so
    // the report sees what RunFrame collected.
    static PaintingAutoplay painter;
    return painter;
}

// Falls back to the engine's main camera when there is no camera manager or it has no current
// camera.
engine::Camera* PaintingCamera() {
    if (auto* cameras = Vantorra::Managers::CameraManager::Instance())
        if (engine::Camera* camera = cameras->CurrentMainCamera()) return camera;
    return engine::Camera::main();
}

// Null without a paint manager; SteerBrushTowards then reports the point as not reached.
Vantorra::Game::SelfCenteredBrush* Brush(LevelManager& level) {
    Vantorra::Game::PaintManager* palette = level.GetPaintManager();
    return palette != nullptr ? palette->Brush() : nullptr;
}

// Returns the button only while it is active and enabled. Whether it accepts a press is a separate
// question, which the Submit phase asks through IsInteractable.
engine::Button* SubmitButton() {
    if (auto* ui = Vantorra::UI::UIManager::Instance())
        if (Vantorra::UI::InGameScreen* screen = ui->InGameScreen())
            if (engine::Button* button = screen->submitButton.Get(); button != nullptr && button->isActiveAndEnabled())
                return button;
    return nullptr;
}

// Casts from z = 0 along +z, the line the tip looks down, so a section hidden behind another at
// this point is not returned. Null on a miss or when the collider's object carries no ShoeSection.
ShoeSection* SectionUnder(float x, float y) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Vector3(x, y, 0), engine::Vector3(0, 0, 1), hit) || hit.collider == nullptr)
        return nullptr;
    return hit.collider->gameObject()->GetComponent<ShoeSection>();
}

} // namespace

void PaintingAutoplay::Install() {
    // The hooks below are functions too, so their values are read when the report is filled, not
    // at installation.
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Painter().RunFrame(engine); });
    ReportHooks::Register("design", [] { return DesignReport(); });
    ReportHooks::Register("paintedDesigns", [] { return nlohmann::ordered_json(Painter().painted); });
    ReportHooks::Register("paintingControls", [] { return PaintingControlsReport(); });
}

void PaintingAutoplay::FollowPaintedDesign() {
    // The entry of the design in hand follows it until the next one starts: its rating once it is
    // painted, its texture names once the level complete has committed them.
    LevelManager* level = LevelManager::Instance();
    // Before the first design is planned there is no entry to refresh, and back() on an empty
    // vector would be undefined.
    if (painted.empty() || level == nullptr || level->CurrentLevelData() == nullptr) return;
    const Vantorra::Data::DesignData* design = level->CurrentDesignData();
    nlohmann::ordered_json& last = painted.back();
    // Both ids must match. Once the level has moved to another design, the entry keeps its last
    // values instead of taking those of the new design.
    if (last["levelId"] != level->CurrentLevelData()->Id() || design == nullptr || last["designId"] != design->Id())
        return;
    last = DesignReport();
}

nlohmann::ordered_json PaintingAutoplay::PaintingControlsReport() {
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Vantorra::UI::InGameScreen* screen = ui != nullptr ? ui->InGameScreen() : nullptr;
    if (screen == nullptr || !screen->gameObject()->activeInHierarchy()) return nullptr;
    // Dividing by the HUD's own scale cancels the canvas scaling. With a root scale of 0.5, a part
    // at 0.25 has relative size 0.5 and can count as shown, while one at 0.01 gives 0.02 and does
    // not.
    const float rootScale = screen->transform()->lossyScale().x;
    // Shown = drawn at a visible size and opacity relative to the HUD itself.
    auto shown = [&](engine::Component* part) {
        // The scale test also keeps the division below from dividing by zero.
        if (part == nullptr || !part->gameObject()->activeInHierarchy() || rootScale <= 0.0f) return false;
        const engine::Vector3 scale = part->transform()->lossyScale();
        // The smaller axis decides, so a part squashed flat in one direction counts as hidden; the
        // absolute values let a mirrored part count as visible.
        const float relative = std::min(std::abs(scale.x), std::abs(scale.y)) / rootScale;
        return relative > 0.05f && engine::CanvasGroup::EffectiveAlpha(part->transform()) > 0.05f;
    };
    Vantorra::UI::BrushTray* brushes = screen->brushTray.Get();
    nlohmann::ordered_json report;
    report["done"] = shown(screen->submitButton.Get());
    report["undo"] = shown(screen->discardButton.Get());
    report["reference"] = shown(screen->referenceImage.Get());
    // The tray's rect is measured rather than the tray itself, and the null check has to come
    // before it is reached.
    report["brushes"] = brushes != nullptr && shown(brushes->rect.Get());
    return report;
}

nlohmann::ordered_json PaintingAutoplay::DesignReport() {
    LevelManager* level = LevelManager::Instance();
    if (level == nullptr || level->CurrentLevelData() == nullptr) return nullptr;
    nlohmann::ordered_json report;
    report["levelId"] = level->CurrentLevelData()->Id();
    Vantorra::Data::DesignData* design = level->CurrentDesignData();
    // Without a design the id is empty and the type below reads "Guided".
    report["designId"] = design != nullptr ? design->Id() : std::string();
    report["designType"] =
        design != nullptr && design->designType == Vantorra::Data::DesignType::FreeStyle ? "FreeStyle" : "Guided";
    const float accuracy = level->CurrentShoeAccuracy();
    // JSON has no NaN or infinity, so an accuracy that is not finite is stored as null.
    report["accuracy"] = std::isfinite(accuracy) ? nlohmann::ordered_json(accuracy) : nlohmann::ordered_json(nullptr);
    report["stars"] = level->CurrentShoeRating();
    report["percentagePainted"] = level->CurrentShoePercentagePainted();
    const Vantorra::Game::SavedShoeTexturePaths& textures = level->CurrentShoeDesignTextures();
    report["textures"] = {textures.AlbedoFilePath, textures.MetallicFilePath, textures.NormalFilePath};
    return report;
}

void PaintingAutoplay::PlanSections(LevelManager& level) {
    targets.clear();
    Vantorra::Game::Shoe* shoe = level.CurrentShoe();
    // Stored before the early return below, so RunFrame can notice a change of shoe even when
    // nothing was planned.
    plannedShoe = shoe;
    const Vantorra::Data::DesignData* design = level.CurrentDesignData();
    freeStyle = design != nullptr && design->designType == Vantorra::Data::DesignType::FreeStyle;
    // Gives 0 to 96, the same for the same design and level within a run, so replanning a design
    // leads to the same free-style colours.
    designSeed = design != nullptr ? std::hash<std::string>{}(design->Id() + level.CurrentLevelData()->Id()) % 97 : 0;
    // Without complete bounds the target list stays empty, and RunFrame goes straight to Submit.
    if (shoe == nullptr || !level.brushBounds.has_value() || !level.brushBounds->IsComplete()) return;
    const Vantorra::Game::XYBounds& bounds = *level.brushBounds;

    // Maps each section to its slot in targets, so a ray hit finds its point list without a search
    // through the vector.
    std::map<ShoeSection*, std::size_t> index;
    for (const auto& section : shoe->sections) {
        if (!section) continue;
        index[section.Get()] = targets.size();
        targets.push_back({section.Get(), {}});
    }
    // Rows bottom to top, alternating direction, so the tip sweeps each section without jumps.
    int row = 0;
    // With bounds from 0 to 1 on both axes this casts about 101 by 101 rays, so halving
    // PathSpacing makes planning about four times as costly.
    for (float y = bounds.Bottom(); y <= bounds.Top(); y += PathSpacing, ++row) {
        std::vector<float> xs;
        for (float x = bounds.Left(); x <= bounds.Right(); x += PathSpacing) xs.push_back(x);
        // Odd rows run right to left, so each starts near the end of the row below it.
        if (row % 2 == 1) std::reverse(xs.begin(), xs.end());
        for (float x : xs) {
            // A miss yields null, which is not in the index because empty slots were skipped, so
            // the point is dropped.
            auto it = index.find(SectionUnder(x, y));
            if (it != index.end()) targets[it->second].points.emplace_back(x, y);
        }
    }
    // Sections that no ray hit cannot be reached by the brush. They are removed only now because
    // erasing earlier would shift the slots stored in the index.
    std::erase_if(targets, [](const Target& target) { return target.points.empty(); });
    engine::Log::Info("Autoplay :: painting " + std::to_string(targets.size()) + " sections of " +
                      shoe->gameObject()->GetName());
}

// Moves the finger by one frame's worth of travel and returns true only when the tip is already
// within Tolerance, in which case no touch is injected. A missing brush or camera returns false,
// so the calling phase keeps trying until its time limit.
bool PaintingAutoplay::SteerBrushTowards(engine::InputSystem& input, float x, float y, float maxStep) {
    LevelManager* level = LevelManager::Instance();
    Vantorra::Game::SelfCenteredBrush* brush = level != nullptr ? Brush(*level) : nullptr;
    engine::Camera* camera = PaintingCamera();
    if (brush == nullptr || camera == nullptr) return false;
    const engine::Vector3 tip = brush->transform()->position();
    float dx = x - tip.x;
    float dy = y - tip.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < Tolerance) return true;
    // Shortens the step without changing its direction: at distance 0.2 with a maximum of 0.05,
    // both parts are multiplied by 0.25.
    if (distance > maxStep) {
        dx *= maxStep / distance;
        dy *= maxStep / distance;
    }
    // The brush moves by the finger's travel at its reference depth times its drag factor.
    const float depth = brush->fingerDepth;
    // Projecting the finger's pixel and its neighbours to the right and above gives the world
    // distance of one pixel on each axis at the brush's depth.
    const engine::Vector3 origin = camera->ScreenToWorldPoint(engine::Vector3(fingerX, fingerY, depth));
    const engine::Vector3 stepX = camera->ScreenToWorldPoint(engine::Vector3(fingerX + 1, fingerY, depth));
    const engine::Vector3 stepY = camera->ScreenToWorldPoint(engine::Vector3(fingerX, fingerY + 1, depth));
    // A multiplier of zero or less is replaced by 1, so the pixel sizes below keep their sign and
    // do not vanish.
    const float gain = brush->DeltaMultiplier() > 0.0f ? brush->DeltaMultiplier() : 1.0f;
    const float perPixelX = (stepX.x - origin.x) * gain;
    const float perPixelY = (stepY.y - origin.y) * gain;
    // A pixel that covers almost no world distance would make the divisions below blow up.
    if (std::fabs(perPixelX) < 1e-7f || std::fabs(perPixelY) < 1e-7f) return false;
    // If a pixel is worth 0.002 units and the gain is 2, the brush moves 0.004 per pixel, so a dx
    // of 0.02 moves the finger 5 pixels. The clamp keeps the touch inside the screen.
    fingerX = std::clamp(fingerX + dx / perPixelX, 1.0f, static_cast<float>(engine::Screen::width() - 1));
    fingerY = std::clamp(fingerY + dy / perPixelY, 1.0f, static_cast<float>(engine::Screen::height() - 1));
    input.InjectTouchMove(FingerId, fingerX, fingerY);
    return false;
}

// Puts the finger down and records where, as the start of the relative drag. It need not be over
// the section, since SteerBrushTowards brings the brush there afterwards.
void PaintingAutoplay::Press(engine::InputSystem& input) {
    // Like a player, press where no button or panel of the screen is, nearest the middle first; a
    // press on a button would select it and the brush stays put while anything is selected.
    static constexpr std::pair<float, float> candidates[] = {{0.5f, 0.5f}, {0.5f, 0.6f}, {0.5f, 0.4f}, {0.5f, 0.7f},
                                                             {0.3f, 0.55f}, {0.7f, 0.55f}, {0.5f, 0.3f}, {0.5f, 0.8f}};
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The middle of the screen stays the choice when there is no event system or all candidates
    // are covered.
    fingerX = width * 0.5f;
    fingerY = height * 0.5f;
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        for (const auto& [u, v] : candidates) {
            if (!events->IsScreenPointOverGameObject(engine::Vector2(width * u, height * v))) {
                fingerX = width * u;
                fingerY = height * v;
                break;
            }
        }
    }
    input.InjectTouchDown(FingerId, fingerX, fingerY);
    fingerDown = true;
}

void PaintingAutoplay::Lift(engine::InputSystem& input) {
    // Later calls do nothing until the next Press, so the Lift phase can call this every frame and
    // still send one touch up.
    if (fingerDown) input.InjectTouchUp(FingerId, fingerX, fingerY);
    fingerDown = false;
}

// Fraction of the current section's texels that count as painted: 980 of 1000 gives 0.98, which
// passes NearlyFull. Without a target it returns 1, which reads as finished, and a total of zero
// gives 0.
float PaintingAutoplay::SectionProgress() const {
    if (current >= targets.size() || targets[current].section == nullptr) return 1.0f;
    const ShoeSection* section = targets[current].section;
    const int total = section->Total();
    // In a free-style design paint of whatever colour counts; in a guided one only paint of the
    // right colour does.
    const float painted = freeStyle ? section->GetPaintedAmount() : section->GetCorrectPaintedAmount();
    return total > 0 ? painted / static_cast<float>(total) : 0.0f;
}

// Called every frame until it returns true. The swatch is looked up again on each call, and Tap
// keeps the progress in waitFrames.
bool PaintingAutoplay::TapColour(engine::InputSystem& input) {
    // Frame 0 presses the swatch, frame 1 lifts over it (a click), frame 2 lets the pick settle.
    const Vantorra::Data::ColorSetup* wanted =
        current < targets.size() ? targets[current].section->color.ColorData() : nullptr;
    Vantorra::UI::ColorTray* tray = nullptr;
    if (auto* ui = Vantorra::UI::UIManager::Instance())
        if (Vantorra::UI::InGameScreen* screen = ui->InGameScreen()) tray = screen->colorTray.Get();
    if (freeStyle && tray != nullptr) {
        // A free-style design has no targets: the player makes it their own, a colour per section
        // spread over the open swatches.
        std::vector<Vantorra::UI::ColorTrayButton*> open;
        for (const auto& button : tray->Items())
            if (button && button->Value() != nullptr && !button->Value()->isLocked && button->isActiveAndEnabled())
                open.push_back(button.Get());
        // Steps five swatches per section from an offset set by the design. With 8 open swatches
        // and a seed of 3, sections 0, 1 and 2 get swatches 3, 0 and 5.
        if (!open.empty()) wanted = open[(current * 5 + designSeed) % open.size()]->Value();
    }
    // Nothing to pick, so the painter goes on with the colour already in hand.
    if (wanted == nullptr) return true;
    Vantorra::UI::ColorTrayButton* swatch = nullptr;
    if (tray != nullptr)
        for (const auto& button : tray->Items())
            if (button && button->Value() != nullptr && button->Value()->Id() == wanted->Id() &&
                button->isActiveAndEnabled())
                swatch = button.Get();
    if (swatch == nullptr) {
        engine::Log::Warning("Autoplay :: no colour swatch for " + wanted->Id() + " on screen; picking it directly");
        // RunFrame reaches this phase only while a level is painting, so the level manager exists
        // here.
        if (Vantorra::Game::PaintManager* palette = LevelManager::Instance()->GetPaintManager())
            palette->ColorChanged(*wanted);
        return true;
    }
    const engine::Rect area = engine::RectTransformUtility::GetScreenRect(
        *swatch->gameObject()->GetComponent<engine::RectTransform>(), nullptr);
    return Tap(input, area.center().x, area.center().y);
}

bool PaintingAutoplay::TapLargestSize(engine::InputSystem& input) {
    // The widest brush covers the sections in the fewest strokes.
    Vantorra::UI::BrushSizeButton* largest = nullptr;
    if (auto* ui = Vantorra::UI::UIManager::Instance())
        if (Vantorra::UI::InGameScreen* screen = ui->InGameScreen())
            if (Vantorra::UI::BrushTray* tray = screen->brushTray.Get())
                for (const auto& button : tray->brushSizeButtons)
                    if (button && button->isActiveAndEnabled() &&
                        button->BrushSizeType() == Vantorra::Data::BrushSizeType::Large)
                        largest = button.Get();
    // With no large size on screen the current brush size is kept and the phase moves on.
    if (largest == nullptr) return true;
    const engine::Rect area = engine::RectTransformUtility::GetScreenRect(
        *largest->gameObject()->GetComponent<engine::RectTransform>(), nullptr);
    return Tap(input, area.center().x, area.center().y);
}

// The state is the shared waitFrames, which has to be 0 on the first call. Calls one and two
// inject the touch, and the third returns true.
bool PaintingAutoplay::Tap(engine::InputSystem& input, float x, float y) {
    switch (waitFrames++) {
    case 0:
        input.InjectTouchDown(FingerId, x, y);
        return false;
    case 1:
        input.InjectTouchUp(FingerId, x, y);
        return false;
    default:
        // Leaves the counter ready for another tap, which is why PickSize can go to PickColour
        // without resetting it.
        waitFrames = 0;
        return true;
    }
}

void PaintingAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    LevelManager* level = LevelManager::Instance();
    if (input == nullptr) return;
    FollowPaintedDesign();
    // Includes the null check on level; the conditions below test this flag first and dereference
    // level only when it is true.
    const bool painting = level != nullptr && level->IsActiveState(GameState::Painting) && level->CurrentShoe() != nullptr;
    const float dt = engine::Time::deltaTime();

    if (phase != Phase::WaitForPainting && phase != Phase::Done &&
        (!painting || level->CurrentShoe() != plannedShoe)) {
        // The level left painting under the painter (or a new shoe came): start over.
        Lift(*input);
        phase = Phase::WaitForPainting;
        waitFrames = 0;
    }
    if (phase == Phase::Done) {
        // A submitted design leaves painting; the next one (which may reuse the same shoe) is
        // waited for afresh.
        if (!painting || level->CurrentShoe() != plannedShoe) phase = Phase::WaitForPainting;
        else return;
    }

    // Every case returns, so a phase set inside the switch first runs on the next frame.
    switch (phase) {
    case Phase::WaitForPainting:
        if (!painting) {
            // The count of 30 has to be consecutive, so a frame outside painting starts it again.
            waitFrames = 0;
            return;
        }
        // Let the brush scale in and the counters take their first read-back.
        if (++waitFrames < 30) return;
        PlanSections(*level);
        // Adds the entry for this design, which FollowPaintedDesign keeps up to date from the next
        // frame on.
        painted.push_back(DesignReport());
        current = 0;
        phase = targets.empty() ? Phase::Submit : Phase::PickSize;
        phaseTime = 0.0f;
        waitFrames = 0;
        return;

    case Phase::PickSize:
        if (!TapLargestSize(*input)) return;
        phase = Phase::PickColour;
        return;

    case Phase::PickColour:
        if (!TapColour(*input)) return;
        phase = Phase::Aim;
        // A phaseTime of exactly 0 is how Aim recognises its first frame and presses the finger.
        phaseTime = 0.0f;
        return;

    case Phase::Aim: {
        Target& target = targets[current];
        if (phaseTime == 0.0f) {
            Press(*input);
            waitFrames = 0;
            // Aims at the middle of the section's list: 7 points give index 3. The first point
            // would lie on the section's lower edge, where a small error can select a neighbour.
            pointIndex = target.points.size() / 2;
        }
        phaseTime += dt;
        // A still finger first, so the press is taken as a hold and the brush is handed over.
        if (++waitFrames <= SettleFrames) return;
        // After 3 seconds the section is given up through Lift, so one unreachable section does
        // not stop the run.
        if (phaseTime > HoldTimeout * 2.0f) {
            engine::Log::Warning("Autoplay :: could not reach " + target.section->gameObject()->GetName());
            phase = Phase::Lift;
            waitFrames = 0;
            return;
        }
        const auto [x, y] = target.points[pointIndex];
        if (SteerBrushTowards(*input, x, y, AimStep)) {
            phase = Phase::Hold;
            phaseTime = 0.0f;
        }
        return;
    }

    case Phase::Hold: {
        phaseTime += dt;
        Vantorra::Game::SectionSelector* selector = level->sectionSelector.Get();
        ShoeSection* selected = selector != nullptr ? selector->CurrentSection() : nullptr;
        // Selection is read from the game rather than assumed, and painting starts only once this
        // very section is selected.
        if (selected == targets[current].section) {
            phase = Phase::Paint;
            phaseTime = 0.0f;
            // The sweep begins at the lowest row, not at the aiming point.
            pointIndex = 0;
        } else if (selected != nullptr || phaseTime > HoldTimeout) {
            // Either another section was selected or 1.5 seconds passed with none, and painting
            // now would miss the target.
            engine::Log::Warning("Autoplay :: could not select " + targets[current].section->gameObject()->GetName());
            phase = Phase::Lift;
            waitFrames = 0;
        }
        return;
    }

    case Phase::Paint: {
        phaseTime += dt;
        Target& target = targets[current];
        // The time limit ends a section whose counter never reaches 97 percent.
        if (SectionProgress() >= NearlyFull || phaseTime > SecondsPerSection) {
            engine::Log::Info("Autoplay :: " + target.section->gameObject()->GetName() + " painted to " +
                              std::to_string(SectionProgress()) + " in " + std::to_string(phaseTime) + " s");
            phase = Phase::Lift;
            waitFrames = 0;
            return;
        }
        const auto [x, y] = target.points[pointIndex];
        // After the last point the path starts over, so spots missed in one sweep get another pass
        // while time remains.
        if (SteerBrushTowards(*input, x, y, PaintStep)) pointIndex = (pointIndex + 1) % target.points.size();
        return;
    }

    case Phase::Lift:
        Lift(*input);
        if (++waitFrames < SettleFrames) return;
        // Reached on the third frame in this phase, which keeps the touch up apart from the next
        // tap by the same finger.
        ++current;
        phaseTime = 0.0f;
        phase = current < targets.size() ? Phase::PickColour : Phase::Submit;
        waitFrames = 0;
        return;

    case Phase::Submit: {
        // The player's way out of painting: a tap on the HUD's done button, which also puts the
        // painting controls away. The button turns on once enough is painted; a design the painter
        // could not fill that far waits, then leaves painting the way the button's handler would.
        phaseTime += dt;
        engine::Button* done = SubmitButton();
        if (done != nullptr && done->IsInteractable()) {
            const engine::Rect area = engine::RectTransformUtility::GetScreenRect(
                *done->gameObject()->GetComponent<engine::RectTransform>(), nullptr);
            // Zero means the tap has not begun yet, so the message is logged once rather than on
            // each of its frames.
            if (waitFrames == 0)
                engine::Log::Info("Autoplay :: design submitted after " + std::to_string(engine::Time::time()) + " s");
            if (Tap(*input, area.center().x, area.center().y)) phase = Phase::Done;
            return;
        }
        // Counted from the start of this phase, since each way into Submit sets phaseTime to 0.
        if (phaseTime < SubmitTimeout) return;
        engine::Log::Warning("Autoplay :: the done button never turned on; submitting through its handler");
        if (auto* ui = Vantorra::UI::UIManager::Instance())
            if (Vantorra::UI::InGameScreen* screen = ui->InGameScreen()) screen->OnPressSubmit();
        phase = Phase::Done;
        return;
    }

    case Phase::Done:
        return;
    }
}

} // namespace app
