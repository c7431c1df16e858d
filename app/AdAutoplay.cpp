/*
 * Acts once per frame as an autoplay driver with one finger of its own: it lets a pending tap
 * finish, then deals with a rewarded ad on screen, and otherwise tries the level-complete bonus
 * button. Because the ad step ends the frame while an ad shows, the bonus waits until the ad is
 * gone. The show counts sit outside the watcher and are fed by game-manager events, so they cover
 * ads that other drivers opened too. Install wires the driver, the report hooks, the stop points
 * and those events together; shows started before it runs are not counted.
 */
#include "app/AdAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "app/StopPoints.h"
#include "content/ui/ResultScreensLayout.h"
#include "content/ui/RewardedAdViewLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"
#include "services/ads/AdsManager.h"
#include "services/publisher/PLRemoteConfig.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/UIManager.h"

namespace app {

namespace {
struct Counts {
    int shown = 0;
    int completed = 0;
};

// A function-local static is built on first use, so the event handlers and the report share one
// object whatever the start-up order.
Counts& AdCounts() {
    static Counts counts;
    return counts;
}

AdAutoplay& Watcher() {
    static AdAutoplay watcher;
    return watcher;
}

Vantorra::Content::RewardedAdView* ShowingView() {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* view = scene ? scene->FindByName(Vantorra::Content::RewardedAdViewLayout::ViewName) : nullptr;
    return view ? view->GetComponent<Vantorra::Content::RewardedAdView>() : nullptr;
}

// Null covers a missing view, a view without a network and a network that is not showing, so
// callers need one test for "no ad".
engine::DesktopAdNetwork* ShowingNetwork() {
    Vantorra::Content::RewardedAdView* view = ShowingView();
    engine::DesktopAdNetwork* network = view ? view->network.Get() : nullptr;
    return network != nullptr && network->IsShowing() ? network : nullptr;
}
} // namespace

void AdAutoplay::Install() {
    // The name equals AutoplayDrivers::AdWatcherName, by which the other players learn that
    // someone will close a video they ask for.
    AutoplayDrivers::Register(DriverName, [](engine::Engine& engine) { Watcher().RunFrame(engine); });
    ReportHooks::Register("ads", [] { return AdsReport(); });
    ReportHooks::Register("abTests", [] { return AbTestsReport(); });
    // The ad view while it counts down, and once its close button shows (the screen tour's shots).
    StopPoints::Register("rewarded-ad", [] {
        const engine::DesktopAdNetwork* network = ShowingNetwork();
        return network != nullptr && !network->CanClose();
    });
    StopPoints::Register("rewarded-ad-closable", [] {
        const engine::DesktopAdNetwork* network = ShowingNetwork();
        return network != nullptr && network->CanClose();
    });
    // Installed once per process; the game manager's events live as long.
    Vantorra::Game::GameManager::OnRewardedAdStarted.Add([](auto*, auto) { ++AdCounts().shown; });
    Vantorra::Game::GameManager::OnRewardedAdComplete.Add([](auto*, auto, auto) { ++AdCounts().completed; });
}

nlohmann::ordered_json AdAutoplay::AdsReport() {
    const Counts& counts = AdCounts();
    Vantorra::Ads::AdsManager* ads = Vantorra::Ads::AdsManager::Instance();
    // A show still on screen has not failed, so it is taken off the difference: 3 shown, 1
    // completed and 1 open give 3 - 1 - 1 = 1 failed.
    const bool open = ads != nullptr && ads->AdMediator() != nullptr && ads->AdMediator()->IsRewardedAdShowing();
    return {{"rewardedShown", counts.shown},
            {"rewardedCompleted", counts.completed},
            {"failed", counts.shown - counts.completed - (open ? 1 : 0)}};
}

nlohmann::ordered_json AdAutoplay::AbTestsReport() {
    // Made an object up front, because a default json value is null and an empty dictionary would
    // then report null instead of {}.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Pellora::PLRemoteConfig::ValuesDictionary)
        std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    return values;
}

bool AdAutoplay::CloseShowingAd(engine::InputSystem& input) {
    Vantorra::Content::RewardedAdView* component = ShowingView();
    engine::DesktopAdNetwork* network = ShowingNetwork();
    // A network can be found only through the view, so this test covers `component` as well.
    if (network == nullptr) return false;
    if (!network->CanClose()) return true; // watching: the reward comes only after the countdown
    // The result is not needed: while the button cannot be pressed, the next frame tries again.
    tap.Button(input, component->closeButton.Get());
    return true;
}

bool AdAutoplay::PressLevelCompleteBonus(engine::InputSystem& input) {
    if (bonusPressed) return false;
    Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
    Vantorra::UI::LevelCompleteScreen* screen = ui != nullptr ? ui->LevelCompleteScreen() : nullptr;
    if (screen == nullptr || !screen->gameObject()->activeInHierarchy() || !screen->IsActiveView() ||
        !screen->TallyFinished() || screen->IsEnding() || screen->BonusCollected())
        return false;
    engine::Transform* node = screen->transform()->Find(Vantorra::Content::ResultScreensLayout::ClaimBonusPath);
    if (!tap.Button(input, node ? node->gameObject()->GetComponent<engine::Button>() : nullptr)) return false;
    // Set after the finger really went down, so a button that is not pressable yet does not use up
    // the one press of the run.
    bonusPressed = true;
    return true;
}

void AdAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // Busy also sends the pending lift, so it must come before any new touch. With no pause, a tap
    // put down in frame 10 is lifted in 11 and the next may start in 12.
    if (input == nullptr || tap.Busy(*input)) return;
    if (CloseShowingAd(*input)) return;
    PressLevelCompleteBonus(*input);
}

} // namespace app
