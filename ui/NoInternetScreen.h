#pragma once
// The panel that blocks the store while the device is offline, and the connectivity probe behind it.
//
// The component sits on an always-active holder and shows or hides its `panel` child: the probe's
// routine belongs to this behaviour, so it must keep running while the panel is hidden. The probe is
// a plain GET of the address in the `SNEAKERS_PROBE_URL` setting (or "probeUrl" in settings.json);
// with none set nothing is sent and the network counts as reachable. Every finished probe sets the
// engine's reachability, which ShowIfNeeded and the continue button read. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace Vantorra::UI {

class NoInternetScreen : public engine::Behaviour {
public:
    /// Result of the last finished probe; unset until one finished.
    static inline std::optional<bool> InternetAvailable;
    /// Setting names of the probe's address (settings.json member, environment variable).
    static constexpr const char* ProbeUrlSetting = "probeUrl";
    static constexpr const char* ProbeUrlVariable = "SNEAKERS_PROBE_URL";

    // Set by the layout.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> continueButton;
    /// Real-time seconds between two probes.
    float probeInterval = 10.0f;
    /// Whole-request deadline of one probe, seconds.
    int probeTimeoutSeconds = 5;

    /// True while the panel is shown.
    bool IsShown() const;

    /// Shows the panel when the engine reports no reachability (once per offline episode it sets the
    /// player's HasSeenNoInternetPopup); once back online with that flag set, sends
    /// "UserSwitchedToOnline" and clears it. Returns whether the panel is shown; false without a panel
    /// in the scene.
    static bool ShowIfNeeded();
    /// Continue button: hides the panel (the button is interactable only while reachable).
    void OnPressContinue();
    /// Cancels a probe in flight and starts one; `callback` (when set) receives the result once on
    /// the main thread, after InternetAvailable and the engine's reachability were set.
    void CheckInternetConnection(std::function<void(bool)> callback = nullptr);

    /// The probe address from the settings ("" when none).
    static std::string ProbeUrl();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ShowIfNeededHere();
    void Finish(bool available, const std::function<void(bool)>& callback);
    void SendSwitchedToOnline(const char* logLine);
    engine::Routine CR_ProbeLoop();
    engine::HttpRequestId probe = 0;
};

} // namespace Vantorra::UI
