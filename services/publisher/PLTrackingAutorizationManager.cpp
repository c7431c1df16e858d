/*
 * Runs consent as a state machine: the hub's Initialisation event starts it, and the tracking
 * answer, the location and the privacy answer each move it one stage on until Done. TimeOut takes
 * the same route as a real answer, by calling the hub or OnLocation itself. Each handler checks
 * the current stage first, so a repeated or late answer does not move the sequence. Hub flags
 * carry the results between steps.
 */
#include "services/publisher/PLTrackingAutorizationManager.h"

#include "engine/core/Time.h"

namespace Pellora {

namespace {
std::string Flag(bool value) {
    return value ? "True" : "False";
}
} // namespace

void PLTrackingAutorizationManager::InitializeCallbacks() {
    Keep(PLTrackingAutorization::Initialisation.Add([this] {
        Log("Start Initialization");
        Initialize();
    }));
    Keep(PLTrackingAutorization::OnATTInitialized.Add([this](bool) { OnTrackingAnswered(); }));
    Keep(PLTrackingAutorization::OnGDPRInitialized.Add([this](bool) { OnPrivacyAnswered(); }));
}

void PLTrackingAutorizationManager::OnStart() {
    PLTrackingAutorization::Init();
}

void PLTrackingAutorizationManager::Initialize() {
    // Only the first Initialisation event gets past this; a later one finds another stage and is
    // dropped.
    if (stage != Stage::NotStarted) return;
    Log("Fetching localization...");
    // The stage must be set before the event is raised: a provider may answer inside the raise,
    // and OnTrackingAnswered ignores answers in any stage but Tracking.
    EnterStage(Stage::Tracking);
    PLTrackingAutorization::InitializeAtt();
}

void PLTrackingAutorizationManager::EnterStage(Stage next) {
    stage = next;
    // Gives the new stage the whole limit, however long the last one took.
    waited = 0.0f;
}

void PLTrackingAutorizationManager::Update() {
    if (stage == Stage::NotStarted || stage == Stage::Done) return;
    // Pauses the count without resetting it: with 5 s counted before a prompt opens and a limit of
    // 15 s, 10 s remain after it closes.
    if (PLTrackingAutorization::promptsWaitingForPlayer > 0) return;
    waited += engine::Time::unscaledDeltaTime();
    if (waited >= stepTimeoutSeconds) TimeOut();
}

void PLTrackingAutorizationManager::TimeOut() {
    const std::string after = " after " + std::to_string(static_cast<int>(stepTimeoutSeconds)) + " s";
    switch (stage) {
    case Stage::Tracking:
        LogError("No tracking-authorisation answer" + after + "; tracking is not allowed for this session");
        PLTrackingAutorization::AttInitialized(false);
        break;
    case Stage::Location:
        LogWarning("No location" + after + "; going on without one");
        OnLocation(Location{});
        break;
    case Stage::Privacy:
        LogError("No privacy answer" + after + "; no consent for this session");
        // The last argument is false because the player answered nothing, so no preference key is
        // written.
        PLTrackingAutorization::GDPRInitialized(false, false, false, false);
        break;
    case Stage::NotStarted:
    case Stage::Done:
        break;
    }
}

void PLTrackingAutorizationManager::OnTrackingAnswered() {
    if (stage != Stage::Tracking) return;
    EnterStage(Stage::Location);
    // If this look-up gets token 1, its answer counts only while `lookup` is still 1 and the stage
    // is still Location.
    const int token = ++lookup;
    engine::Ref<PLTrackingAutorizationManager> self(this);
    LocalisationUtils::GetLocalisationCode([self, token](const Location& location) {
        PLTrackingAutorizationManager* manager = self.Get();
        if (manager == nullptr || manager->stage != Stage::Location || manager->lookup != token) return;
        manager->OnLocation(location);
    });
}

void PLTrackingAutorizationManager::OnLocation(const Location& location) {
    if (stage != Stage::Location) return;
    if (location.IsUnknown()) Log("Couldn't retrieve localisation code !");
    else Log("Localisation found : {" + location.countryCode + " ; " + location.regionCode + "}");
    // Stored before the privacy step starts, so its handlers can already read the location.
    PLTrackingAutorization::location = location;
    EnterStage(Stage::Privacy);
    PLTrackingAutorization::InitializeGDPR();
}

void PLTrackingAutorizationManager::OnPrivacyAnswered() {
    if (stage != Stage::Privacy) return;
    EnterStage(Stage::Done);
    using Hub = PLTrackingAutorization;
    if (Hub::HasFullConsent()) {
        Log("Initialization succeded !");
    } else {
        const std::string status = "Initialization failed with current status :" + std::string("\n\tATT Consent : ") +
                                   Flag(Hub::isATTCompliant) + "\n\tGDPR Consent : " + Flag(Hub::isGDPRCompliant) +
                                   "\n\tCCPA Consent : " + Flag(Hub::isCCPACompliant) + "\n\tCOPPA Consent : " +
                                   Flag(Hub::isCOPPACompliant) + "\n\tIAB Compliant : " + Flag(Hub::isIABCompliant());
        // Without a known location nothing went wrong: consent is simply not given for this session.
        if (Hub::location.IsUnknown()) LogWarning(status);
        else LogError(status);
    }
    // Recorded before the event, so OnInitialized handlers that read SettledConsent() see this
    // result.
    settledConsent = Hub::HasFullConsent();
    Hub::Initialized();
}

} // namespace Pellora
