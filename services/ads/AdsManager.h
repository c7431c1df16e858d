#pragma once
// The game's one entry to advertising: holds the ad mediator (set by the scene builder), loads it
// when the instance registers and ticks it each frame. The rewarded units are set up once consent is
// settled (the consent hub's OnInitialized), or earlier by the game's consent screen.
//
// The ad network hears one consent flag, given only when both answers allow it: the player's answer
// in the game (SetUserConsent, from the game manager's consent settings) and, once the consent
// sequence has settled, the publisher's full consent. Before either is known the game's answer counts
// as given (the player state's default), and the network's own start takes the publisher's.

#include "engine/core/Object.h"
#include "framework/Utils/MonoSingleton.h"
#include "services/ads/AdMediator.h"
#include "services/publisher/PLHubEvent.h"

#include <optional>

#include <stdexcept>

namespace Vantorra::Ads {

class AdsManager : public Kestrion::Utils::MonoSingleton<AdsManager> {
public:
    engine::Ref<Ads::AdMediator> adMediator;

    Ads::AdMediator* AdMediator() const { return adMediator.Get(); }
    bool SupportsVisualDebugging() const { return adMediator && adMediator->doesSupportVisualDebugging; }

    /// Loads the mediator; throws without one ("No adMediator assigned to AdsManager object.").
    void Init() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    /// The player's ad consent in the game; forwarded to the mediator together with the publisher's.
    void SetUserConsent(bool hasConsent);
    /// What the mediator was last told (none before anything was forwarded).
    std::optional<bool> ForwardedConsent() const { return forwarded; }

private:
    void OnConsentSettled();
    void ForwardConsent();

    Pellora::PLRegistration consentSettled;
    bool settled = false;
    bool gameConsent = true;
    std::optional<bool> forwarded;
};

} // namespace Vantorra::Ads
