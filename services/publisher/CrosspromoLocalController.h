#pragma once
// Plays the cross-promotion clips in the thumbnail panel and handles a tap on it.
//
// The component sits on the panel, whose children are "Root/Video" (RawImage, VideoPlayer and the
// video's Button), "Root/Title" (Text) and "Root/PlayButton" (Button). The regular clips come with
// lists aligned by index (titles, promotedUrls, promotedStoreIds, Ids); the partner's clips
// (clipsKV) play in turn for a French player while the partner flag is on.
//
// Choosing a clip waits for the country (looked up once per run; a failed look-up is asked again at
// the next play and counts as "not France" meanwhile) and then, for a regular clip, for the
// publisher's creative name (RemoteAPICrosspromo). Only the latest PlayVideo plays: an answer that
// arrives for an earlier call is dropped, so a burst of Play calls starts one clip and sends one
// "CrosspromoPlay". Lists of unequal lengths are read up to the clip list: a missing title or
// identifier reads as empty. A clip that cannot be opened is left out for the rest of the run, so
// a broken file never makes the panel start over every frame.
//
// A tap opens one page: the promoted game's store page (the "storePageAddress" setting followed by
// the escaped store identifier) or, while a partner clip plays, the partner's page
// ("crosspromoPartnerPage"); both go through engine::UrlOpener, which takes only http and https. The
// attribution click ("attributionClickHost" + "/" + tracker id + escaped query) is then sent as a
// GET whose answer is ignored; the advertising id goes with it only with full consent.
//
// Main thread only; every callback holds a checked handle, so a destroyed panel is never called.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/Utils/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class VideoClip;
class VideoPlayer;
} // namespace engine

namespace Pellora {

class CrosspromoLocalController : public Singleton<CrosspromoLocalController> {
public:
    /// Title shown under every partner clip.
    static constexpr const char* PartnerTitle = "Brisbel";
    /// Settings (env var or settings.json member) of the pages a tap opens and of the click endpoint.
    static constexpr const char* StorePageSetting = "storePageAddress";
    static constexpr const char* StorePageVariable = "SNEAKERS_STORE_PAGE";
    static constexpr const char* PartnerPageSetting = "crosspromoPartnerPage";
    static constexpr const char* PartnerPageVariable = "SNEAKERS_CROSSPROMO_PARTNER_PAGE";
    static constexpr const char* ClickHostSetting = "attributionClickHost";
    static constexpr const char* ClickHostVariable = "SNEAKERS_ATTRIBUTION_CLICK_HOST";

    /// Answers the country code, or nullopt when there is no answer; the callback runs once.
    using CountryLookup = std::function<void(std::function<void(std::optional<std::string>)>)>;

    // Editor data, aligned by index with `clips`.
    std::vector<std::shared_ptr<engine::VideoClip>> clips;
    std::vector<std::string> titles;
    /// Store identifiers used to open the promoted games' store pages.
    std::vector<std::string> promotedUrls;
    /// Store identifiers compared with this app's bundle identifier (a clip never promotes its own app
    /// while another one can play).
    std::vector<std::string> promotedStoreIds;
    /// The attribution service's tracker ids of the promoted games.
    std::vector<std::string> Ids;
    std::vector<std::shared_ptr<engine::VideoClip>> clipsKV;

    /// Set by the scene builder; without it there is never an answer (regular clips play).
    CountryLookup countryLookup;
    /// The partner flag (BrisbelCrossPromo), read at each French answer; none reads as off.
    std::function<bool()> partnerFlag;

    // State of the clip playing.
    std::string _promotedUrl;
    std::string _promotedId;
    int index = -1;
    int indexFR = -1;
    bool isFR = false;

    /// The instance in the scene, also on an inactive panel; never creates one.
    static CrosspromoLocalController* Current();

    void Awake() override;
    void OnDestroy() override;

    /// Chooses and plays one clip (asynchronously, see above).
    void PlayVideo();
    /// The tap on the video or its play button.
    void Redirect();

    /// The regular clip to play for `creativeName`: the clip of that name that does not promote this
    /// app, else a random one that does not either when any can play; -1 when none can play.
    int GetIndexRemotely(const std::string& creativeName) const;
    /// Whether a partner clip is what plays (the tap then opens the partner's page).
    bool IsPlayingPartnerClip() const { return playingPartner; }
    /// The name of the clip playing; "" before the first.
    const std::string& PlayingClipName() const { return playingName; }
    /// The attribution click address for regular clip `clipIndex`; "" without a click host.
    std::string ClickAddress(int clipIndex, const std::string& advertisingId) const;

private:
    void FindParts();
    void AfterCountry(unsigned generation, std::optional<std::string> country);
    void PlayRegularClip(unsigned generation);
    void PlayPartnerClip();
    void PlayClip(const std::shared_ptr<engine::VideoClip>& clip, const std::string& title);
    bool IsPlayable(const std::shared_ptr<engine::VideoClip>& clip) const;
    engine::Routine CR_WatchEnd();
    static const std::string& At(const std::vector<std::string>& list, int i);

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::Button> _videoButton;
    engine::Ref<engine::Text> _videoTitle;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::GameObject> root;
    engine::RoutineHandle watchRoutine;
    std::optional<std::string> knownCountry;
    std::set<const engine::VideoClip*> brokenClips;
    std::string playingName;
    bool playingPartner = false;
    unsigned playGeneration = 0;
};

} // namespace Pellora
