#pragma once
// A view on the screen stack. It drives its own animator through the bools "IsOpen" and "IsFocused"
// and reports itself open (or closed) only once the animator has left its "Opening" (or "Closing")
// state, checked at the end of each frame.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/UI/IViewState.h"

namespace Kestrion::UI {

class ScreenManager;

enum class AnimState { Closed = 0, Closing = 1, Open = 2, Opening = 3 };

class UIView : public engine::Behaviour, public IViewState {
public:
    static constexpr const char* OPEN_PARAM_NAME = "IsOpen";
    static constexpr const char* FOCUS_PARAM = "IsFocused";
    static constexpr const char* OPENING_STATE_NAME = "Opening";
    static constexpr const char* CLOSING_STATE_NAME = "Closing";
    static int openParamId();
    static int focusParamId();

    engine::Event<> OnShowing;
    engine::Event<> OnShow;
    engine::Event<> OnHiding;
    engine::Event<> OnHide;

    std::string Name() const override;

    /// Whether Load/OpenSelf without an argument opens on top (true) or replaces the stack.
    virtual bool OpenOnTopDefault() const { return true; }
    /// Finds the animator and the manager; runs once.
    virtual void Init();
    void Awake() override;
    void OnEnable() override;
    void Enter() override;
    void Exit() override;
    void Refocus(IViewState* fromState) override;
    void Defocus(IViewState* toState) override;
    void OpenSelf() { OpenSelf(OpenOnTopDefault()); }
    virtual void OpenSelf(bool openOnTop);
    /// Pops the top view of the manager (whichever view is on top).
    virtual void CloseSelf();

    ScreenManager* GetScreenManager();
    AnimState State() const { return animationState; }
    bool HasFinishedOpening() const { return animationState == AnimState::Open; }
    bool HasFinishedClosing() const { return animationState == AnimState::Closed; }
    bool IsActiveView();
    bool IsActiveOrCovered();

protected:
    engine::Ref<engine::Animator> animator;
    AnimState animationState = AnimState::Closed;
    bool isInitialized = false;

private:
    engine::Routine CR_Open();
    engine::Routine CR_Close();
    bool AnimatorIsOpen() const;
    bool StillIn(const char* stateName, bool previous) const;
    engine::Ref<ScreenManager> screenManager;
    bool openFlag = false; // "IsOpen" as last set, for views without an animator
};

/// A view for a screen opened with a data record T; overrides take in the data, the base opens it.
/// `UIScreen<>` (T = void) is the view of a screen without data.
template <typename T = void>
class UIScreen : public UIView {
public:
    void Load(T screenData) { Load(std::move(screenData), OpenOnTopDefault()); }
    virtual void Load(T screenData, bool openOnTop) {
        (void)screenData;
        OpenSelf(openOnTop);
    }
};

template <>
class UIScreen<void> : public UIView {
public:
    void Load() { Load(OpenOnTopDefault()); }
    virtual void Load(bool openOnTop) { OpenSelf(openOnTop); }
};

} // namespace Kestrion::UI
