#pragma once
// Listener list of the interface controls (a button's onClick, a toggle's onValueChanged, ...), in
// the shape game code wires them: AddListener / RemoveListener / RemoveAllListeners / Invoke.
// Built on Event, so listeners may add or remove listeners while it is invoked.

#include "engine/core/Event.h"

#include <functional>

namespace engine {

template <typename... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; keep the token to remove it again (std::function cannot be compared).
    EventToken AddListener(Listener listener) { return listeners.Add(std::move(listener)); }
    /// Removes one listener; an unknown token does nothing.
    void RemoveListener(EventToken token) { listeners.Remove(token); }
    /// Removes every listener added in code.
    void RemoveAllListeners() { listeners.Clear(); }
    /// Calls every listener present when the call began, in the order they were added.
    void Invoke(Args... args) const { listeners.Raise(args...); }
    std::size_t GetListenerCount() const { return listeners.Count(); }

private:
    Event<Args...> listeners;
};

} // namespace engine
