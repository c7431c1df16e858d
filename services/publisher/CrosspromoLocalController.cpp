/*
 * Chooses a cross-promotion clip, plays it and answers taps on it. PlayVideo starts a chain of
 * callbacks: the country answer reaches AfterCountry, which either plays a partner clip or asks
 * for the creative name and goes on to PlayRegularClip; both paths end in PlayClip. Each call
 * takes a new playGeneration, and the later steps compare theirs with it to drop outdated answers.
 * The chosen index, store identifier and playingPartner stay behind for Redirect, and CR_WatchEnd
 * reports when the clip is over.
 */
#include "services/publisher/CrosspromoLocalController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceSettings.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLCrosspromo.h"
#include "services/publisher/PLDebugSettings.h"
#include "services/publisher/PLDeviceInfo.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "services/publisher/RemoteAPICrosspromo.h"

#include <algorithm>

namespace Pellora {

namespace {
const std::string kPrefix = "[PL CV Crosspromo] ";

// The three log helpers, errors included, write nothing unless logEnabled is set in the debug
// settings.
void Log(const std::string& message) {
    if (PLDebugSettings::settings().logEnabled) engine::Log::Info(kPrefix + message);
}
void LogWarning(const std::string& message) {
    if (PLDebugSettings::settings().logEnabled) engine::Log::Warning(kPrefix + message);
}
void LogError(const std::string& message) {
    if (PLDebugSettings::settings().logEnabled) engine::Log::Error(kPrefix + message);
}

std::string WithoutBlanks(std::string text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // plain char can yield for non-ASCII text. "Shoe Run" becomes "ShoeRun".
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}

// ClickAddress adds its own slash, so a host set with one or more at its end would otherwise give
// a doubled one.
std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}
} // namespace

CrosspromoLocalController* CrosspromoLocalController::Current() {
    if (CrosspromoLocalController* known = _instance.Get()) return known;
    // Needed while the panel is inactive and Awake has not yet set _instance.
    _instance = engine::FindObjectOfType<CrosspromoLocalController>(true);
    return _instance.Get();
}

void CrosspromoLocalController::Awake() {
    if (_instance.Get() == nullptr) _instance = this;
    FindParts();
}

void CrosspromoLocalController::OnDestroy() {
    // Only the registered instance clears the handle, so destroying a duplicate leaves the first
    // one reachable.
    if (_instance.Get() == this) _instance = nullptr;
}

// Runs from Awake and again at each PlayVideo, filling only the handles that are still empty, so a
// child missing earlier can be picked up later. The error handler is added just when the player is
// first found, which keeps it from being attached at every play.
void CrosspromoLocalController::FindParts() {
    engine::Transform* self = transform();
    if (self == nullptr) return;
    if (!root) {
        if (engine::Transform* found = self->Find("Root")) root = found->gameObject();
    }
    if (!_videoPlayer) {
        if (engine::Transform* video = self->Find("Root/Video")) {
            _videoPlayer = video->gameObject()->GetComponent<engine::VideoPlayer>();
            _videoButton = video->gameObject()->GetComponent<engine::Button>();
            if (engine::VideoPlayer* player = _videoPlayer.Get()) {
                engine::Ref<CrosspromoLocalController> owner(this);
                // The player is a child: it never outlives this component, so the handler needs no removal.
                player->errorReceived.Add([owner](engine::VideoPlayer* failed, const std::string&) {
                    if (CrosspromoLocalController* controller = owner.Get(); controller && failed && failed->clip())
                        controller->brokenClips.insert(failed->clip().get());
                });
            }
        }
    }
    if (!_videoTitle) {
        if (engine::Transform* title = self->Find("Root/Title")) _videoTitle = title->gameObject()->GetComponent<engine::Text>();
    }
    if (!_playButton) {
        if (engine::Transform* play = self->Find("Root/PlayButton"))
            _playButton = play->gameObject()->GetComponent<engine::Button>();
    }
}

const std::string& CrosspromoLocalController::At(const std::vector<std::string>& list, int i) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : none;
}

bool CrosspromoLocalController::IsPlayable(const std::shared_ptr<engine::VideoClip>& clip) const {
    return clip != nullptr && !brokenClips.contains(clip.get());
}

