#pragma once
// The consent hub: the outcome of the tracking and privacy consent sequence, and the events that
// start the services waiting for it. The flags are false until the sequence sets them.
//
// The privacy answer is kept in two preference keys, "isGdrpAnswered" (1 once the player answered the
// privacy panel) and "hasGdprConsent" (1 accepted, 0 refused); a key counts as set only when it
// exists and holds 1. Only an answer the player gave is written there (GDPRInitialized with
// `answeredByPlayer`): a consent assumed because the rules do not apply, or refused because the
// country is unknown, holds for this run only, so the player is still asked where the rules apply.

#include "services/publisher/LocalisationUtils.h"
#include "services/publisher/PLHubEvent.h"

#include "engine/prefs/PlayerPrefs.h"

#include <string>

namespace Pellora {

class PLTrackingAutorization {
public:
    static constexpr const char* GdprAnsweredKey = "isGdrpAnswered";
    static constexpr const char* GdprConsentKey = "hasGdprConsent";

    static inline bool isGDPRAlreadyAnswered = false;
    static inline bool isATTCompliant = false;
    static inline bool isGDPRCompliant = false;
    static inline bool isCCPACompliant = false;
    static inline bool isCOPPACompliant = false;
    /// The IAB TCF v2 consent string; empty when none was given.
    static inline std::string TcfV2String;
    /// The looked-up location (empty until the look-up answered, and when it failed).
    static inline Location location;
    /// How many consent prompts are on screen waiting for the player; while one is, the sequence's
    /// step timeout does not run (a player may read as long as they like).
    static inline int promptsWaitingForPlayer = 0;
    /// How many consent prompts (tracking dialog, privacy panel) were put to the player this run.
    static inline int promptsShown = 0;

    static inline PLHubEvent<> Initialisation;
    /// Raised once consent is settled: mediation, cross-promotion and audio ads start on it.
    static inline PLHubEvent<> OnInitialized;
    static inline PLHubEvent<> ATTInitialisation;
    static inline PLHubEvent<bool> OnATTInitialized;
    static inline PLHubEvent<> GDPRInitialisation;
    static inline PLHubEvent<bool> OnGDPRInitialized;

    static bool HasFullConsent() { return isATTCompliant && isGDPRCompliant && isCCPACompliant && isCOPPACompliant; }
    static bool isIABCompliant() { return !TcfV2String.empty(); }

    /// Reads the stored privacy answer into isGDPRAlreadyAnswered and isGDPRCompliant, then starts
    /// the sequence (the Initialisation handlers).
    static void Init() {
        isGDPRAlreadyAnswered = KeyIsSet(GdprAnsweredKey);
        isGDPRCompliant = KeyIsSet(GdprConsentKey);
        Initialisation.Raise();
    }
    static void InitializeAtt() { ATTInitialisation.Raise(); }
    static void InitializeGDPR() { GDPRInitialisation.Raise(); }
    static void Initialized() { OnInitialized.Raise(); }
    static void AttInitialized(bool result) {
        isATTCompliant = result;
        OnATTInitialized.Raise(result);
    }
    /// Settles the privacy step: sets the three flags, stores the answer when the player gave it
    /// (written to disk at once, so a crash does not ask again), then OnGDPRInitialized(gdpr).
    static void GDPRInitialized(bool gdpr, bool ccpa, bool coppa, bool answeredByPlayer) {
        if (answeredByPlayer) {
            engine::PlayerPrefs::SetInt(GdprAnsweredKey, 1);
            engine::PlayerPrefs::SetInt(GdprConsentKey, gdpr ? 1 : 0);
            engine::PlayerPrefs::Save();
            isGDPRAlreadyAnswered = true;
        }
        isGDPRCompliant = gdpr;
        isCCPACompliant = ccpa;
        isCOPPACompliant = coppa;
        OnGDPRInitialized.Raise(gdpr);
    }

    /// Back to the start-of-process state (tests, a new sequence in the same process).
    static void ResetState() {
        isGDPRAlreadyAnswered = isATTCompliant = isGDPRCompliant = isCCPACompliant = isCOPPACompliant = false;
        TcfV2String.clear();
        location = Location{};
        promptsWaitingForPlayer = 0;
        promptsShown = 0;
    }

private:
    static bool KeyIsSet(const char* key) {
        return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 0) == 1;
    }
};

} // namespace Pellora
