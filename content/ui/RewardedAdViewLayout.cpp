/*
 * Presents a rewarded ad as a full-screen overlay and supplies the creatives it advertises, taken
 * from the game's own shoe catalogue. Install hooks both into the ad network: one slot builds the
 * overlay, the other lists the creatives. The buttons just call the network, which holds the ad's
 * state; the view polls that state every frame, updates the countdown and buttons from it, and
 * destroys the overlay when the ad is no longer showing.
 */
#include "content/ui/RewardedAdViewLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/ContentManager.h"

#include <cmath>

namespace Vantorra::Content {

namespace {
using Kit = StoreLayoutKit;

// Fully opaque, so nothing of the game shows through during the ad.
const engine::Color kBackdrop(0.05f, 0.05f, 0.09f, 1.0f);
const engine::Color kStage(0.16f, 0.17f, 0.26f, 1.0f);
const engine::Color kAccent(1.0f, 0.72f, 0.2f, 1.0f);
const engine::Color kPlay(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kQuiet(0.3f, 0.3f, 0.36f, 1.0f);
const engine::Color kCloseBack(0.95f, 0.95f, 0.97f, 1.0f);

// One creative per normal shoe model: its first design's picture and a line naming the model.
std::vector<engine::DesktopAdNetwork::Creative> CatalogueCreatives() {
    std::vector<engine::DesktopAdNetwork::Creative> creatives;
    Data::ContentManager* content = Data::ContentManager::Instance();
    // Without a content manager or level library the list is simply empty.
    Data::LevelLibrary* levels = content ? content->LevelLibrary() : nullptr;
    if (levels == nullptr) return creatives;
    for (const auto& level : levels->NormalLevelData()) {
        // The first design supplies the picture, so a level whose design list is empty or starts
        // with a null entry is skipped, as are placeholder levels flagged as fake data.
        if (!level || level->isFakeData || level->designs.empty() || !level->designs.front()) continue;
        creatives.push_back(
            {level->Id(), level->designs.front()->ReferenceImage(), "Paint your own " + level->name + " sneakers!"});
    }
    return creatives;
}
} // namespace

// Reads the close permission once, so the label and both buttons agree within a frame. Seconds are
// rounded up: 4.2 left reads "Reward in 5" and 0.3 reads 1, so the count does not show 0 while
// time remains.
void RewardedAdView::Refresh() {
    engine::DesktopAdNetwork* ad = network.Get();
    if (ad == nullptr || !ad->IsShowing()) return;
    const bool canClose = ad->CanClose();
    if (engine::Text* label = countdownLabel.Get())
        label->SetText(canClose ? "Reward earned!"
                                : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad->SecondsLeft()))));
    // Close and skip swap places on the same flag, so exactly one of them is active after a
    // refresh.
    if (engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(canClose);
    if (engine::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(!canClose);
}

// This is the overlay's way out: no button destroys it directly, so it stays up until the network
// stops reporting an ad or is itself gone.
void RewardedAdView::Update() {
    engine::DesktopAdNetwork* ad = network.Get();
    if (ad == nullptr || !ad->IsShowing()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

void RewardedAdViewLayout::Install() {
    engine::DesktopAdNetwork::presenter = [](engine::DesktopAdNetwork& network) { Build(network); };
    // Stores the function, not its result, so the catalogue is read when the slot is called rather
    // than at install.
    engine::DesktopAdNetwork::creativeSource = CatalogueCreatives;
}

engine::GameObject* RewardedAdViewLayout::Build(engine::DesktopAdNetwork& network) {
    // A local copy: the picture and title are set from it once and do not follow later changes.
    const engine::DesktopAdNetwork::Creative creative = network.CurrentCreative();

    engine::GameObject* root = LayoutBlocks::OverlayRoot(ViewName, SortingOrder);
    engine::Transform* parent = root->transform();

    // The backdrop swallows every touch meant for the game below.
    engine::RectTransform* backdrop = Kit::Stretch("Backdrop", parent);
    backdrop->gameObject()->AddComponent<engine::Image>()->SetColor(kBackdrop);

    engine::RectTransform* top = Kit::Rect("TopBar", backdrop, {0, 1}, {1, 1}, {0, -90}, {0, 180});
    engine::Image* badge = Kit::Panel("AdBadge", top, {0, 0.5f}, {110, 0}, {140, 70}, kQuiet);
    Kit::Label("Text", badge->transform(), {0, 0}, {140, 70}, 40, "Ad");
    engine::Text* countdown = Kit::Label("Countdown", top, {-80, 0}, {400, 90}, 48, "");
    countdown->SetColor(kAccent);

    auto* view = root->AddComponent<RewardedAdView>();
    view->network = &network;
    view->countdownLabel = countdown;
    engine::DesktopAdNetwork* ad = &network;
    // The handlers share this checked reference, so a click that outlives the network is ignored.
    engine::Ref<engine::DesktopAdNetwork> adRef(ad);
    view->closeButton = Kit::MakeButton("CloseButton", top, {1, 0.5f}, {-100, 0}, {120, 120}, "", kCloseBack, [adRef] {
        if (engine::DesktopAdNetwork* n = adRef.Get()) n->Close();
    });
    // The button has no caption, so this icon is its only mark; if it does not load, the plain
    // card still works. Raycasts are off so touches reach the button's own card.
    if (auto icon = LayoutBlocks::Icon("close")) {
        engine::Image* cross = Kit::Panel("Icon", view->closeButton->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70},
                                          engine::Color(1, 1, 1, 1));
        cross->SetSprite(icon);
        cross->SetPreserveAspect(true);
        cross->SetRaycastTarget(false);
    }

    // The creative: a lit stage with the design on it, the title and a call to play.
    engine::Image* stage = Kit::Panel("Stage", backdrop, {0.5f, 0.5f}, {0, 180}, {900, 900}, kStage);
    engine::Image* picture = Kit::Panel("Creative", stage->transform(), {0.5f, 0.5f}, {0, 0}, {820, 820},
                                        engine::Color(1, 1, 1, 1));
    if (!creative.spritePath.empty()) {
        if (auto sprite = engine::SpriteAssets::Load(creative.spritePath, 512)) picture->SetSprite(sprite);
    }
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    engine::Text* title = Kit::Label("Title", backdrop, {0, -410}, {960, 180}, 64, creative.title);
    title->SetColor(engine::Color(1, 1, 1, 1));
    Kit::Label("Tagline", backdrop, {0, -555}, {960, 80}, 40, "Paint it. Lace it. Box it. Sell it.")
        ->SetColor(engine::Color(0.8f, 0.82f, 0.9f, 1));
    Kit::MakeButton("PlayButton", backdrop, {0.5f, 0.5f}, {0, -690}, {560, 140}, "Play now", kPlay, [adRef] {
        if (engine::DesktopAdNetwork* n = adRef.Get()) n->Click();
    });
    view->skipButton = Kit::MakeButton("SkipButton", top, {1, 0.5f}, {-200, 0}, {360, 90}, "Skip (no reward)",
                                       kQuiet, [adRef] {
                                           if (engine::DesktopAdNetwork* n = adRef.Get()) n->Close();
                                       });
    if (engine::Text* caption = Kit::Caption(view->skipButton.Get())) caption->SetFontSize(32);
    // Must come after the network, label and both buttons are assigned. Without it the countdown
    // would be blank and both buttons active until the first update.
    view->Refresh();
    return root;
}

} // namespace Vantorra::Content
