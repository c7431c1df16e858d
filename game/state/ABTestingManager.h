#pragma once
// The game's view of remote configuration: registers the A/B keys with their defaults, fetches the
// remote values once, reads six of them into run-time flags and then reports itself Initialized.
// Five further flags are fixed in the build. After the fetch it looks the player's country up once
// through an IP-geolocation service whose host is a setting ("geolocationHost" in settings.json or
// SNEAKERS_GEO_HOST; no host, no look-up).

#include "game/state/ABTestKey.h"
#include "services/publisher/PLRemoteConfig.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace Vantorra::Analytics {

class ABTestingManager : public engine::Behaviour {
public:
    /// The component that woke last (nullptr before any, or once it is destroyed).
    static ABTestingManager* Instance() { return instance.Get(); }
    /// Replaces the instance (the component's own wake step, and the game manager's).
    static void SetInstance(ABTestingManager* value) { instance = value; }

    /// The registered keys and their defaults (set here, not by the scene).
    ABTestKey crossPromo{"CrossPromo", BoolEnum::True};
    ABTestKey newLevels{"NewLevels", BoolEnum::True};
    ABTestKey ftueScreens{"FtueScreens", BoolEnum::True};
    ABTestKey challenges{"Challenges", BoolEnum::False};
    ABTestKey idleBonuses{"IdleBonuses", BoolEnum::False};
    ABTestKey subsRework{"SubsRework", BoolEnum::False};
    ABTestKey audioPrimaryAds{"AudioPrimaryAds", BoolEnum::True};
    ABTestKey adPressureTest{"AdPressureTest", BoolEnum::False};
    ABTestKey brisbelCrossPromo{"BrisbelCrossPromo", BoolEnum::True};
    ABTestKey linearProgression{"LinearProgression", BoolEnum::False};
    ABTestKey updatedGDPR{"UpdatedGDPR", BoolEnum::False};

    /// Remote flags: false (BrisbelCrossPromo true) until the fetch completes, fixed for the run after.
    bool Initialized() const { return initialized; }
    void SetInitialized(bool value) { initialized = value; }
    bool Challenges() const { return challengesOn; }
    void SetChallenges(bool value) { challengesOn = value; }
    bool IdleBonuses() const { return idleBonusesOn; }
    void SetIdleBonuses(bool value) { idleBonusesOn = value; }
    bool SubsRework() const { return subsReworkOn; }
    void SetSubsRework(bool value) { subsReworkOn = value; }
    bool BrisbelCrossPromo() const { return brisbelCrossPromoOn; }
    void SetBrisbelCrossPromo(bool value) { brisbelCrossPromoOn = value; }
    bool LinearProgression() const { return linearProgressionOn; }
    void SetLinearProgression(bool value) { linearProgressionOn = value; }
    bool UpdatedGDPR() const { return updatedGDPROn; }
    void SetUpdatedGDPR(bool value) { updatedGDPROn = value; }
    /// From the country look-up; false until (and unless) it answers a US country.
    bool IsUSA() const { return isUSA; }
    void SetIsUSA(bool value) { isUSA = value; }

    /// Flags fixed in the build; remote values are ignored.
    static constexpr bool CrossPromo() { return true; }
    static constexpr bool NewLevels() { return true; }
    static constexpr bool FtueScreens() { return true; }
    static constexpr bool AudioPrimaryAds() { return true; }
    static constexpr bool AdPressureTest() { return false; }

    /// Sets Instance to this component (the game manager also calls it on its own A/B component).
    void Awake() override { SetInstance(this); }

    /// Registers the defaults and starts the fetch; when it completes the flags are read, the country
    /// look-up starts, Initialized turns true and then `onComplete` runs (if set). Nothing runs when
    /// this component is destroyed before the fetch completes.
    void FetchValues(std::function<void()> onComplete);
    /// The flag value of one key: its stored value read with ReadFlag, else the key's default.
    bool GetValueByKey(const ABTestKey& key) const;
    /// Looks the country up: GET <host>/json, then calls `resultCallback` on the main thread with the
    /// last "countryCode" member's text ("NoCountry" when the answer has none). A failed request or an
    /// answer that is not JSON is logged and the callback does not run; without a host nothing is sent.
    void FetchCountryFromIP(std::function<void(std::string)> resultCallback);

    /// True for a stored value whose text is "1", "true" or "True" (the text of a boolean true);
    /// false for any other text; `defaultValue` when there is no value.
    static bool ReadFlag(const std::optional<Pellora::PLRemoteConfig::Value>& value, bool defaultValue);
    /// The text of a stored value: numbers as the shortest decimal text ("1", "0.5"), booleans
    /// "True"/"False".
    static std::string ValueText(const Pellora::PLRemoteConfig::Value& value);
    /// True for "USA", "UNITED STATES", "US" or "UNITED STATES OF AMERICA" in any letter case.
    static bool IsUSACountry(const std::string& country);
    /// The country code in a look-up answer: the last top-level "countryCode" member as text, or
    /// "NoCountry". Returns none (and sets `error`) when the body is not JSON.
    static std::optional<std::string> ReadCountryCode(const std::string& body, std::string& error);
    /// The look-up's base address from the setting: "https://" + host unless the setting names its
    /// own scheme; "" when no host is set.
    static std::string GeolocationBaseUrl();

private:
    void GetValuesOnLoad();

    static inline engine::Ref<ABTestingManager> instance;
    bool initialized = false;
    bool challengesOn = false;
    bool idleBonusesOn = false;
    bool subsReworkOn = false;
    bool brisbelCrossPromoOn = true;
    bool isUSA = false;
    bool linearProgressionOn = false;
    bool updatedGDPROn = false;
};

} // namespace Vantorra::Analytics
