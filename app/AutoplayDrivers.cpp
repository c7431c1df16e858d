/*
 * Keeps the scripted players in a list with an optional claim by name, and calls them in turn each
 * frame. Both live in function-local statics, so drivers can register at any point of start-up.
 */
#include "app/AutoplayDrivers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace app {

namespace {
std::vector<std::pair<std::string, AutoplayDrivers::Driver>>& Drivers() {
    static std::vector<std::pair<std::string, AutoplayDrivers::Driver>> drivers;
    return drivers;
}
std::string& ClaimedBy() {
    static std::string name;
    return name;
}
} // namespace

void AutoplayDrivers::Claim(const std::string& name) { ClaimedBy() = name; }

void AutoplayDrivers::Release(const std::string& name) {
    if (ClaimedBy() == name) ClaimedBy().clear();
}

const std::string& AutoplayDrivers::Claimant() { return ClaimedBy(); }

void AutoplayDrivers::Register(const std::string& name, Driver driver) {
    // Replacing keeps the entry's place, so the running order does not change.
    for (auto& entry : Drivers()) {
        if (entry.first == name) {
            entry.second = std::move(driver);
            return;
        }
    }
    Drivers().emplace_back(name, std::move(driver));
}

void AutoplayDrivers::Unregister(const std::string& name) {
    // A claim left behind by a removed driver would make RunFrame skip the others.
    Release(name);
    auto& drivers = Drivers();
    for (auto it = drivers.begin(); it != drivers.end(); ++it) {
        if (it->first == name) {
            drivers.erase(it);
            return;
        }
    }
}

void AutoplayDrivers::Clear() {
    Drivers().clear();
    ClaimedBy().clear();
}

bool AutoplayDrivers::Empty() {
    return Drivers().empty();
}

bool AutoplayDrivers::IsRegistered(const std::string& name) {
    for (const auto& entry : Drivers())
        if (entry.first == name) return true;
    return false;
}

void AutoplayDrivers::RunFrame(engine::Engine& engine) {
    // A copy, so a driver may register or remove drivers while it runs.
    const auto drivers = Drivers();
    for (const auto& [name, driver] : drivers) {
        // Calling an empty std::function would throw.
        if (!driver) continue;
        // Read afresh for each driver: when the second of three claims, the third is skipped in
        // this same frame, though the first has already run.
        if (!ClaimedBy().empty() && name != ClaimedBy()) continue;
        // One driver's exception is logged and the rest still get their turn.
        try {
            driver(engine);
        } catch (const std::exception& e) {
            engine::Log::Error("autoplay: driver '" + name + "' failed: " + e.what());
        }
    }
}

} // namespace app
