#pragma once

#include <string>

namespace Kestrion::UI {

/// A view that can sit on the screen stack.
class IViewState {
public:
    virtual ~IViewState() = default;
    /// The view's name (its scene object's name), for logs.
    virtual std::string Name() const = 0;
    /// Pushed onto the stack.
    virtual void Enter() = 0;
    /// Popped off the stack.
    virtual void Exit() = 0;
    /// Uncovered again; `fromState` is the view that was popped.
    virtual void Refocus(IViewState* fromState) = 0;
    /// Covered; `toState` is the view pushed over it.
    virtual void Defocus(IViewState* toState) = 0;
};

} // namespace Kestrion::UI
