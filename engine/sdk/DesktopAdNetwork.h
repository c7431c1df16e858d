#pragma once
// Our own ad network for the desktop build, with the operations of a mobile mediation SDK: consent
// flags, initialisation with a consent-dialog state, loading, readiness, showing a rewarded ad and
// the rewarded callbacks.
//
// A load completes `loadSeconds` after it is asked for (real time) and fills with probability
// `fillRate`; an ad unit id that is empty never fills. A shown ad is a full-screen view (built by
// the installed presenter) with a creative, a countdown of `countdownSeconds` and a close button
// that appears when the countdown ends. Closing after the countdown earns the reward: the callbacks
// then come in the order displayed, reward received, hidden, revenue paid; closing before it gives
// displayed, hidden. The displayed callback arrives on the frame after the show; every callback
// runs on the main thread. Timings use unscaled time, so a paused game still counts down.
//
// Defaults come from the settings: SNEAKERS_AD_LOAD_SECONDS / "adLoadSeconds" (1),
// SNEAKERS_AD_FILL_RATE / "adFillRate" (1), SNEAKERS_AD_COUNTDOWN_SECONDS / "adCountdownSeconds" (5).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DesktopAdNetwork : public Behaviour {
public:
    static constexpr const char* NetworkName = "DesktopAds";

    enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

    /// One impression, as the callbacks report it.
    struct AdInfo {
        std::string AdUnitIdentifier;
        std::string AdFormat = "REWARDED";
        std::string NetworkName = DesktopAdNetwork::NetworkName;
        std::string NetworkPlacement;
        std::string Placement;
        std::string CreativeIdentifier;
        /// US dollars.
        double Revenue = 0.0;
        std::string RevenuePrecision = "estimated";
    };
    /// What an ad shows: a picture (a sprite path) and a title.
    struct Creative {
        std::string id;
        std::string spritePath;
        std::string title;
    };

    using InfoEvent = Event<const std::string&, const AdInfo&>;

    float loadSeconds = 1.0f;
    float fillRate = 1.0f;
    float countdownSeconds = 5.0f;
    /// Estimated revenue of one completed impression, US dollars.
    double revenuePerImpression = 0.012;

    /// The creatives ads pick from (in turn); the game fills it with its own pictures.
    static inline std::vector<Creative> creatives;
    /// Fills `creatives` when the first ad is shown while it is empty (the game's catalogue is only
    /// loaded after start-up).
    static inline std::function<std::vector<Creative>()> creativeSource;
    /// Builds the full-screen view when a show starts; the view reads the state below and calls
    /// Close. Without one the ad counts down invisibly and closes itself when it ends.
    static inline std::function<void(DesktopAdNetwork&)> presenter;

    // The SDK operations.
    void SetHasUserConsent(bool value) { hasUserConsent = value; }
    void SetIsAgeRestrictedUser(bool value) { ageRestricted = value; }
    void SetDoNotSell(bool value) { doNotSell = value; }
    void SetSdkKey(const std::string& key) { sdkKey = key; }
    void SetUserId(const std::string& id) { userId = id; }
    /// Raised once, on the frame after Initialize, with the consent-dialog state.
    Event<ConsentDialogState> OnSdkInitializedEvent;
    void Initialize();
    bool IsInitialized() const { return initialized; }
    bool HasUserConsent() const { return hasUserConsent; }
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    /// Shows the loaded ad; without one (or while one shows) the display-failed callback follows.
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");
    /// One line of the debugger: what it shows and its value.
    struct DebuggerRow {
        std::string name;
        std::string value;
    };
    /// The network's state as the debugger lists it: initialisation, consent flags, ad units ready
    /// and loading, the ad on screen, impressions and the timing and fill settings.
    std::vector<DebuggerRow> DebuggerRows() const;
    /// Opens the debugger: logs the state and, when one is installed, shows `debuggerPresenter`'s
    /// panel (which reads DebuggerRows while it is open).
    void ShowMediationDebugger();
    /// Builds the debugger's panel; installed by the game's interface.
    static inline std::function<void(DesktopAdNetwork&)> debuggerPresenter;

    InfoEvent OnRewardedAdLoadedEvent;
    /// (ad unit, error text).
    Event<const std::string&, const std::string&> OnRewardedAdLoadFailedEvent;
    InfoEvent OnRewardedAdDisplayedEvent;
    /// (ad unit, error text, impression).
    Event<const std::string&, const std::string&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    InfoEvent OnRewardedAdClickedEvent;
    InfoEvent OnRewardedAdHiddenEvent;
    InfoEvent OnRewardedAdReceivedRewardEvent;
    InfoEvent OnRewardedAdRevenuePaidEvent;

    // The view side.
    bool IsShowing() const { return showing.has_value(); }
    /// Seconds of countdown left (0 when ended or nothing shows).
    float SecondsLeft() const { return showing ? showing->secondsLeft : 0.0f; }
    /// True once the countdown of the ad on screen has ended.
    bool CanClose() const { return showing && showing->secondsLeft <= 0.0f; }
    /// The creative on screen (empty when nothing shows).
    Creative CurrentCreative() const { return showing ? showing->creative : Creative{}; }
    /// The player closes the ad; the reward only when the countdown had ended.
    void Close();
    /// The player taps the creative.
    void Click();

    /// Reads the three timing and fill settings (called when the component wakes).
    void ApplySettings();

    void Awake() override;
    void Update() override;

private:
    struct Showing {
        AdInfo info;
        Creative creative;
        float secondsLeft = 0.0f;
        bool displayedSent = false;
    };
    struct PendingLoad {
        std::string adUnitId;
        float secondsLeft = 0.0f;
    };

    void FinishLoad(const std::string& adUnitId);

    bool hasUserConsent = false;
    bool ageRestricted = false;
    bool doNotSell = false;
    bool initialized = false;
    bool initializedPending = false;
    std::string sdkKey;
    std::string userId;
    std::vector<PendingLoad> loads;
    std::vector<std::string> readyUnits;
    std::optional<Showing> showing;
    std::size_t nextCreative = 0;
    std::uint64_t impressions = 0;
};

} // namespace engine
