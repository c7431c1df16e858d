/*
 * Resolves the data and cache folders on first read and keeps them in two strings, where empty
 * means not resolved yet. Later environment changes go unnoticed until a setter clears the path.
 * Quit only raises a flag for the main loop to poll.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>

#ifndef SNEAKERS_VERSION
#define SNEAKERS_VERSION "0.0.0"
#endif

namespace engine {

namespace {
std::string dataPath;
std::string cachePath;

// With HOME=/home/me and fallback "/.cache" this gives /home/me/.cache/sneakers. The fallback is
// left out when the XDG variable is set, and an empty variable counts as unset.
std::string HomeOr(const char* xdgVar, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVar); xdg && *xdg) return std::string(xdg) + "/sneakers";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + fallback + "/sneakers";
}

void Ensure(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Failure is logged, not thrown, and the caller keeps the path, so later file access must
    // handle a missing folder.
    if (ec) Log::Error("Application :: cannot create folder '" + path + "': " + ec.message());
}
} // namespace

const std::string& Application::persistentDataPath() {
    if (dataPath.empty()) {
        if (const char* env = std::getenv("SNEAKERS_DATA_DIR"); env && *env)
            dataPath = env;
        else
            dataPath = HomeOr("XDG_DATA_HOME", "/.local/share");
        Ensure(dataPath);
    }
    return dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    // An empty path makes the next read resolve the default again.
    dataPath = path;
    if (!dataPath.empty()) Ensure(dataPath);
}

const std::string& Application::temporaryCachePath() {
    if (cachePath.empty()) {
        cachePath = HomeOr("XDG_CACHE_HOME", "/.cache");
        Ensure(cachePath);
    }
    return cachePath;
}

void Application::SetTemporaryCachePath(const std::string& path) {
    cachePath = path;
    if (!cachePath.empty()) Ensure(cachePath);
}

const std::string& Application::version() {
    static const std::string value = SNEAKERS_VERSION;
    return value;
}

const std::string& Application::identifier() {
    static const std::string value = "com.kestrion.sneakers";
    return value;
}

const std::string& Application::productName() {
    static const std::string value = "Sneaker Studio";
    return value;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Application::Quit() { quitRequested = true; }

} // namespace engine
