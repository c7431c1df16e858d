/*
 * Puts a banner on its own overlay canvas while an audio ad plays and keeps it in step with the
 * provider. Install hands the provider a builder, which creates the banner, fills the view
 * component's references and refreshes it once. From then on the view polls the provider every
 * frame and destroys its own object when the ad has stopped or the provider is gone, so nobody
 * else has to close it.
 */
#include "content/ui/AudioAdViewLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "services/publisher/PLAudioAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Vantorra::Content {

namespace {
using Kit = StoreLayoutKit;

const engine::Color kBanner(0.1f, 0.1f, 0.16f, 0.94f);
const engine::Color kBadge(1.0f, 0.72f, 0.2f, 1.0f);
const engine::Color kTrack(0.3f, 0.3f, 0.36f, 1.0f);
const engine::Color kSkip(0.95f, 0.95f, 0.97f, 1.0f);
const engine::Color kWhite(1, 1, 1, 1);
constexpr float kBannerWidth = 1000.0f;
// Shared by the track and the fill calculation in Refresh, so a full bar ends exactly at the
// track's right edge.
constexpr float kBarWidth = 560.0f;

void NoTouch(engine::Text* text) { text->SetRaycastTarget(false); }

engine::GameObject* Build(Pellora::PLAudioAdProvider& provider) {
    engine::GameObject* root = LayoutBlocks::OverlayRoot(AudioAdViewLayout::ViewName, AudioAdViewLayout::SortingOrder);

    // Under the in-game screen's reference picture and above the shoe, where it hides no control.
    engine::Image* banner = Kit::Panel("Banner", root->transform(), {0.5f, 1.0f}, {0, -655}, {kBannerWidth, 160}, kBanner);
    banner->SetRaycastTarget(false);
    engine::Transform* b = banner->transform();
    engine::Image* badge = Kit::Panel("Logo", b, {0.0f, 0.5f}, {95, 0}, {130, 130}, kBadge);
    badge->SetRaycastTarget(false);
    engine::Text* logo = Kit::Label("LogoText", badge->transform(), {0, 0}, {130, 130}, 30, "SNKR\nFM");
    logo->SetColor(engine::Color(0.1f, 0.1f, 0.16f, 1));
    NoTouch(logo);
    engine::Text* title = Kit::Label("Title", b, {-40, 38}, {560, 60}, 36, "Sneaker FM: fresh kicks, fresh beats");
    title->SetColor(kWhite);
    NoTouch(title);
    engine::Text* tag = Kit::Label("Ad", b, {-40, -8}, {560, 40}, 26, "Audio ad");
    tag->SetColor(engine::Color(0.75f, 0.77f, 0.85f, 1));
    NoTouch(tag);
    engine::Image* track = Kit::Panel("Progress", b, {0.5f, 0.5f}, {-40, -52}, {kBarWidth, 14}, kTrack);
    track->SetRaycastTarget(false);
    engine::Image* fill = Kit::Panel("Fill", track->transform(), {0.0f, 0.5f}, {0, 0}, {0, 14}, kWhite);
    fill->SetRaycastTarget(false);
    // The tint from the provider's settings replaces the white the fill was created with.
    fill->SetColor(provider.settings.adUnitProgressBarTint);
    // The countdown and the skip button have the same position and size. Refresh shows one and
    // hides the other, so they never appear together once it has run for a playing ad.
    engine::Text* countdown = Kit::Label("Countdown", b, {390, 0}, {170, 80}, 30, "");
    countdown->SetColor(kBadge);
    NoTouch(countdown);

    auto* view = root->AddComponent<AudioAdView>();
    view->provider = &provider;
    view->countdownLabel = countdown;
    view->progressFill = fill;
    // The skip handler and the view both hold Refs to the provider, so the banner can outlast it
    // and a late press does nothing.
    engine::Ref<Pellora::PLAudioAdProvider> ref(&provider);
    view->skipButton = Kit::MakeButton("SkipButton", b, {0.5f, 0.5f}, {390, 0}, {170, 80}, "Skip", kSkip, [ref] {
        if (Pellora::PLAudioAdProvider* p = ref.Get()) p->Skip();
    });
    if (engine::Text* caption = Kit::Caption(view->skipButton.Get())) {
        caption->SetFontSize(32);
        caption->SetColor(engine::Color(0.1f, 0.1f, 0.16f, 1));
    }
    // Sets the countdown, button and bar before the first frame, provided the ad is already
    // playing.
    view->Refresh();
    return root;
}
} // namespace

void AudioAdView::Refresh() {
    Pellora::PLAudioAdProvider* ad = provider.Get();
    // Leaves the banner as it is when there is no running ad. Removal is left to Update because
    // Build also calls this and still has to return the root.
    if (ad == nullptr || !ad->IsPlaying()) return;
    const bool canSkip = ad->CanSkip();
    if (engine::Text* label = countdownLabel.Get()) {
        label->gameObject()->SetActive(!canSkip);
        // Rounding up keeps the number from reaching zero early: 4.2 seconds left reads as 5.
        label->SetText("Skip in " + std::to_string(static_cast<int>(std::ceil(ad->SkipSecondsLeft()))));
    }
    if (engine::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(canSkip);
    if (engine::Image* fill = progressFill.Get()) {
        const float done = 1.0f - ad->SecondsLeft() / Pellora::PLAudioAdProvider::AdLengthSeconds;
        auto* rect = fill->gameObject()->GetComponent<engine::RectTransform>();
        // The fill is anchored to the track's left end but placed by its centre, so it must move
        // by half its width as it grows. A quarter of the way through, it is 140 wide and centred
        // at 70, which keeps its left edge at 0.
        rect->SetSizeDelta(engine::Vector2(kBarWidth * done, 14));
        rect->SetAnchoredPosition(engine::Vector2(kBarWidth * done / 2, 0));
    }
}

void AudioAdView::Update() {
    Pellora::PLAudioAdProvider* ad = provider.Get();
    if (ad == nullptr || !ad->IsPlaying()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

// Only stores the builder with the provider. No banner is created until the provider calls it.
void AudioAdViewLayout::Install() {
    Pellora::PLAudioAdProvider::SetViewBuilder([](Pellora::PLAudioAdProvider& provider) { return Build(provider); });
}

} // namespace Vantorra::Content
