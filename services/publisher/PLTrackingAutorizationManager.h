#pragma once
// The main module of consent: before its first frame it runs the consent sequence once — tracking
// authorisation, the country look-up, the privacy decision — and ends it by raising the hub's
// OnInitialized, which starts mediation, cross-promotion and audio ads.
//
// Every step hands over through the hub's events, so a step whose provider is missing (or never
// answers) would stop the sequence for good. A step therefore gets `stepTimeoutSeconds` of unscaled
// frame time while no prompt waits for the player; past that it is answered "no" (the look-up
// "unknown") and the sequence goes on. Answers that arrive after their step has ended are ignored.

#include "services/publisher/LocalisationUtils.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

#include <optional>

namespace Pellora {

class PLTrackingAutorizationManager : public PLModuleMain<PLTrackingAutorizationManager> {
public:
    enum class Stage { NotStarted, Tracking, Location, Privacy, Done };

    /// Unscaled seconds a step may take while no prompt waits for the player.
    float stepTimeoutSeconds = 15.0f;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "TrackingAuthorization"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("TrackingAuthorization"); }
    void InitializeCallbacks() override;
    void OnAwake() override {}
    /// Starts the sequence (PLTrackingAutorization::Init).
    void OnStart() override;
    /// The first step: asks for tracking authorisation.
    void Initialize() override;
    /// Counts the running step's time.
    void Update() override;

    Stage CurrentStage() const { return stage; }
    /// The consent the last finished sequence of this process settled on (HasFullConsent then), or
    /// none while no sequence has ended.
    static std::optional<bool> SettledConsent() { return settledConsent; }
    static void ResetReport() { settledConsent.reset(); }

private:
    void OnTrackingAnswered();
    void OnLocation(const Location& location);
    void OnPrivacyAnswered();
    void EnterStage(Stage next);
    void TimeOut();

    Stage stage = Stage::NotStarted;
    float waited = 0.0f;
    /// Tells the look-up answer of this sequence from a late one of a timed-out look-up.
    int lookup = 0;
    static inline std::optional<bool> settledConsent;
};

} // namespace Pellora
