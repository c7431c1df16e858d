/*
 * Stacks a video square, a title strip and a play badge inside an inner root, and puts the local
 * controller on the outer panel. The controller's lists are then filled from one JSON object,
 * whose text lists are expected to match the clips in length. A missing or malformed asset costs
 * only the content, since the panel is still built and returned. Panel and root both leave here
 * inactive.
 */
#include "content/ui/CrosspromoThumbnailLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "services/publisher/CrosspromoLocalController.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

constexpr float PanelWidth = 200.0f;
constexpr float VideoSize = 184.0f;
constexpr float TitleHeight = 44.0f;
// 184 + 44 + 16 = 244. The 16 is split into 8 above the video and 8 below the title, so the title
// strip begins where the video ends.
constexpr float PanelHeight = VideoSize + TitleHeight + 16.0f;

// A missing member, or one that is not an array, gives an empty list. An entry that is not a
// string becomes an empty string rather than being dropped, so the later entries keep their index.
std::vector<std::string> Texts(const nlohmann::ordered_json& data, const char* member) {
    std::vector<std::string> out;
    const auto list = data.find(member);
    if (list == data.end() || !list->is_array()) return out;
    for (const auto& entry : *list) out.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return out;
}

// Skips empty paths, and with them the entries Texts blanked, so the result can be shorter than
// the JSON array.
std::vector<std::shared_ptr<engine::VideoClip>> Clips(const nlohmann::ordered_json& data, const char* member) {
    std::vector<std::shared_ptr<engine::VideoClip>> out;
    for (const std::string& path : Texts(data, member))
        if (!path.empty()) out.push_back(engine::VideoClip::Load(path));
    return out;
}

void LoadLists(Pellora::CrosspromoLocalController& controller) {
    const std::optional<nlohmann::ordered_json> data = engine::Resources::LoadJson(CrosspromoThumbnailLayout::DataPath);
    if (!data || !data->is_object()) {
        engine::Log::Warning(std::string("CrosspromoThumbnailLayout :: ") + CrosspromoThumbnailLayout::DataPath +
                             " is missing or not an object; no clip will play");
        return;
    }
    controller.clips = Clips(*data, "clips");
    controller.titles = Texts(*data, "titles");
    controller.promotedUrls = Texts(*data, "promotedUrls");
    controller.promotedStoreIds = Texts(*data, "promotedStoreIds");
    controller.Ids = Texts(*data, "Ids");
    controller.clipsKV = Clips(*data, "clipsKV");
    // The number of loaded clips is the yardstick: with 3 clips and 2 titles a warning is logged
    // and loading still completes. The clipsKV list is not compared.
    const std::size_t count = controller.clips.size();
    for (const auto& list : {controller.titles, controller.promotedUrls, controller.promotedStoreIds, controller.Ids})
        if (list.size() != count)
            engine::Log::Warning(std::string("CrosspromoThumbnailLayout :: the lists of ") + CrosspromoThumbnailLayout::DataPath +
                                 " differ in length; missing entries read as empty");
}

} // namespace

engine::GameObject* CrosspromoThumbnailLayout::Build(engine::Transform* parent, engine::Vector2 anchor,
                                                     engine::Vector2 position) {
    engine::Image* panel =
        Kit::Panel("CrossPromoThumbnail", parent, anchor, position, {PanelWidth, PanelHeight}, engine::Color(0.10f, 0.12f, 0.18f, 0.85f));
    engine::RectTransform* root = Kit::Stretch("Root", panel->transform());

    engine::RectTransform* videoRect = Kit::Rect("Video", root, {0.5f, 1}, {0.5f, 1}, {0, -8 - VideoSize / 2}, {VideoSize, VideoSize});
    auto* raw = videoRect->gameObject()->AddComponent<engine::RawImage>();
    auto* player = videoRect->gameObject()->AddComponent<engine::VideoPlayer>();
    raw->SetTexture(player->targetTexture());
    auto* videoButton = videoRect->gameObject()->AddComponent<engine::Button>();
    videoButton->SetTargetGraphic(raw);

    engine::Text* title = Kit::Label("Title", root, {0, -PanelHeight / 2 + 8 + TitleHeight / 2}, {PanelWidth - 12, TitleHeight}, 28, "");
    (void)title;

    // A small play badge in the clip's lower right corner; a tap on it opens the same page.
    engine::Image* play = Kit::Panel("PlayButton", root, {1, 1}, {-34, -8 - VideoSize + 26}, {48, 48}, engine::Color(1, 1, 1, 0.9f));
    play->SetSprite(LayoutBlocks::Icon("play"));
    play->SetPreserveAspect(true);
    auto* playButton = play->gameObject()->AddComponent<engine::Button>();
    playButton->SetTargetGraphic(play);

    // On the panel, not on Root, so Root can be hidden while the controller's own object stays
    // active.
    auto* controller = panel->gameObject()->AddComponent<Pellora::CrosspromoLocalController>();
    LoadLists(*controller);
    // Until the first clip starts there is nothing to show in the frame.
    root->gameObject()->SetActive(false);
    // Two separate switches: activating the panel alone still shows only its empty frame until
    // Root is activated too.
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

} // namespace Vantorra::Content
