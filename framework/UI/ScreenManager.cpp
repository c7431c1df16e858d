/*
 * Keeps the ordered stack of open views and calls their Enter, Exit, Defocus and Refocus hooks as
 * it changes. PushView and PopTop make the actual changes; PopView and GoToView are built on
 * PopTop. Hooks may call back into the manager, so the stack is already updated when Enter or Exit
 * runs. Methods that change the stack prune dead handles first, while the const queries skip them.
 */
#include "framework/UI/ScreenManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/UI/UIView.h"

#include <algorithm>

namespace Kestrion::UI {

void ScreenManager::Awake() {
    for (UIView* view : gameObject()->GetComponentsInChildren<UIView>(false)) {
        // The start view is spared because Load below is about to enter it.
        if (openAtStart && static_cast<UIView*>(openAtStart.Get()) == view) continue;
        view->gameObject()->SetActive(false);
    }
    if (UIScreen<void>* start = openAtStart.Get()) start->Load(start->OpenOnTopDefault());
}

void ScreenManager::Prune() {
    // A destroyed view counts as absent; dropping it keeps "top" meaningful.
    std::erase_if(stateStack, [](const engine::Ref<UIView>& v) { return !v; });
}

UIView* ScreenManager::CurrentView() const {
    for (auto it = stateStack.rbegin(); it != stateStack.rend(); ++it)
        if (UIView* v = it->Get()) return v;
    return nullptr;
}

bool ScreenManager::IsActiveView(const UIView* view) const { return view != nullptr && CurrentView() == view; }

bool ScreenManager::IsActiveOrCovered(const UIView* view) const {
    // A dead handle also reads as null, so without this check a null argument could match one.
    if (view == nullptr) return false;
    return std::any_of(stateStack.begin(), stateStack.end(),
                       [view](const engine::Ref<UIView>& v) { return v.Get() == view; });
}

std::size_t ScreenManager::Depth() const {
    return static_cast<std::size_t>(
        std::count_if(stateStack.begin(), stateStack.end(), [](const engine::Ref<UIView>& v) { return bool(v); }));
}

void ScreenManager::DebugLog(const std::string& text) const {
    if (isDebugging && engine::Application::isDebugBuild()) engine::Log::Info("[ScreenManager]:: " + text);
}

void ScreenManager::PushView(UIView* view) {
    // Refusing a view already on the stack keeps each live view there at most once.
    if (view == nullptr || IsActiveOrCovered(view)) return;
    Prune();
    if (UIView* previous = CurrentView()) {
        previous->Defocus(view);
        DebugLog("Defocused View (" + previous->Name() + ")");
    }
    stateStack.emplace_back(view);
    view->Enter();
    DebugLog("Entered View (" + view->Name() + ")");
}

void ScreenManager::PopTop() {
    Prune();
    if (stateStack.empty()) return; // never touch an empty stack
    UIView* top = stateStack.back().Get();
    // Removed before Exit, so that the view no longer counts as active while its own hooks run.
    stateStack.pop_back();
    top->Exit();
    DebugLog("Exited View (" + top->Name() + ")");
    if (UIView* next = CurrentView()) {
        next->Refocus(top);
        DebugLog("Refocused View (" + next->Name() + ")");
    }
}

void ScreenManager::PopView() {
    Prune();
    // Counted after pruning, so a dead handle cannot make the only live view look poppable.
    if (stateStack.size() <= 1) return;
    PopTop();
}

void ScreenManager::GoToView(UIView* view) {
    if (view == nullptr) return;
    Prune();
    // With A, B, C on the stack, going to A pops C and B. Going to C pops all three, since C is
    // not at the bottom, and then enters it afresh.
    while (!stateStack.empty() && !(stateStack.size() == 1 && stateStack.front().Get() == view)) {
        const std::size_t before = stateStack.size();
        PopTop();
        Prune();
        if (stateStack.size() >= before) break; // a hook pushed something back: do not spin
    }
    // Nothing is pushed when `view` was uncovered at the bottom or when the loop broke off.
    if (stateStack.empty()) PushView(view);
}

} // namespace Kestrion::UI
