#pragma once
// Scripted players for --autoplay. A driver is called once per frame in the input stage, after the
// real input events, so the touches it injects reach the game the same frame. With no driver
// registered --autoplay does nothing. A driver that needs the screen to itself for a while (a
// pop-up that must be answered before play goes on) claims it: until it lets go, only it runs.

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
    /// Only the driver `name` runs from the next frame on, until Release(name). A second claim while
    /// one holds replaces it.
    static void Claim(const std::string& name);
    /// Ends the claim of `name`; nothing when another driver (or none) holds the claim.
    static void Release(const std::string& name);
    /// The driver holding the claim, or empty.
    static const std::string& Claimant();
    /// Calls every driver once with `engine` (only the claimant while a claim holds).
    static void RunFrame(engine::Engine& engine);
};

} // namespace app
