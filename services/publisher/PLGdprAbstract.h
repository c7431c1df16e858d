#pragma once
// The base of a privacy-consent provider; it starts when the consent hub asks for the privacy step
// and decides whether the player must be asked:
//   - a stored answer holds, acceptance and refusal alike (a refusal is not turned into consent, nor
//     asked again at every start until it becomes one);
//   - an unknown location (no geolocation host, a failed look-up) gives no consent for this run and
//     stores nothing, so the player is asked at the first start where the location is known;
//   - where the privacy rules apply the provider's panel asks, and only that answer is stored;
//   - elsewhere consent is not needed: true for this run, nothing stored.

#include "services/publisher/LocalisationUtils.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

template <typename T>
class PLGdprAbstract : public PLModuleChild<T> {
public:
    /// Shows the provider's privacy panel; the provider calls GDPRAnswered with the player's answer.
    virtual void ShowGDPR() = 0;

    void InitializeCallbacks() override {
        this->Keep(PLTrackingAutorization::GDPRInitialisation.Add([this] {
            this->Log("Start Initializing...");
            this->Initialize();
        }));
    }

    void Initialize() override {
        using Hub = PLTrackingAutorization;
        if (Hub::isGDPRAlreadyAnswered) {
            this->Log(std::string("GDPR already responded - Accepted : ") + (Hub::isGDPRCompliant ? "True" : "False"));
            Settle(Hub::isGDPRCompliant, false, true);
        } else if (Hub::location.IsUnknown()) {
            this->LogWarning("Location unknown - no consent for this session; the player is asked once the "
                             "location is known");
            Settle(false, false, false);
        } else if (LocalisationUtils::isGDPRApplied(Hub::location)) {
            ShowGDPR();
        } else {
            this->Log("No need for GDPR");
            Settle(true, false, true);
        }
    }

    /// The player's answer of the panel; the same value serves GDPR, CCPA and COPPA. It is stored.
    void GDPRAnswered(bool r) { Settle(r, true, true); }

private:
    void Settle(bool r, bool answeredByPlayer, bool refusalIsError) {
        if (r) this->Log("Initialization Completed !");
        else if (refusalIsError) this->LogError("Initialization Failed !");
        else this->LogWarning("Initialization Failed !");
        PLTrackingAutorization::GDPRInitialized(r, r, r, answeredByPlayer);
        auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
        this->Log("Result : ");
        this->Log("   - Is GDPR Compliant ? : " + flag(PLTrackingAutorization::isGDPRCompliant));
        this->Log("   - Is COPPA Compliant ? : " + flag(PLTrackingAutorization::isCOPPACompliant));
        this->Log("   - Is CCPA Compliant ? : " + flag(PLTrackingAutorization::isCCPACompliant));
        this->Log("   - IAB Compliance string : " + PLTrackingAutorization::TcfV2String);
    }
};

} // namespace Pellora
