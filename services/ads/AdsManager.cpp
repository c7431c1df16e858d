#include "services/ads/AdsManager.h"

namespace Vantorra::Ads {

void AdsManager::Init() {
    MonoSingleton::Init();
    if (!adMediator) throw std::runtime_error("No adMediator assigned to AdsManager object.");
    adMediator->Load();
}

void AdsManager::Start() {
    if (initAdUnitsAtStart && adMediator) adMediator->InitAdUnits();
}

void AdsManager::Update() {
    if (adMediator) adMediator->UpdateTimeSinceLastAd();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (adMediator) adMediator->OnPause(paused);
}

void AdsManager::SetUserConsent(bool hasConsent) {
    if (adMediator) adMediator->SetUserConsent(hasConsent);
    // The social network's advertiser-tracking flag would follow here; the desktop build has none.
}

} // namespace Vantorra::Ads
