/*
 * Supplies the publisher modules with their logging switch and colours. The first call to settings
 * reads the JSON asset through LoadSettings, and later calls share that one object; Colour and
 * PLDebug::Log then serve single log lines.
 */
#include "services/publisher/PLDebugSettings.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/ColorUtils.h"

#include <exception>

namespace Pellora {

namespace {
const engine::Color kWhite(1, 1, 1, 1);

PLDebugSettings LoadSettings() {
    PLDebugSettings loaded;
    try {
        const auto json = engine::Resources::LoadJson(PLDebugSettings::AssetPath);
        // An absent asset is an ordinary case and gives the defaults without a warning.
        if (!json || !json->is_object()) return loaded;
        loaded.logEnabled = json->value("logEnabled", true);
        if (const auto it = json->find("colours"); it != json->end() && it->is_object()) {
            for (const auto& [kind, value] : it->items()) {
                // A colour needs three numbers and may have a fourth: [1, 0.5, 0] is read with
                // alpha 1, while [1, 0.5] is skipped and its kind reads white.
                if (!value.is_array() || value.size() < 3) continue;
                loaded.colours[kind] = engine::Color(value[0].get<float>(), value[1].get<float>(),
                                                     value[2].get<float>(), value.size() > 3 ? value[3].get<float>() : 1.0f);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[PL Debug] ") + PLDebugSettings::AssetPath + ": " + e.what() +
                             "; the default debug settings are used");
    }
    return loaded;
}
} // namespace

engine::Color PLDebugSettings::Colour(const std::string& kind) const {
    const auto it = colours.find(kind);
    return it == colours.end() ? kWhite : it->second;
}

PLDebugSettings& PLDebugSettings::settings() {
    // The function-local static is initialised once, even with concurrent first calls.
    static PLDebugSettings instance = LoadSettings();
    return instance;
}

// Does not look at logEnabled; whoever calls it decides whether to log.
void PLDebug::Log(const std::string& message, const engine::Color& colour) {
    engine::Log::Info("<color=#" + ColorUtils::FromColor(colour) + ">" + message + "</color>");
}

} // namespace Pellora
