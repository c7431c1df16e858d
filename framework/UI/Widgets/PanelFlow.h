#pragma once
// A flow of panels with a history: one panel is shown at a time; going to a panel remembers the one
// left, going back returns along the history. Panels are switched by activating their objects.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace Kestrion::UI::Utils {

class PanelFlow : public engine::Behaviour {
public:
    using PanelChangedDelegate = std::function<void()>;

    std::vector<engine::Ref<engine::CanvasGroup>> panels;
    engine::Ref<engine::CanvasGroup> openAtStart;
    bool doesGoBackOnEscape = false;
    engine::Event<> OnPanelChanged;

    engine::CanvasGroup* CurrentPanel() const { return currentPanel.Get(); }
    /// Index of the current panel in `panels`; 0 without a current panel, -1 when it is not listed.
    int CurrentPanelIndex() const;
    const std::vector<engine::Ref<engine::CanvasGroup>>& History() const { return panelHistory; }

    /// With openAtStart: every panel from the second on is hidden, then openAtStart is shown.
    void Start() override;
    void OnDestroy() override;

    virtual void GoToPanel(engine::CanvasGroup* panel);
    /// Only for a panel in the history: cuts the history from its first occurrence and shows it.
    virtual void GoBackToPanel(engine::CanvasGroup* panel);
    virtual void GoToNextPanel();
    virtual void GoToPreviousPanel();
    virtual void ResetToFirstPanel();
    /// The cancel input: back one panel when doesGoBackOnEscape (a details panel asks to confirm).
    void VRInput_OnCancel();

private:
    static void Show(engine::CanvasGroup* panel, bool shown);
    engine::Ref<engine::CanvasGroup> currentPanel;
    std::vector<engine::Ref<engine::CanvasGroup>> panelHistory;
};

} // namespace Kestrion::UI::Utils
