#pragma once
// Scripted players for --autoplay. A driver is called once per frame in the input stage, after the
// real input events, so the touches it injects reach the game the same frame. With no driver
// registered --autoplay does nothing.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class AutoplayDrivers {
public:
    using Driver = std::function<void(engine::Engine&)>;

    /// Registers (or replaces) a driver by name; drivers run in registration order.
    static void Register(const std::string& name, Driver driver);
    static void Unregister(const std::string& name);
    static void Clear();
    /// True when no driver is registered.
    static bool Empty();
    /// True when a driver is registered under `name`.
    static bool IsRegistered(const std::string& name);

    /// Name of the driver that watches a rewarded video to its end and closes it. The other players
    /// ask for videos (a doubled reward, a gift, a VIP shoe) only while one is registered; without it
    /// they take the choices that need none, so a run never waits on an ad nobody closes.
    static constexpr const char* AdWatcherName = "ads";
    /// Calls every driver once with `engine`.
    static void RunFrame(engine::Engine& engine);
};

} // namespace app
