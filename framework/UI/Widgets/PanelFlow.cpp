/*
 * Switches panels by hiding the current one, showing the target and raising OnPanelChanged last,
 * when currentPanel already holds the target. GoToPanel adds the panel left to panelHistory; the
 * back moves take entries off without adding any. Reset returns to the oldest entry, or to
 * openAtStart when there is no history.
 */
#include "framework/UI/Widgets/PanelFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Kestrion::UI::Utils {

void PanelFlow::Show(engine::CanvasGroup* panel, bool shown) {
    if (panel != nullptr) panel->gameObject()->SetActive(shown);
}

int PanelFlow::CurrentPanelIndex() const {
    engine::CanvasGroup* current = currentPanel.Get();
    if (current == nullptr) return 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].Get() == current) return static_cast<int>(i);
    }
    return -1;
}

void PanelFlow::Start() {
    if (!openAtStart) return;
    for (std::size_t i = 1; i < panels.size(); ++i) Show(panels[i].Get(), false);
    GoToPanel(openAtStart.Get());
}

void PanelFlow::OnDestroy() { OnPanelChanged.Clear(); }

void PanelFlow::GoToPanel(engine::CanvasGroup* panel) {
    if (engine::CanvasGroup* current = currentPanel.Get()) {
        Show(current, false);
        // With no current panel nothing is recorded; A, then B, then C leaves [A, B].
        panelHistory.emplace_back(current);
    }
    Show(panel, true);
    currentPanel = panel;
    OnPanelChanged.Raise();
}

void PanelFlow::GoBackToPanel(engine::CanvasGroup* panel) {
    const auto it = std::find_if(panelHistory.begin(), panelHistory.end(),
                                 [panel](const engine::Ref<engine::CanvasGroup>& entry) { return entry.Get() == panel; });
    if (panel == nullptr || it == panelHistory.end()) return;
    // With history [A, B, C] and D shown, going back to B leaves [A]: B becomes current and C is
    // forgotten.
    panelHistory.erase(it, panelHistory.end());
    Show(currentPanel.Get(), false);
    Show(panel, true);
    currentPanel = panel;
    OnPanelChanged.Raise();
}

void PanelFlow::GoToNextPanel() {
    const int index = CurrentPanelIndex();
    // An unlisted current panel (-1) stops here; with no current panel the index is 0, so panel 1
    // opens.
    if (index < 0 || index + 1 >= static_cast<int>(panels.size())) return;
    GoToPanel(panels[static_cast<std::size_t>(index + 1)].Get());
}

void PanelFlow::GoToPreviousPanel() {
    if (panelHistory.empty()) return;
    Show(currentPanel.Get(), false);
    engine::CanvasGroup* previous = panelHistory.back().Get();
    panelHistory.pop_back();
    Show(previous, true);
    currentPanel = previous;
    OnPanelChanged.Raise();
}

void PanelFlow::ResetToFirstPanel() {
    engine::CanvasGroup* target = nullptr;
    if (!panelHistory.empty()) {
        target = panelHistory.front().Get();
        panelHistory.clear();
        Show(currentPanel.Get(), false);
        // Cleared so that GoToPanel does not record the panel just hidden, which would refill the
        // history.
        currentPanel = nullptr;
    } else if (openAtStart) {
        target = openAtStart.Get();
    } else {
        return;
    }
    GoToPanel(target);
}

void PanelFlow::VRInput_OnCancel() {
    if (!doesGoBackOnEscape) return;
    // This panel stays open on cancel; only a message is logged.
    if (engine::CanvasGroup* current = currentPanel.Get(); current && current->gameObject()->GetName() == "GroupDetailsPanel") {
        engine::Log::Info("Display Pop UP confirmation");
        return;
    }
    GoToPreviousPanel();
}

} // namespace Kestrion::UI::Utils
