/*
 * Loads the bidding settings from a JSON asset and has the provider copy its ids from them and log
 * its start-up steps. The settings are read when Initialize first asks for them and are shared by
 * later callers.
 */
#include "services/publisher/PLBiddingProvider.h"

#include "engine/assets/Resources.h"
#include "engine/sdk/DesktopAdNetwork.h"

#include <exception>

namespace Pellora {

const std::optional<PLBiddingSettings>& PLBiddingSettings::settings() {
    // The lambda runs once per process and its result is kept, including an empty one, so a failed
    // load is not tried again.
    static const std::optional<PLBiddingSettings> loaded = []() -> std::optional<PLBiddingSettings> {
        try {
            const auto json = engine::Resources::LoadJson(AssetPath);
            if (!json || !json->is_object()) return std::nullopt;
            PLBiddingSettings s;
            // A missing key falls back to the default given here. An exception while reading drops
            // the whole struct, so callers get either complete settings or none.
            s.iOSAppId = json->value("iOSAppId", "");
            s.androidAppId = json->value("androidAppId", "");
            s.iOSSlotIds = json->value("iOSSlotIds", std::vector<std::string>{});
            s.androidSlotIds = json->value("androidSlotIds", std::vector<std::string>{});
            s.enableTesting = json->value("enableTesting", false);
            s.enableLogging = json->value("enableLogging", false);
            s.useGeoLocation = json->value("useGeoLocation", false);
            return s;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[PL DesktopBidding] ") + AssetPath + ": " + e.what());
            return std::nullopt;
        }
    }();
    return loaded;
}

void PLBiddingProvider::Initialize() {
    // A repeated start from the mediation hub must not log and copy everything again.
    if (initialized) return;
    initialized = true;
    Log("Initialization started");
    const auto& settings = PLBiddingSettings::settings();
    // Without settings the id becomes empty and the slot list has no entries, so the log below
    // reports 0 slots.
    _appId = settings ? settings->androidAppId : "";
    slotIds = settings ? settings->androidSlotIds : std::vector<std::string>{};
    Log("Initialize with app id \"" + _appId + "\" and " + std::to_string(slotIds.size()) + " slot id(s)");
    Log(std::string("Ad network information set to ") + engine::DesktopAdNetwork::NetworkName);
    Log(std::string("Use geolocation : ") + (settings && settings->useGeoLocation ? "true" : "false") +
        ", testing : " + (settings && settings->enableTesting ? "true" : "false") +
        ", logging : " + (settings && settings->enableLogging ? "true" : "false"));
}

} // namespace Pellora
