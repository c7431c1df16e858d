/*
 * Passes lifecycle calls and one combined consent flag on to the assigned mediator. SetUserConsent
 * and OnConsentSettled each store their part and then recompute the flag in ForwardConsent;
 * settling also sets up the ad units, after the flag has been sent.
 */
#include "services/ads/AdsManager.h"

#include "services/publisher/PLTrackingAutorization.h"

namespace Vantorra::Ads {

void AdsManager::Init() {
    MonoSingleton::Init();
    if (!adMediator) throw std::runtime_error("No adMediator assigned to AdsManager object.");
    adMediator->Load();
    consentSettled = Pellora::PLTrackingAutorization::OnInitialized.Add([this] { OnConsentSettled(); });
}

void AdsManager::Update() {
    if (adMediator) adMediator->UpdateTimeSinceLastAd();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (adMediator) adMediator->OnPause(paused);
}

void AdsManager::OnDestroy() {
    // The registered handler captures this, so the registration must not outlive the object.
    consentSettled.Reset();
}

void AdsManager::SetUserConsent(bool hasConsent) {
    gameConsent = hasConsent;
    ForwardConsent();
    // The social network's advertiser-tracking flag would follow here; the desktop build has none.
}

void AdsManager::OnConsentSettled() {
    settled = true;
    ForwardConsent();
    if (adMediator) adMediator->InitAdUnits();
}

void AdsManager::ForwardConsent() {
    // With gameConsent true and settled false this gives true without asking the hub; once
    // settled, HasFullConsent decides.
    const bool consent = gameConsent && (!settled || Pellora::PLTrackingAutorization::HasFullConsent());
    forwarded = consent;
    if (adMediator) adMediator->SetUserConsent(consent);
}

} // namespace Vantorra::Ads
