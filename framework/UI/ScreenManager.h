#pragma once
// The screen stack: a view opens on top (the views below stay open, defocused) or replaces the stack.
// The stack holds checked handles, so a view destroyed while on it reads as absent and is skipped.

#include "engine/core/Component.h"
#include "framework/UI/IViewState.h"

#include <vector>

namespace Kestrion::UI {

class UIView;
template <typename T>
class UIScreen;

class ScreenManager : public engine::Behaviour {
public:
    /// Loaded when the manager wakes; every other view under the manager starts deactivated.
    engine::Ref<UIScreen<void>> openAtStart;
    /// Writes the stack log (debug builds only).
    bool isDebugging = false;

    void Awake() override;

    /// The top view, or nullptr when the stack is empty.
    UIView* CurrentView() const;
    bool IsActiveView(const UIView* view) const;
    bool IsActiveOrCovered(const UIView* view) const;
    /// Opens `view` on top; a view already on the stack keeps its place and nothing happens.
    void PushView(UIView* view);
    /// Closes the top view and refocuses the one below; the last view is never popped this way.
    void PopView();
    /// Pops until `view` is the only one (uncovering it), or replaces the stack with it.
    void GoToView(UIView* view);
    std::size_t Depth() const;

private:
    void PopTop();
    void Prune();
    void DebugLog(const std::string& text) const;
    std::vector<engine::Ref<UIView>> stateStack;
};

} // namespace Kestrion::UI