void CrosspromoLocalController::PlayVideo() {
    FindParts();
    engine::Ref<CrosspromoLocalController> self(this);
    for (const engine::Ref<engine::Button>& handle : {_videoButton, _playButton}) {
        engine::Button* button = handle.Get();
        if (button == nullptr) continue;
        // PlayVideo runs many times on the same buttons; without this, each run would add one more
        // Redirect per tap.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (CrosspromoLocalController* controller = self.Get()) controller->Redirect();
        });
    }
    if (_videoPlayer.Get() == nullptr) {
        LogError("videoPlayer == null");
        return;
    }
    if (std::none_of(clips.begin(), clips.end(), [this](const auto& clip) { return IsPlayable(clip); })) {
        Log("NOTHING to play");
        return;
    }
    // Two quick calls take generations 1 and 2, for instance; answers carrying 1 then no longer
    // match playGeneration and stop.
    const unsigned generation = ++playGeneration;
    if (knownCountry) {
        AfterCountry(generation, knownCountry);
        return;
    }
    if (!countryLookup) {
        AfterCountry(generation, std::nullopt);
        return;
    }
    countryLookup([self, generation](std::optional<std::string> country) {
        if (CrosspromoLocalController* controller = self.Get()) controller->AfterCountry(generation, std::move(country));
    });
}

void CrosspromoLocalController::AfterCountry(unsigned generation, std::optional<std::string> country) {
    // Stored before the generation check: an answer to an outdated call is still the right country
    // and spares the next play a look-up.
    if (country) knownCountry = country;
    if (generation != playGeneration) return;
    if (country && *country == "FR") isFR = partnerFlag ? partnerFlag() : false;
    // PlayPartnerClip relies on this check, as it needs at least one playable partner clip.
    const bool partner = isFR && std::any_of(clipsKV.begin(), clipsKV.end(), [this](const auto& clip) { return IsPlayable(clip); });
    if (partner) {
        PlayPartnerClip();
        return;
    }
    engine::Ref<CrosspromoLocalController> self(this);
    RemoteAPICrosspromo::FetchNameOfCreative([self, generation](const std::string& creative) {
        CrosspromoLocalController* controller = self.Get();
        // A newer PlayVideo may have started while the name was being fetched, so the generation
        // is checked again before index is touched.
        if (controller == nullptr || generation != controller->playGeneration) return;
        controller->index = controller->GetIndexRemotely(creative);
        controller->PlayRegularClip(generation);
    });
}

int CrosspromoLocalController::GetIndexRemotely(const std::string& creativeName) const {
    const std::string& bundle = engine::Application::identifier();
    // Holds positions in clips, not clips, so a result can index the aligned lists directly. The
    // random choice below works on positions in this shorter list and is translated back at the
    // return.
    std::vector<int> playable;
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (IsPlayable(clips[i])) playable.push_back(static_cast<int>(i));
    if (playable.empty()) return -1;
    if (!creativeName.empty()) {
        for (int i : playable)
            if (clips[static_cast<std::size_t>(i)]->name() == creativeName && At(promotedStoreIds, i) != bundle) return i;
    }
    const int count = static_cast<int>(playable.size());
    // With playable {0, 2, 3}, a pick of 1 means clip 2. If that promotes this app, a shift of 1
    // or 2 modulo 3 gives pick 2 or 0, so clip 3 or 0. The shift is at least 1 and below count, so
    // it cannot land on the same entry again.
    int pick = engine::Random::Range(0, count);
    // One playable clip is chosen even when it promotes this app: there is nothing else to show.
    if (count > 1 && At(promotedStoreIds, playable[static_cast<std::size_t>(pick)]) == bundle)
        pick = (pick + engine::Random::Range(1, count)) % count;
    return playable[static_cast<std::size_t>(pick)];
}

void CrosspromoLocalController::PlayRegularClip(unsigned generation) {
    if (generation != playGeneration) return;
    // An index of -1 from GetIndexRemotely, when no clip can play, ends here.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        Log("NOTHING to play");
        return;
    }
    const std::shared_ptr<engine::VideoClip>& clip = clips[static_cast<std::size_t>(index)];
    PLAnalytics::NewDesignEvent("CrosspromoPlay", {{"name", clip->name()}}, 0.0f);
    // Copied for the tap, so Redirect opens the page belonging to the clip chosen here.
    _promotedUrl = At(promotedUrls, index);
    _promotedId = At(promotedStoreIds, index);
    playingPartner = false;
    PlayClip(clip, At(titles, index));
}

void CrosspromoLocalController::PlayPartnerClip() {
    const int count = static_cast<int>(clipsKV.size());
    // Takes the next playable clip in turn, wrapping round. With three clips and indexFR 2 it
    // tries 0, then 1 if 0 is broken; the initial -1 leads to 0. AfterCountry has made sure that
    // one is playable, so count is not zero and the loop stops on a usable clip.
    for (int step = 0; step < count; ++step) {
        indexFR = (indexFR + 1) % count;
        if (IsPlayable(clipsKV[static_cast<std::size_t>(indexFR)])) break;
    }
    const std::shared_ptr<engine::VideoClip>& clip = clipsKV[static_cast<std::size_t>(indexFR)];
    PLAnalytics::NewDesignEvent("DovoPlay:" + clip->name(), 0.0f);
    playingPartner = true;
    PlayClip(clip, PartnerTitle);
}

