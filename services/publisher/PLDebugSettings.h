#pragma once
// Whether the publisher's modules log, and each module kind's log colour. Loaded from the data asset
// "Pellora/Debug/PLDebugSettings" on first use; without one the defaults hold (logging on, every
// colour opaque white). A module kind the asset does not name reads white too.

#include "engine/math/Color.h"

#include <map>
#include <string>

namespace Pellora {

class PLDebugSettings {
public:
    static constexpr const char* AssetPath = "Pellora/Debug/PLDebugSettings";

    bool logEnabled = true;
    /// Colours by module kind ("Mediation", "RemoteConfig", ...).
    std::map<std::string, engine::Color> colours;

    /// The colour of `kind`.
    engine::Color Colour(const std::string& kind) const;

    /// The settings in use, loaded on first use and kept for the process.
    static PLDebugSettings& settings();
};

/// The coloured log line of the publisher's modules.
class PLDebug {
public:
    /// Logs "<color=#RRGGBB>" + message + "</color>".
    static void Log(const std::string& message, const engine::Color& colour);
};

} // namespace Pellora
