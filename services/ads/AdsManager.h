#pragma once
// The game's one entry to advertising: holds the ad mediator (set by the scene builder), loads it
// when the instance registers and ticks it each frame. Until the consent screen exists, the rewarded
// units are set up before the first frame (`initAdUnitsAtStart`), as though consent had been given.

#include "engine/core/Object.h"
#include "framework/Utils/MonoSingleton.h"
#include "services/ads/AdMediator.h"

#include <stdexcept>

namespace Vantorra::Ads {

class AdsManager : public Kestrion::Utils::MonoSingleton<AdsManager> {
public:
    engine::Ref<Ads::AdMediator> adMediator;
    bool initAdUnitsAtStart = true;

    Ads::AdMediator* AdMediator() const { return adMediator.Get(); }
    bool SupportsVisualDebugging() const { return adMediator && adMediator->doesSupportVisualDebugging; }

    /// Loads the mediator; throws without one ("No adMediator assigned to AdsManager object.").
    void Init() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void SetUserConsent(bool hasConsent);
};

} // namespace Vantorra::Ads
