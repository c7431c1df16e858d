#pragma once
// The label that shows the player's balance. It follows every change of the balance at once (no
// count animation), also while the balance is negative.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "framework/Tally/TallyCounter.h"

namespace Vantorra::UI {

class CurrencyCounter : public engine::Behaviour {
public:
    /// Required beside the label (kept for the screens that count coins into it).
    engine::Ref<Kestrion::UI::TallyCounter> tallyCounter;
    engine::Ref<engine::Text> tallyLabel;
    /// Refresh the label whenever the counter is enabled.
    bool setValueOnEnable = true;

    /// Throws MissingReferenceError when tallyCounter or tallyLabel is unset.
    void Awake() override;
    /// Refreshes (when setValueOnEnable) and starts following the balance.
    void OnEnable() override;
    /// Stops following the balance.
    void OnDisable() override;
    /// Shows the current balance as "$1,234.50"; without a player state the label is left alone.
    void UpdateTallyCount();
    /// Handler of the player state's balance change.
    void OnCurrencyChanged(float prevAmount, float currentAmount);

private:
    engine::EventToken currencyToken = 0;
    bool listening = false;
};

} // namespace Vantorra::UI
