/*
 * Keeps a blocking panel in step with the device's connectivity, which a repeating HTTP probe
 * measures. Start launches an endless loop of probes that end in Finish, where the result goes
 * into InternetAvailable and the engine's reachability. ShowIfNeeded, Update and the continue
 * button read that engine value rather than the probe itself. The player's HasSeenNoInternetPopup
 * flag links the two halves of an offline episode: it is set when the panel opens and cleared when
 * the return online is reported.
 */
#include "ui/NoInternetScreen.h"

#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "services/publisher/PLAnalytics.h"
#include "ui/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/ServiceSettings.h"
#include "engine/ui/Button.h"

namespace Vantorra::UI {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

} // namespace

std::string NoInternetScreen::ProbeUrl() {
    return engine::ServiceSettings::Get(ProbeUrlSetting, ProbeUrlVariable);
}

bool NoInternetScreen::IsShown() const {
    const engine::GameObject* shown = panel.Get();
    return shown != nullptr && shown->activeSelf();
}

bool NoInternetScreen::ShowIfNeeded() {
    UIManager* ui = UIManager::Instance();
    NoInternetScreen* screen = ui ? ui->NoInternetScreen() : nullptr;
    if (screen == nullptr) return false;
    return screen->ShowIfNeededHere();
}

bool NoInternetScreen::ShowIfNeededHere() {
    Game::UserData* user = Player();
    const bool reachable = engine::Application::internetReachable();
    // The IsShown test makes opening a one-time step: calls repeated while the panel is up skip
    // the log, the flag and the reordering, and just return true.
    if (!reachable && !IsShown()) {
        engine::Log::Error("NoInternetScreen: Network Not Reachable");
        if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
        transform()->SetAsLastSibling();
        if (user != nullptr) user->SetHasSeenNoInternetPopup(true);
        return IsShown();
    }
    // Covers a return online with the panel hidden. While the panel is still up, the event waits
    // for the continue button.
    if (!IsShown() && reachable && user != nullptr && user->HasSeenNoInternetPopup())
        SendSwitchedToOnline("NoInternetScreen: User switched to Online from Offline");
    return IsShown();
}

void NoInternetScreen::SendSwitchedToOnline(const char* logLine) {
    engine::Log::Info(logLine);
    Pellora::PLAnalytics::NewDesignEvent("UserSwitchedToOnline", 0.0f);
    // Clearing the flag limits the event to one per episode, since both callers test it first.
    if (Game::UserData* user = Player()) user->SetHasSeenNoInternetPopup(false);
}

void NoInternetScreen::Update() {
    if (!IsShown()) return;
    // Screens move to the front as they open; the panel must stay in front of all of them.
    transform()->SetAsLastSibling();
    // Polled each frame because a probe can finish while the panel is open.
    if (engine::Button* button = continueButton.Get()) button->SetInteractable(engine::Application::internetReachable());
}

void NoInternetScreen::OnPressContinue() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    Game::UserData* user = Player();
    if (engine::Application::internetReachable() && user != nullptr && user->HasSeenNoInternetPopup())
        SendSwitchedToOnline("NoInternetScreen: User switched to Online from Offline by pressing continue button");
}

void NoInternetScreen::Start() {
    StartCoroutine(CR_ProbeLoop());
}

void NoInternetScreen::OnDestroy() {
    if (probe != 0) engine::HttpClient::Cancel(probe);
    probe = 0;
}

engine::Routine NoInternetScreen::CR_ProbeLoop() {
    while (true) {
        CheckInternetConnection();
        // The wait starts when the probe is sent, not when it is answered. With the defaults, a
        // probe reaches its 5 second deadline before the next one, 10 seconds later, would cancel
        // it.
        co_yield engine::Wait::SecondsRealtime(probeInterval);
    }
}

void NoInternetScreen::CheckInternetConnection(std::function<void(bool)> callback) {
    // A single id is tracked, so the older request is cancelled before the new id replaces it.
    if (probe != 0) engine::HttpClient::Cancel(probe);
    probe = 0;
    const std::string url = ProbeUrl();
    if (url.empty()) {
        // Nothing to ask: a build without a probe address never blocks the store.
        Finish(true, callback);
        return;
    }
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = probeTimeoutSeconds;
    options.readTimeoutSeconds = probeTimeoutSeconds;
    options.writeTimeoutSeconds = probeTimeoutSeconds;
    options.totalTimeoutSeconds = probeTimeoutSeconds;
    options.maxAnswerBytes = std::size_t{1} << 20;
    engine::Ref<NoInternetScreen> self = this;
    probe = engine::HttpClient::Get(
        url, {},
        [self, callback](const engine::HttpResult& result) {
            NoInternetScreen* screen = self.Get();
            if (screen == nullptr) return;
            // Cleared before Finish, so a callback that starts another check does not cancel a
            // request that has already ended.
            screen->probe = 0;
            // Any answer means the network carried the request; only a failed request is offline.
            screen->Finish(result.error.empty() && result.status > 0, callback);
        },
        options);
    // An id of 0 is taken as a request that did not start, so the offline result is reported here
    // instead of by the handler.
    if (probe == 0) Finish(false, callback);
}

void NoInternetScreen::Finish(bool available, const std::function<void(bool)>& callback) {
    if (available)
        engine::Log::Info("NoInternetScreen: Internet available.");
    else
        engine::Log::Error("NoInternetScreen: NO Internet available.");
    InternetAvailable = available;
    engine::Application::SetInternetReachable(available);
    if (callback) callback(available);
}

} // namespace Vantorra::UI