void CrosspromoLocalController::PlayClip(const std::shared_ptr<engine::VideoClip>& clip, const std::string& title) {
    engine::VideoPlayer* player = _videoPlayer.Get();
    // An answer that comes after the panel was hidden starts nothing: the next Play asks again.
    if (player == nullptr || !gameObject()->activeInHierarchy()) return;
    playingName = clip->name();
    if (engine::GameObject* panel = root.Get()) panel->SetActive(true);
    if (engine::Text* label = _videoTitle.Get()) label->SetText(title);
    // A looping clip would not come to the end that CR_WatchEnd waits for.
    player->isLooping = false;
    player->SetClip(clip);
    player->Play();
    // Stops the watcher of the clip being replaced; otherwise two routines would wait on the same
    // player and completion would be reported twice.
    if (watchRoutine) StopCoroutine(watchRoutine);
    watchRoutine = StartCoroutine(CR_WatchEnd());
}

engine::Routine CrosspromoLocalController::CR_WatchEnd() {
    // The routine dies with this component, so the wait may read its members (and captures nothing
    // that needs destroying inside the yield expression).
    co_yield engine::Wait::Until([this] {
        engine::VideoPlayer* player = _videoPlayer.Get();
        return player == nullptr || player->isPaused();
    });
    // Cleared before Completed is called: if that leads to a new clip, PlayClip must not stop this
    // routine while it is still running, and clearing later would wipe the new watcher's handle.
    watchRoutine = {};
    PLCrosspromo::Completed(true);
}

// For tracker id "t1" and title "Shoe Run" the host is followed by "/t1?campaign=", the product
// name, and "&adgroup=ShoeRun". The idfa and idfv fields are sent empty, and gps_adid is empty too
// when no advertising id is passed.
std::string CrosspromoLocalController::ClickAddress(int clipIndex, const std::string& advertisingId) const {
    const std::string host = WithoutTrailingSlash(engine::ServiceSettings::Get(ClickHostSetting, ClickHostVariable));
    if (host.empty() || clipIndex < 0 || static_cast<std::size_t>(clipIndex) >= clips.size()) return {};
    const std::string creative = clips[static_cast<std::size_t>(clipIndex)] ? clips[static_cast<std::size_t>(clipIndex)]->name() : "";
    return host + "/" + engine::UrlEncode(At(Ids, clipIndex)) +
           "?campaign=" + engine::UrlEncode(engine::Application::productName()) +
           "&adgroup=" + engine::UrlEncode(WithoutBlanks(At(titles, clipIndex))) +
           "&creative=" + engine::UrlEncode(creative) + "&idfa=&idfv=&gps_adid=" + engine::UrlEncode(advertisingId) +
           "&s2s=1";
}

void CrosspromoLocalController::Redirect() {
    // Sent before any check, so a tap is counted even when it opens nothing.
    PLAnalytics::NewDesignEvent("crossPromo", {{"click", "click:" + _promotedUrl}}, 0.0f);
    if (playingPartner) {
        PLAnalytics::NewDesignEvent("DovoClick", 0.0f);
        const std::string page = engine::ServiceSettings::Get(PartnerPageSetting, PartnerPageVariable);
        if (page.empty()) LogWarning("no partner page is set (" + std::string(PartnerPageVariable) + "); nothing opens");
        else engine::UrlOpener::Open(page);
        // A partner tap ends here: no store page is opened and no attribution click is sent.
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        Log("no clip has played yet; the tap opens nothing");
        return;
    }
    // The escaped identifier is appended directly, so the setting must already end with whatever
    // has to stand before it. A missing store page is only logged; the attribution click below is
    // still attempted.
    const std::string storePage = engine::ServiceSettings::Get(StorePageSetting, StorePageVariable);
    if (storePage.empty() || _promotedUrl.empty())
        LogWarning("no store page address is set (" + std::string(StorePageVariable) + ") or the clip has no store id; nothing opens");
    else
        engine::UrlOpener::Open(storePage + engine::UrlEncode(_promotedUrl));

    // The advertising id leaves the device only with the player's full consent.
    const std::string advertisingId =
        PLTrackingAutorization::HasFullConsent() ? PLDeviceInfo::DeviceUniqueIdentifier() : std::string();
    PLAnalytics::NewDesignEvent("CrosspromoPlayClick", {{"name", playingName}}, 0.0f);
    const std::string click = ClickAddress(index, advertisingId);
    if (click.empty()) return;
    Log("click : " + click);
    engine::HttpRequestOptions options;
    // The answer is of no interest, so time and size are capped, at 10 seconds and 16 * 1024 =
    // 16384 bytes. The empty callback captures nothing and can run after the panel is gone.
    options.totalTimeoutSeconds = 10;
    options.maxAnswerBytes = 16 * 1024;
    engine::HttpClient::Get(click, {}, [](const engine::HttpResult&) {}, options);
}

} // namespace Pellora
