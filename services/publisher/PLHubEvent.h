#pragma once
// The two kinds of hub operation the publisher's modules register on.
//
// A combined event keeps every handler and runs them in the order they were added; an assigned event
// keeps one handler and a later assignment replaces the earlier one. Both hand the registering module
// a PLRegistration, which takes its handler off the hub when it ends. Modules keep their
// registrations as members, so a destroyed module is never called through a hub. Main thread only.

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <utility>

namespace Pellora {

/// Removes one hub handler when it ends (destroyed, reset or moved over); movable, not copyable.
class PLRegistration {
public:
    PLRegistration() = default;
    explicit PLRegistration(std::function<void()> remover) : remover(std::move(remover)) {}
    PLRegistration(PLRegistration&& other) noexcept : remover(std::exchange(other.remover, nullptr)) {}
    PLRegistration& operator=(PLRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            remover = std::exchange(other.remover, nullptr);
        }
        return *this;
    }
    PLRegistration(const PLRegistration&) = delete;
    PLRegistration& operator=(const PLRegistration&) = delete;
    ~PLRegistration() { Reset(); }
    /// Takes the handler off its hub now; safe to call twice.
    void Reset() {
        if (remover) std::exchange(remover, nullptr)();
    }

private:
    std::function<void()> remover;
};

/// Handlers accumulate and run in the order they were added.
template <typename... Args>
class PLHubEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; it stays until the returned registration ends.
    [[nodiscard]] PLRegistration Add(Handler handler) {
        const engine::EventToken token = event->Add(std::move(handler));
        std::weak_ptr<engine::Event<Args...>> weak = event;
        return PLRegistration([weak, token] {
            if (auto target = weak.lock()) target->Remove(token);
        });
    }
    /// Runs every handler; nothing happens without one.
    void Raise(Args... args) const { event->Raise(args...); }
    bool Empty() const { return event->Empty(); }
    std::size_t Count() const { return event->Count(); }

private:
    // Shared so a registration that outlives the hub (at process exit) finds nothing to remove.
    std::shared_ptr<engine::Event<Args...>> event = std::make_shared<engine::Event<Args...>>();
};

/// One handler; the last assignment wins. The registration of a replaced handler removes nothing.
template <typename... Args>
class PLAssignedEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Replaces the handler; it stays until it is replaced or the returned registration ends.
    [[nodiscard]] PLRegistration Assign(Handler handler) {
        const std::uint64_t id = ++state->nextId;
        state->currentId = id;
        state->handler = std::move(handler);
        std::weak_ptr<State> weak = state;
        return PLRegistration([weak, id] {
            auto target = weak.lock();
            if (!target || target->currentId != id) return;
            target->currentId = 0;
            target->handler = nullptr;
        });
    }
    /// Runs the handler; false when there is none.
    bool Raise(Args... args) const {
        Handler handler = state->handler; // a copy: the handler may replace itself
        if (!handler) return false;
        handler(args...);
        return true;
    }
    bool Empty() const { return !state->handler; }

private:
    struct State {
        Handler handler;
        std::uint64_t currentId = 0;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Pellora
