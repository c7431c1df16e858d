#pragma once
// Multicast event. Add returns a token that Remove takes. Raise calls a snapshot of the handlers, so
// a handler may add or remove handlers (itself included) during a raise: a handler removed during a
// raise is not called afterwards in that raise, one added is first called by the next raise.
// Not thread-safe: events are raised and changed on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the token stays valid until Remove or Clear.
    EventToken Add(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->token = nextToken++;
        slot->handler = std::move(handler);
        slots.push_back(slot);
        return slot->token;
    }
    /// Removes one handler; an unknown or already removed token does nothing.
    void Remove(EventToken token) {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                slots.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& slot : slots) slot->alive = false;
        slots.clear();
    }
    std::size_t Count() const { return slots.size(); }
    bool Empty() const { return slots.empty(); }

    /// Calls every handler present when the raise began, in the order they were added.
    void Raise(Args... args) const {
        if (slots.empty()) return;
        auto snapshot = slots;
        for (auto& slot : snapshot) {
            if (slot->alive && slot->handler) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Slot {
        EventToken token = 0;
        bool alive = true;
        Handler handler;
    };
    std::vector<std::shared_ptr<Slot>> slots;
    EventToken nextToken = 1;
};

/// Removes its handler when it goes out of scope; a member of the subscriber ties the subscription to
/// the subscriber's lifetime. The event must outlive the subscription (static events always do).
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        EventToken token = event.Add(std::move(handler));
        Event<Args...>* target = &event;
        remover = [target, token] { target->Remove(token); };
    }
    Subscription(Subscription&& other) noexcept : remover(std::move(other.remover)) { other.remover = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remover = std::move(other.remover);
            other.remover = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    /// Removes the handler now; safe to call twice.
    void Reset() {
        if (remover) {
            remover();
            remover = nullptr;
        }
    }
    bool Active() const { return static_cast<bool>(remover); }

private:
    std::function<void()> remover;
};

} // namespace engine
