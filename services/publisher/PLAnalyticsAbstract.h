/*
 * Connects the PLAnalytics hub to the virtual slots that a concrete provider fills in. All
 * subscribing happens in InitializeCallbacks, so a provider that overrides it has to call this
 * version too, as PLAPIManager does, or it hears no events. The handlers capture `this`, so the
 * object must outlive its subscriptions. The two text helpers serve the log lines and the
 * providers' event values alike.
 */
#pragma once
// The base of every analytics provider: it logs each event it hears and hands it to its slot.

#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLModuleTemplate.h"

#include <sstream>

namespace Pellora {

template <typename T>
class PLAnalyticsAbstract : public PLModuleChild<T> {
public:
    virtual void ProgressionEvent(LevelStatus status, const std::string& level, const std::string& design,
                                  int score) = 0;
    virtual void DesignEventSimple(const std::string& eventId, float value) = 0;
    virtual void DesignEventDictio(const std::string& eventId, const PLAnalytics::Fields& fields, float value) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) = 0;

    void InitializeCallbacks() override {
        // The `this->` is required for Keep and Log: they come from a base that depends on T,
        // where an unqualified name is not looked up.
        this->Keep(PLAnalytics::Initialisation.Add([this] {
            this->Log("Initialization started");
            this->Initialize();
        }));
        this->Keep(PLAnalytics::ProgressionEvent.Add(
            [this](LevelStatus status, const std::string& level, const std::string& design, int score) {
                this->Log("Progression Event triggered : { " + std::string(ToString(status)) + " ; " + level +
                          " ; " + design + " ; " + std::to_string(score) + "}");
                // Unqualified, this is the provider's virtual method; the hub's event of the same
                // name needs the PLAnalytics:: prefix.
                ProgressionEvent(status, level, design, score);
            }));
        this->Keep(PLAnalytics::DesignEventSimple.Add([this](const std::string& eventId, float value) {
            this->Log("Design Event triggered : {" + eventId + " ; " + ValueText(value) + "}");
            DesignEventSimple(eventId, value);
        }));
        this->Keep(PLAnalytics::DesignEventDictio.Add(
            [this](const std::string& eventId, const PLAnalytics::Fields& fields, float value) {
                this->Log("Design Event triggered : {" + eventId + " ; " + FieldsText(fields) + " ; " +
                          ValueText(value) + "}");
                DesignEventDictio(eventId, fields, value);
            }));
        this->Keep(PLAnalytics::AdEvent.Add(
            [this](AdAction action, AdType type, const std::string& sdkName, const std::string& placement) {
                // Passed on without a log line, unlike the other events.
                AdEvent(action, type, sdkName, placement);
            }));
    }

    /// A float as event logs write it ("0", "1.5").
    static std::string ValueText(float value) {
        // Default stream format, with six significant digits: 1.5 stays "1.5", while 1234567
        // becomes "1.23457e+06".
        std::ostringstream out;
        out << value;
        return out.str();
    }
    /// "{key: value, ...}" in key order.
    static std::string FieldsText(const PLAnalytics::Fields& fields) {
        std::string text = "{";
        for (const auto& [key, value] : fields) {
            // A length of 1 means that only "{" is there, so no comma comes before the first
            // field. Fields coins = 12 and win = true give "{coins: 12, win: true}".
            if (text.size() > 1) text += ", ";
            text += key + ": " + std::visit([](const auto& v) {
                        std::ostringstream out;
                        // Writes a bool as true or false instead of 1 or 0; the other field types
                        // are not affected.
                        out << std::boolalpha << v;
                        return out.str();
                    }, value);
        }
        return text + "}";
    }
};

} // namespace Pellora
