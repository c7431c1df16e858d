#pragma once
// The analytics hub: the game and the other modules send progression, design and ad events here; the
// analytics providers registered on it deliver them. Every invoker does nothing without a handler.

#include "services/publisher/PLHubEvent.h"

#include <map>
#include <string>
#include <variant>

namespace Pellora {

enum class LevelStatus : int { Start = 1, Complete = 2, Fail = 3 };
enum class AdAction : int { Clicked = 1, FailedShow = 2, Loaded = 3, Request = 4, RewardReceived = 5, Show = 6, Undefined = 7 };
enum class AdType : int { Banner = 1, Interstitial = 2, OfferWall = 3, Playable = 4, RewardedVideo = 5, Video = 6, Undefined = 7 };

/// The member name ("Start"); used in log lines and event texts.
const char* ToString(LevelStatus status);
const char* ToString(AdAction action);
const char* ToString(AdType type);

class PLAnalytics {
public:
    /// One custom field of a design event.
    using FieldValue = std::variant<bool, int, double, std::string>;
    using Fields = std::map<std::string, FieldValue>;

    static inline PLHubEvent<> Initialisation;
    static inline PLHubEvent<LevelStatus, const std::string&, const std::string&, int> ProgressionEvent;
    static inline PLHubEvent<const std::string&, float> DesignEventSimple;
    static inline PLHubEvent<const std::string&, const Fields&, float> DesignEventDictio;
    static inline PLHubEvent<AdAction, AdType, const std::string&, const std::string&> AdEvent;

    static void Init() { Initialisation.Raise(); }
    static void NewProgressionEvent(LevelStatus status, const std::string& level, const std::string& design,
                                    int score) {
        ProgressionEvent.Raise(status, level, design, score);
    }
    static void NewDesignEvent(const std::string& eventId, float value) { DesignEventSimple.Raise(eventId, value); }
    static void NewDesignEvent(const std::string& eventId, const Fields& fields, float value) {
        DesignEventDictio.Raise(eventId, fields, value);
    }
    static void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) {
        AdEvent.Raise(action, type, sdkName, placement);
    }
};

} // namespace Pellora
