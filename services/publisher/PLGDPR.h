#pragma once
// The publisher's privacy panel, drawn with the game's interface. Two versions exist: the first
// (`GPDR`) and the second (`GPDRV2`, with a settings page that explains each purpose), chosen by the
// A/B flag UpdatedGDPR once the A/B values are known. Each shows three toggles; the shared accept
// button (`PlayButton`) is usable exactly while all three are on. The panel has no refusal: a player
// who does not accept stays on it, and the consent sequence waits for them.
//
// The layout sets the references before the module wakes (waking wires the accept button).

#include "services/publisher/PLGdprAbstract.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Pellora {

class PLGDPR : public PLGdprAbstract<PLGDPR> {
public:
    /// Toggles that must be on before the accept button can be used.
    static constexpr int RequiredToggles = 3;

    // Set by the layout.
    engine::Ref<engine::GameObject> GPDR;
    engine::Ref<engine::GameObject> GPDRV2;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::GameObject> backButtonV2;
    engine::Ref<engine::GameObject> settingsPanelV2;
    /// How many of the shown panel's toggles are on.
    int activeButton = 0;

    /// The A/B flag UpdatedGDPR once the A/B values are known; none before. The game installs it;
    /// without it the first version shows at once.
    static inline std::function<std::optional<bool>()> UpdatedGDPRFlag;

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "CV GDPR"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("GDPR"); }
    void InitializeCallbacks() override;

    bool IsShown() const { return shown; }
    /// Shows the panel once the A/B values are known.
    void ShowGDPR() override;
    /// A toggle of the panel changed (its listener).
    void CheckToggle(bool isOn);
    void OnPressSettingsButtonV2();
    void OnPressBackButtonV2();
    /// The accept button: hides the panel and answers yes. Ignored while the panel is not shown.
    void ValidateGDPR();

    void OnDestroy() override;

private:
    engine::Routine CR_Show();
    void SetPlayButtonState();

    bool shown = false;
};

} // namespace Pellora
