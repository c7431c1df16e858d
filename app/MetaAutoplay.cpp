/*
 * Plays the parts of the game around the levels: buys one decoration during a level, and in the
 * store collects and picks accessories and claims challenges. RunFrame acts only when the previous
 * tap is done and the top screen has finished opening, then takes the branch for that screen. The
 * member flags carry the plan across frames and screens, and most are set once and kept, so those
 * errands happen once per run. The report hooks read the live game state instead of these flags.
 */
#include "app/MetaAutoplay.h"

#include "app/AutoplayDrivers.h"
#include "app/ReportHooks.h"
#include "game/state/ABTestingManager.h"
#include "game/state/ChallengeManager.h"
#include "game/state/EnvironmentData.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/AccessoriesScreen.h"
#include "ui/AccessoryListItem.h"
#include "ui/AccessoryUnlockedScreen.h"
#include "ui/ChallengeParentScreen.h"
#include "ui/ChallengeRow.h"
#include "ui/ChallengeScreen.h"
#include "ui/ChallengesTabController.h"
#include "ui/ChallengesTabItem.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/InGameScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/UIManager.h"

#include "game/state/AccessoryData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace app {

namespace {

namespace UI = Vantorra::UI;

// Null when there is no game manager or it has no user data yet, so callers must check.
Vantorra::Game::UserData* Player() {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

} // namespace

void MetaAutoplay::Install() {
    auto collector = std::make_shared<MetaAutoplay>();
    AutoplayDrivers::Register(DriverName, [collector](engine::Engine& engine) { collector->RunFrame(engine); });
    ReportHooks::Register("unlockedEnvironments", []() -> nlohmann::ordered_json {
        Vantorra::Game::UserData* user = Player();
        // Without a player the report shows null, which keeps that case apart from an empty list
        // of unlocked items.
        if (user == nullptr) return nullptr;
        return user->UnlockedEnvironmentIds();
    });
    ReportHooks::Register("unlockedAccessories", []() -> nlohmann::ordered_json {
        Vantorra::Game::UserData* user = Player();
        if (user == nullptr) return nullptr;
        // Brushes too: the daily gift gives either through the accessory pop-up.
        return user->GetAllUnlockedItemIds();
    });
    ReportHooks::Register("challengesClaimed", []() -> nlohmann::ordered_json {
        Vantorra::Game::ChallengeManager* manager = Vantorra::Game::ChallengeManager::Instance();
        return manager != nullptr ? manager->ClaimCount() : 0;
    });
}

bool MetaAutoplay::InStore() {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    // Excludes a running level, so InStore and InLevel are never both true.
    return game != nullptr && game->IsSceneSetToStore() && !game->LevelInProgress();
}

bool MetaAutoplay::InLevel() {
    Vantorra::Game::GameManager* game = Vantorra::Game::GameManager::Instance();
    return game != nullptr && game->LevelInProgress();
}

void MetaAutoplay::RunFrame(engine::Engine&) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr || tap.Busy(*input)) return;
    UI::UIManager* ui = UI::UIManager::Instance();
    if (ui == nullptr || ui->ScreenManager() == nullptr) return;
    Kestrion::UI::UIView* top = ui->ScreenManager()->CurrentView();
    if (top == nullptr || !top->HasFinishedOpening()) return;

    // The in-game offer of the next decoration: bought once, between the painter's strokes.
    if (InLevel() && !boughtDecoration) {
        UI::InGameScreen* inGame = ui->InGameScreen();
        UI::EnvironmentUnlockButton* offer = inGame ? inGame->environmentUnlockButton.Get() : nullptr;
        const Vantorra::Data::EnvironmentData* decoration = offer ? offer->EnvironmentData() : nullptr;
        Vantorra::Game::UserData* user = Player();
        // The tap comes last in the chain because it has an effect: it is tried only once the
        // offer is on the top screen, is sold for currency, is affordable and no finger is down. A
        // decoration costing 500 is left alone at 499 and tapped at 500.
        if (top == inGame && decoration != nullptr && user != nullptr &&
            decoration->unlockType == Vantorra::Data::EnvironmentUnlockType::CurrencyCost &&
            user->CurrentCurrency() >= static_cast<float>(decoration->cost) && input->Snapshot().TouchCount() == 0 &&
            tap.Button(*input, offer->unlockButton.Get())) {
            engine::Log::Info("autoplay: buying the decoration '" + decoration->Id() + "'");
            boughtDecoration = true;
        }
        // Until the purchase is made, a level's frames end here. Afterwards they end at the store
        // check below.
        return;
    }
    if (!InStore()) return;

    if (UI::AccessoryUnlockedScreen* unlocked = ui->AccessoryUnlockedScreen(); unlocked != nullptr && top == unlocked) {
        // Its buttons take touches once the icon has grown in.
        engine::GameObject* collect = unlocked->collectButton.Get();
        if (collect != nullptr && tap.Button(*input, collect->GetComponent<engine::Button>()))
            engine::Log::Info("autoplay: collecting the new accessory");
        return;
    }
    if (UI::AccessoriesScreen* accessories = ui->AccessoriesScreen(); accessories != nullptr && top == accessories) {
        // Picks one unlocked accessory that is not yet selected, then leaves the screen open until
        // a later frame closes it.
        if (!pickedAccessory) {
            for (const auto& row : accessories->Rows()) {
                const Vantorra::Game::AccessoryData* item = row ? row->AccessoryData() : nullptr;
                if (item == nullptr || !row->IsUnlocked() || row->IsSelected()) continue;
                if (tap.Button(*input, row->gameObject()->GetComponent<engine::Button>())) {
                    engine::Log::Info("autoplay: picking the accessory '" + item->Id() + "'");
                    pickedAccessory = true;
                    return;
                }
            }
            // Also set when no row could be picked, so the search is not repeated and the screen
            // can be closed.
            pickedAccessory = true;
        }
        tap.Button(*input, AutoplayTap::Find(accessories->transform(), "CloseButton"));
        return;
    }
    if (UI::ChallengeParentScreen* challenges = ui->ChallengesScreen(); challenges != nullptr && top == challenges) {
        UI::ChallengesTabController* tabs = challenges->ChallengesTabController();
        UI::ChallengesTabItem* tab = tabs ? tabs->ActiveTab() : nullptr;
        // Found through the active tab, so the same claiming code serves whichever panel is
        // showing.
        UI::ChallengeScreen* panel =
            tab && tab->ContentHolder() ? tab->ContentHolder()->gameObject()->GetComponent<UI::ChallengeScreen>() : nullptr;
        if (panel != nullptr) {
            // One claim per frame: the first row whose button takes the tap wins, and the big
            // reward is tried only when no row did. Later frames come back for the rest.
            for (const auto& row : panel->RowItems())
                if (row && tap.Button(*input, row->claimButton.Get())) {
                    engine::Log::Info("autoplay: claiming a challenge");
                    return;
                }
            if (tap.Button(*input, panel->rewardClaimButton.Get())) {
                engine::Log::Info("autoplay: claiming a challenge's big reward");
                return;
            }
        }
        if (!visitedWeekly && tabs != nullptr) {
            // Then the weekly panel, through its tab as a player would.
            engine::Button* weekly = AutoplayTap::Find(tabs->transform(), "WeeklyTab");
            // A missing tab counts as visited, since waiting for it would keep the screen open for
            // good. A refused tap leaves the flag unset and is tried again.
            if (weekly == nullptr || tap.Button(*input, weekly)) visitedWeekly = true;
            return;
        }
        // Cleared on the way out, so the next time the screen opens the weekly tab is visited
        // again.
        visitedWeekly = false;
        tap.Button(*input, AutoplayTap::Find(challenges->transform(), "BackButton"));
        return;
    }

    // The store's own menu, before it takes shelf taps, so the shopper's shelf tap never races ours.
    UI::MainMenuScreen* menu = ui->MainMenuScreen();
    if (menu == nullptr || top != menu || menu->CanEditUnlockedShoe()) return;
    // If the button refuses the tap, the flag stays false and the code goes on to the challenges
    // in the same frame.
    if (!openedAccessories && tap.Button(*input, menu->accessoriesButton.Get())) {
        engine::Log::Info("autoplay: opening the accessories screen");
        openedAccessories = true;
        return;
    }
    Vantorra::Game::ChallengeManager* manager = Vantorra::Game::ChallengeManager::Instance();
    Vantorra::Analytics::ABTestingManager* ab = Vantorra::Analytics::ABTestingManager::Instance();
    // The screen is opened only while something is unclaimed. Without that test the driver would
    // keep opening and closing it with nothing to do.
    if (manager == nullptr || ab == nullptr || !ab->Challenges() || manager->UnclaimedCount() == 0) return;
    engine::GameObject* daily = menu->DailyChallengeButton();
    if (daily != nullptr && tap.Button(*input, daily->GetComponent<engine::Button>()))
        engine::Log::Info("autoplay: opening the challenges");
}

} // namespace app
