#pragma once
// The tracking-authorisation provider of the desktop build: the first start asks the player through
// the game's own dialog (built by the installed view builder) whether ads and measurements may use
// the device's advertising identifier; the choice is kept, so the dialog shows once. While it shows,
// the consent sequence waits for the player without a timeout.

#include "services/publisher/PLATTAbstract.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Pellora {

class PLTrackingPrompt : public PLATTAbstract<PLTrackingPrompt> {
public:
    /// Builds the dialog for `prompt`; returns its root, destroyed once the player answers. Without a
    /// builder there is nobody to ask: the answer is "not allowed" for this run and nothing is stored.
    using ViewBuilder = std::function<engine::GameObject*(PLTrackingPrompt&)>;
    static void SetViewBuilder(ViewBuilder builder) { viewBuilder = std::move(builder); }

    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "ATT"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("ATT"); }

    /// True while the dialog waits for the player.
    bool IsShowing() const { return showing; }
    /// The dialog's buttons: closes it, keeps the choice and answers the hub. Ignored when not showing.
    void Answer(bool allowed);
    /// The dialog's root while it shows.
    engine::GameObject* View() const { return view.Get(); }

    void OnDestroy() override;

protected:
    void ShowPrompt() override;

private:
    static inline ViewBuilder viewBuilder;
    engine::Ref<engine::GameObject> view;
    bool showing = false;
};

} // namespace Pellora
