/*
 * Keeps one process-wide list of named predicates plus a single fallback, and answers by name
 * whether a point holds now. Lookups are linear and follow registration order.
 */
#include "app/StopPoints.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace app {

namespace {
struct Registry {
    std::vector<std::pair<std::string, StopPoints::Predicate>> points;
    StopPoints::Fallback fallback;
};

// Built on first use, so a registration made during static initialisation still finds a
// constructed registry.
Registry& Points() {
    static Registry registry;
    return registry;
}
} // namespace

void StopPoints::Register(const std::string& name, Predicate predicate) {
    for (auto& entry : Points().points) {
        if (entry.first == name) {
            // Replacing in place keeps the name's position in Names and avoids duplicates.
            entry.second = std::move(predicate);
            return;
        }
    }
    Points().points.emplace_back(name, std::move(predicate));
}

void StopPoints::SetFallback(Fallback fallback) {
    Points().fallback = std::move(fallback);
}

void StopPoints::Clear() {
    Points().points.clear();
    Points().fallback = nullptr;
}

std::vector<std::string> StopPoints::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Points().points)
        names.push_back(entry.first);
    return names;
}

bool StopPoints::Reached(const std::string& name) {
    try {
        // A registered name never reaches the fallback: an empty predicate reads false instead.
        for (const auto& [key, predicate] : Points().points)
            if (key == name) return predicate && predicate();
        return Points().fallback && Points().fallback(name);
    } catch (const std::exception& e) {
        engine::Log::Error("stop point '" + name + "' failed: " + e.what());
        return false;
    }
}

} // namespace app
