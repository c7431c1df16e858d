/*
 * Runs the privacy panel from the request to the accepted answer. ShowGDPR marks the panel as
 * shown and starts a coroutine that waits for the A/B flag and then reveals one version; the
 * toggles feed a counter that unlocks the accept button, and ValidateGDPR hides everything and
 * passes the answer to the base. The shown flag pairs each increase of the hub's waiting count
 * with one decrease.
 */
#include "services/publisher/PLGDPR.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Pellora {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void PLGDPR::InitializeCallbacks() {
    PLGdprAbstract::InitializeCallbacks();
    if (engine::Button* button = PlayButton.Get()) {
        // The listener holds a Ref instead of a bare this, so a click after the panel is gone does
        // nothing.
        engine::Ref<PLGDPR> self(this);
        button->onClick.AddListener([self] {
            if (PLGDPR* panel = self.Get()) panel->ValidateGDPR();
        });
    }
}

void PLGDPR::ShowGDPR() {
    if (shown) return;
    // Set before the coroutine starts, so a second request during the A/B wait neither counts
    // another prompt nor starts another coroutine.
    shown = true;
    ++PLTrackingAutorization::promptsWaitingForPlayer;
    ++PLTrackingAutorization::promptsShown;
    StartCoroutine(CR_Show());
}

engine::Routine PLGDPR::CR_Show() {
    if (UpdatedGDPRFlag) {
        auto known = engine::Wait::Until([] { return UpdatedGDPRFlag && UpdatedGDPRFlag().has_value(); });
        if (!UpdatedGDPRFlag().has_value()) co_yield known;
    }
    const bool second = UpdatedGDPRFlag ? UpdatedGDPRFlag().value_or(false) : false;
    // The wait can span frames, and shown may have been cleared meanwhile; going on would reveal a
    // panel that no longer expects an answer.
    if (!shown) co_return;
    SetActive(GPDRV2, second);
    SetActive(GPDR, !second);
    SetActive(backButtonV2, false);
    SetActive(settingsPanelV2, false);
    if (engine::Button* button = PlayButton.Get()) button->gameObject()->SetActive(true);
    SetPlayButtonState();
    Log(std::string("Showing the privacy panel, version ") + (second ? "2" : "1"));
}

void PLGDPR::CheckToggle(bool isOn) {
    // The count moves by one per call, so calls must match real changes: three toggles on give 3
    // and enable the button, and turning one off gives 2 and disables it.
    activeButton += isOn ? 1 : -1;
    SetPlayButtonState();
}

void PLGDPR::SetPlayButtonState() {
    if (engine::Button* button = PlayButton.Get()) button->SetInteractable(activeButton == RequiredToggles);
}

void PLGDPR::OnPressSettingsButtonV2() {
    SetActive(backButtonV2, true);
    SetActive(settingsPanelV2, true);
}

void PLGDPR::OnPressBackButtonV2() {
    SetActive(backButtonV2, false);
    SetActive(settingsPanelV2, false);
}

void PLGDPR::ValidateGDPR() {
    if (!shown) return;
    SetActive(GPDR, false);
    SetActive(GPDRV2, false);
    SetActive(settingsPanelV2, false);
    SetActive(backButtonV2, false);
    if (engine::Button* button = PlayButton.Get()) button->gameObject()->SetActive(false);
    // Cleared before the answer goes out, so a repeated click returns early and OnDestroy does not
    // lower the waiting count again.
    shown = false;
    --PLTrackingAutorization::promptsWaitingForPlayer;
    GDPRAnswered(true);
}

void PLGDPR::OnDestroy() {
    // A panel destroyed while unanswered gives back its place in the waiting count but reports no
    // answer.
    if (shown) {
        shown = false;
        --PLTrackingAutorization::promptsWaitingForPlayer;
    }
    PLGdprAbstract::OnDestroy();
}

} // namespace Pellora
