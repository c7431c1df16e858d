/*
 * Keeps a text label equal to the player's balance while the component is enabled, by reading the
 * balance again on every change event.
 */
#include "ui/CurrencyCounter.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

void CurrencyCounter::Awake() {
    MissingReferenceError::Require(static_cast<bool>(tallyCounter), "tallyCounter", "CurrencyCounter");
    MissingReferenceError::Require(static_cast<bool>(tallyLabel), "tallyLabel", "CurrencyCounter");
}

void CurrencyCounter::OnEnable() {
    if (setValueOnEnable) UpdateTallyCount();
    // The flag pairs each Add with one Remove, so a repeated enable does not register a second
    // handler.
    if (!listening) {
        currencyToken = Game::UserData::OnCurrencyChanged.Add(
            [this](float previous, float current) { OnCurrencyChanged(previous, current); });
        listening = true;
    }
}

void CurrencyCounter::OnDisable() {
    // Without a registration the token is not a valid one to remove.
    if (!listening) return;
    Game::UserData::OnCurrencyChanged.Remove(currencyToken);
    listening = false;
}

void CurrencyCounter::UpdateTallyCount() {
    Game::GameManager* gameManager = Game::GameManager::Instance();
    Game::UserData* userData = gameManager != nullptr ? gameManager->UserData() : nullptr;
    if (userData == nullptr) {
        engine::Log::Warning("CurrencyCounter :: no player state yet; the balance label is left as it is");
        return;
    }
    // The amount is written with two decimals and digit grouping after a dollar sign.
    if (engine::Text* label = tallyLabel.Get())
        label->SetText(engine::Format("${0:n2}", userData->CurrentCurrency()));
}

void CurrencyCounter::OnCurrencyChanged(float prevAmount, float currentAmount) {
    (void)prevAmount;
    (void)currentAmount;
    // The event's amounts are ignored: the label is filled from the player state, so enabling and
    // changing share one path.
    UpdateTallyCount();
}

} // namespace Vantorra::UI
