/*
 * Keeps the providers in one list of key and function pairs that is searched in order. Keys and
 * Fill therefore follow registration order, and a replaced provider keeps its place.
 */
#include "app/ReportHooks.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace app {

namespace {
std::vector<std::pair<std::string, ReportHooks::Provider>>& Providers() {
    // Created on first use, so Register also works during the static initialisation of another
    // source file.
    static std::vector<std::pair<std::string, ReportHooks::Provider>> providers;
    return providers;
}
} // namespace

void ReportHooks::Register(const std::string& key, Provider provider) {
    for (auto& entry : Providers()) {
        if (entry.first == key) {
            entry.second = std::move(provider);
            return;
        }
    }
    Providers().emplace_back(key, std::move(provider));
}

void ReportHooks::Unregister(const std::string& key) {
    auto& providers = Providers();
    for (auto it = providers.begin(); it != providers.end(); ++it) {
        if (it->first == key) {
            providers.erase(it);
            return;
        }
    }
}

void ReportHooks::Clear() {
    Providers().clear();
}

std::vector<std::string> ReportHooks::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : Providers())
        keys.push_back(entry.first);
    return keys;
}

void ReportHooks::Fill(nlohmann::ordered_json& report) {
    for (const auto& [key, provider] : Providers()) {
        try {
            // An empty function is written as null instead of being called, which would throw. A
            // key already in the report is overwritten.
            report[key] = provider ? provider() : nlohmann::ordered_json();
        } catch (const std::exception& e) {
            engine::Log::Error("report: the '" + key + "' value failed: " + e.what());
            report[key] = nullptr;
        }
    }
}

} // namespace app
