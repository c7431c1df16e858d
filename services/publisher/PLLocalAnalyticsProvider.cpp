/*
 * Turns each hub event into a JSON object and hands it to PLEventFile, which adds the time and
 * writes it. Progression, design and ad events arrive through the overridden methods, while ad
 * impressions come straight from the mediation hub's revenue events to a free function. Every line
 * carries a "kind" that tells these sources apart and an "evt" equal to the name it is counted
 * under.
 */
#include "services/publisher/PLLocalAnalyticsProvider.h"

#include "services/publisher/PLEventFile.h"
#include "services/publisher/PLMediation.h"

namespace Pellora {

namespace {

nlohmann::ordered_json FieldJson(const PLAnalytics::FieldValue& value) {
    // The visitor converts whichever alternative the variant holds, so a number stays a JSON
    // number instead of becoming text.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

// One handler serves all the revenue events, so the format text passed by whoever raises the event
// is what separates one ad format from another in the record.
void RecordImpression(const std::string& format, const PLadInfo& info) {
    PLEventFile::Append("custom_ad_impression", {{"kind", "ad_impression"},
                                                 {"evt", "custom_ad_impression"},
                                                 {"ad_platform", "PelloraMediation"},
                                                 {"ad_source", info.NetworkName},
                                                 {"ad_unit_name", info.AdUnitIdentifier},
                                                 {"ad_format", format},
                                                 {"currency", "USD"},
                                                 {"value", info.Revenue}});
}

} // namespace

void PLLocalAnalyticsProvider::InitializeCallbacks() {
    PLAnalyticsAbstract::InitializeCallbacks();
    // Add returns a registration that removes the handler when it ends, so it must be handed to
    // Keep; a dropped one would unregister the handler at once.
    for (PLMediation::RevenueEvent* event : PLMediation::AllRevenueEvents())
        Keep(event->Add(&RecordImpression));
}

void PLLocalAnalyticsProvider::Initialize() {
    // The flag guards only against a repeated start. The recording methods do not check it, so
    // events are written before Initialize as well.
    if (initialized) {
        LogWarning("Already initialized");
        return;
    }
    initialized = true;
    Log("Recording events to " + PLEventFile::Path());
}

void PLLocalAnalyticsProvider::ProgressionEvent(LevelStatus status, const std::string& level,
                                                const std::string& design, int score) {
    nlohmann::ordered_json line = {{"kind", "progression"}, {"evt", ToString(status)}, {"level", level},
                                   {"sub_level", design}};
    // The score is left out when the caller has none (-1), as the progression SDKs expect.
    if (score != -1) line["score"] = score;
    // Append uses its first argument only for the count and does not write it to the line, which
    // is why the status is also stored as "evt". A score of 0 is recorded; only -1 leaves the key
    // out.
    PLEventFile::Append(ToString(status), std::move(line));
}

void PLLocalAnalyticsProvider::DesignEventSimple(const std::string& eventId, float value) {
    PLEventFile::Append(eventId, {{"kind", "design"}, {"evt", eventId}, {"value", value}});
}

void PLLocalAnalyticsProvider::DesignEventDictio(const std::string& eventId, const PLAnalytics::Fields& fields,
                                                 float value) {
    // Starting from an explicit object makes an event without fields record {} where a default
    // JSON value would give null.
    nlohmann::ordered_json custom = nlohmann::ordered_json::object();
    for (const auto& [key, field] : fields) custom[key] = FieldJson(field);
    PLEventFile::Append(eventId, {{"kind", "design"}, {"evt", eventId}, {"value", value}, {"fields", custom}});
}

void PLLocalAnalyticsProvider::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                                       const std::string& placement) {
    // The joined name is the key for counting; action and type are also stored separately, so a
    // reader of the file need not split it.
    const std::string name = std::string(ToString(action)) + "-" + ToString(type);
    PLEventFile::Append(name, {{"kind", "ad"},
                               {"evt", name},
                               {"action", ToString(action)},
                               {"type", ToString(type)},
                               {"sdk", sdkName},
                               {"placement", placement}});
}

} // namespace Pellora
