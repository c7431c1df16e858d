/*
 * Keeps the accept button in step with the agreement toggle and, on acceptance, records the
 * consent before passing it on and starting the ads.
 */
#include "ui/ConsentScreen.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "services/ads/AdMediator.h"
#include "services/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"

namespace Vantorra::UI {

void ConsentScreen::Load(bool openOnTop) {
    UIScreen::Load(openOnTop);
    if (engine::Button* button = acceptButton.Get()) button->SetInteractable(false);
}

void ConsentScreen::OnPressPrivacyLink() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    // Both a missing content manager and a missing library end here, since the address comes from
    // the library's constants.
    if (library == nullptr) {
        engine::Log::Error("ConsentScreen: no game library; the privacy page is not opened");
        return;
    }
    engine::UrlOpener::Open(library->GetConstants().privacyUrl);
}

void ConsentScreen::OnToggleChanged(bool isEnabled) {
    if (engine::Button* button = acceptButton.Get()) button->SetInteractable(isEnabled);
}

void ConsentScreen::OnPressAccept() {
    Game::GameManager* game = Game::GameManager::Instance();
    // The order matters: the player's consent is stored first, then forwarded, and the ad units
    // start last. An absent manager only skips its own step, and the screen closes regardless.
    if (Game::UserData* user = game ? game->UserData() : nullptr) user->SetConsent(true, true);
    if (game != nullptr) game->SetAllConsentSettings();
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (Ads::AdMediator* mediator = ads ? ads->AdMediator() : nullptr) mediator->InitAdUnits();
    CloseSelf();
}

} // namespace Vantorra::UI
