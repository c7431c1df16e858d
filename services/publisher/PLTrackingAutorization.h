#pragma once
// The consent hub: the outcome of the tracking and privacy consent sequence, and the events that
// start the services waiting for it. The flags are false until the sequence sets them.

#include "services/publisher/PLHubEvent.h"

#include <string>

namespace Pellora {

class PLTrackingAutorization {
public:
    static inline bool isGDPRAlreadyAnswered = false;
    static inline bool isATTCompliant = false;
    static inline bool isGDPRCompliant = false;
    static inline bool isCCPACompliant = false;
    static inline bool isCOPPACompliant = false;
    /// The IAB TCF v2 consent string; empty when none was given.
    static inline std::string TcfV2String;

    static inline PLHubEvent<> Initialisation;
    /// Raised once consent is settled: mediation, cross-promotion and audio ads start on it.
    static inline PLHubEvent<> OnInitialized;
    static inline PLHubEvent<> ATTInitialisation;
    static inline PLHubEvent<bool> OnATTInitialized;
    static inline PLHubEvent<> GDPRInitialisation;
    static inline PLHubEvent<bool> OnGDPRInitialized;

    static bool HasFullConsent() { return isATTCompliant && isGDPRCompliant && isCCPACompliant && isCOPPACompliant; }
    static bool isIABCompliant() { return !TcfV2String.empty(); }

    static void Init() { Initialisation.Raise(); }
    static void InitializeAtt() { ATTInitialisation.Raise(); }
    static void InitializeGDPR() { GDPRInitialisation.Raise(); }
    static void Initialized() { OnInitialized.Raise(); }
    static void AttInitialized(bool result) {
        isATTCompliant = result;
        OnATTInitialized.Raise(result);
    }
};

} // namespace Pellora
