#pragma once
// The base of every publisher module: a lazily found or created singleton component that registers
// its handlers on its hub(s) when it wakes.
//
// Waking: log the version; a second module of the same type destroys its own object before it
// registers anything; otherwise the object is kept across scene loads, then InitializeCallbacks and
// OnAwake run. OnStart runs before the first frame. Registrations made through Keep end with the
// module, so a hub never calls a destroyed module.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "framework/Utils/Singleton.h"
#include "services/publisher/PLDebugSettings.h"
#include "services/publisher/PLHubEvent.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Pellora {

template <typename T>
class PLModuleTemplate : public Singleton<T> {
public:
    /// The module's version ("3.1" for every main module).
    virtual std::string ModuleVersion() const = 0;
    /// Display name, used in every log line.
    virtual std::string ModuleName() const = 0;
    /// This module's colour in the debug settings.
    virtual engine::Color LogColor() const = 0;
    /// Registers the module's handlers on its hub(s); runs once, when the module wakes.
    virtual void InitializeCallbacks() = 0;
    /// Runs at the end of waking.
    virtual void OnAwake() {}
    /// Runs before the module's first frame.
    virtual void OnStart() {}
    /// The module's initialisation work.
    virtual void Initialize() = 0;

    void Log(const std::string& message) const {
        if (PLDebugSettings::settings().logEnabled) PLDebug::Log(FormatLog(message), LogColor());
    }
    void LogError(const std::string& message) const {
        if (PLDebugSettings::settings().logEnabled) engine::Log::Error(FormatLog(message));
    }
    void LogWarning(const std::string& message) const {
        if (PLDebugSettings::settings().logEnabled) engine::Log::Warning(FormatLog(message));
    }
    /// "[PL " + the trimmed module name + "] " + message.
    std::string FormatLog(const std::string& message) const {
        const std::string name = ModuleName();
        const auto first = name.find_first_not_of(" \t\r\n");
        const auto last = name.find_last_not_of(" \t\r\n");
        const std::string trimmed = first == std::string::npos ? "" : name.substr(first, last - first + 1);
        return "[PL " + trimmed + "] " + message;
    }

    /// True when this module woke as a second copy and is going away.
    bool IsDuplicate() const { return duplicate; }

    void Awake() override {
        Log("Version : " + ModuleVersion());
        if (engine::FindObjectsOfType<T>().size() > 1) {
            Log("Module already initialized");
            duplicate = true;
            engine::Object::Destroy(this->gameObject());
            return;
        }
        engine::Object::DontDestroyOnLoad(this->gameObject());
        InitializeCallbacks();
        OnAwake();
    }
    void Start() override {
        if (!duplicate) OnStart();
    }
    void OnDestroy() override { registrations.clear(); }

protected:
    /// Keeps a hub registration for the module's lifetime.
    void Keep(PLRegistration registration) { registrations.push_back(std::move(registration)); }

private:
    std::vector<PLRegistration> registrations;
    bool duplicate = false;
};

/// A main module: one per service; it starts its hub.
template <typename T>
class PLModuleMain : public PLModuleTemplate<T> {};

/// A provider module: registers its operations on a hub and does the work; no wake or start step.
template <typename T>
class PLModuleChild : public PLModuleTemplate<T> {
public:
    void OnAwake() final {}
    void OnStart() final {}
};

} // namespace Pellora
