/*
 * Drives the two consent prompts with injected touches, at most one press per frame, re-reading
 * the screen each time instead of remembering a step. RunFrame waits while the shared tap helper
 * is busy, then looks for the tracking dialog first and the privacy panel second. While either
 * shows, the driver claims the input, and it gives the claim back once neither does. The two Shown
 * lookups also serve the stop points, so those and the taps agree on what is on screen.
 */
#include "app/ConsentAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "app/StopPoints.h"
#include "content/ui/SystemScreensLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "services/publisher/PLGDPR.h"
#include "services/publisher/PLTrackingAutorizationManager.h"
#include "services/publisher/PLTrackingPrompt.h"

#include <string>

namespace app {

namespace {
using Layout = Vantorra::Content::SystemScreensLayout;

// Built on first use and kept until exit, so the state of a tap survives from one frame to the
// next.
ConsentAutoplay& Player() {
    static ConsentAutoplay player;
    return player;
}
} // namespace

void ConsentAutoplay::Install() {
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Player().RunFrame(engine); });
    ReportHooks::Register("consent", []() -> nlohmann::ordered_json {
        const auto settled = Pellora::PLTrackingAutorizationManager::SettledConsent();
        // The answer stays JSON null until a consent has settled, which keeps "no answer yet"
        // apart from a refusal.
        return {{"asked", Pellora::PLTrackingAutorization::promptsShown > 0},
                {"answer", settled ? nlohmann::ordered_json(*settled) : nlohmann::ordered_json(nullptr)}};
    });
    StopPoints::Register("tracking-prompt", [] { return ShownTrackingDialog() != nullptr; });
    StopPoints::Register("privacy-panel", [] { return ShownPrivacyVersion() != nullptr; });
}

engine::GameObject* ConsentAutoplay::ShownTrackingDialog() {
    const Pellora::PLTrackingPrompt* prompt = engine::FindObjectOfType<Pellora::PLTrackingPrompt>();
    return prompt != nullptr && prompt->IsShowing() ? prompt->View() : nullptr;
}

engine::GameObject* ConsentAutoplay::ShownPrivacyVersion() {
    const Pellora::PLGDPR* panel = engine::FindObjectOfType<Pellora::PLGDPR>();
    if (panel == nullptr || !panel->IsShown()) return nullptr;
    // GPDR is tested first, so it wins if both versions are active; a version under an inactive
    // parent does not count.
    for (engine::GameObject* version : {panel->GPDR.Get(), panel->GPDRV2.Get()})
        if (version != nullptr && version->activeInHierarchy()) return version;
    return nullptr; // asked, but still waiting for the A/B values to pick a version
}

// Presses one control per call and relies on being called again. With all toggles off, the first
// call taps "Card/Row0/Toggle0"; once that reads as on, a later call skips it and taps
// "Card/Row1/Toggle1". The button's turn comes when no toggle found is still off.
bool ConsentAutoplay::AnswerPrivacyPanel(engine::InputSystem& input, engine::GameObject& version) {
    for (int i = 0; i < Pellora::PLGDPR::RequiredToggles; ++i) {
        const std::string path = "Card/Row" + std::to_string(i) + "/Toggle" + std::to_string(i);
        engine::Transform* node = version.transform()->Find(path);
        auto* toggle = node ? node->gameObject()->GetComponent<engine::Toggle>() : nullptr;
        auto* rect = node ? node->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (toggle == nullptr || rect == nullptr || toggle->isOn()) continue;
        tap.At(input, engine::RectTransformUtility::GetScreenRect(*rect, nullptr).center());
        return true;
    }
    const Pellora::PLGDPR* panel = engine::FindObjectOfType<Pellora::PLGDPR>();
    return panel != nullptr && tap.Button(input, panel->PlayButton.Get());
}

void ConsentAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // Leaving here changes no claim, so a tap still in progress keeps the claim it started under.
    if (input == nullptr || tap.Busy(*input)) return;
    if (engine::GameObject* dialog = ShownTrackingDialog()) {
        AutoplayDrivers::Claim(DriverName);
        tap.Button(*input, AutoplayTap::Find(dialog->transform(), Layout::TrackingAllowPath));
        return;
    }
    const Pellora::PLGDPR* panel = engine::FindObjectOfType<Pellora::PLGDPR>();
    if (panel != nullptr && panel->IsShown()) {
        AutoplayDrivers::Claim(DriverName);
        // A panel without a version yet gets no tap, but the claim above already holds the other
        // drivers back.
        if (engine::GameObject* version = ShownPrivacyVersion()) AnswerPrivacyPanel(*input, *version);
        return;
    }
    AutoplayDrivers::Release(DriverName);
}

} // namespace app
