/*
 * Builds the shoe progress pop-up in code and registers it as a prefab. Instantiating the prefab
 * runs one builder that creates the dimmed root, the card and everything on it, then stores the
 * finished pieces in the ShoeProgressScreen on the root, which the button callbacks call. Two
 * headings share one spot, and the bursts start hidden, so the tree is built in its "no new shoe"
 * state. BuildInto is the entry point: it registers the builder if needed, instantiates it and
 * puts the screen in the UI registry.
 */
#include "content/ui/ShoeProgressLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "ui/ButtonHapticHelper.h"
#include "ui/ProgressBarView.h"
#include "ui/RewardedVideoButton.h"
#include "ui/ShoeProgressScreen.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

// Alpha matters in two of these: kDim lets 35% of what lies behind show through, and kTrack is a
// faint white that takes its tone from the card. kAccent ties the new shoe's name, the bar's fill
// and one end of the burst colours together.
const engine::Color kDim(0, 0, 0, 0.65f);
const engine::Color kCard(0.13f, 0.14f, 0.2f, 1.0f);
const engine::Color kClaim(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kContinue(0.25f, 0.5f, 0.95f, 1.0f);
const engine::Color kSpeedUp(0.95f, 0.55f, 0.15f, 1.0f);
const engine::Color kAccent(1.0f, 0.72f, 0.2f, 1.0f);
const engine::Color kTrack(1, 1, 1, 0.15f);

using LayoutBlocks::Termed;

// Makes a one-shot particle object that starts inactive, so nothing is seen until its object is
// switched on. Speeds spread from half of `speed` up to `speed`: 420 gives 210 to 420.
engine::GameObject* Burst(const std::string& name, engine::Transform* parent, float speed, int count) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.5f;
    particles->main.looping = false;
    particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat::Between(0.8f, 1.6f);
    particles->main.startSpeed = engine::ParticleSystem::MinMaxFloat::Between(speed * 0.5f, speed);
    particles->main.startSize = engine::ParticleSystem::MinMaxFloat::Between(10.0f, 22.0f);
    particles->main.startColor =
        engine::ParticleSystem::MinMaxColor::Between(kAccent, engine::Color(0.4f, 0.8f, 1, 1));
    // `count` is both the cap on live particles and the rate per second. With 80 and lifetimes of
    // 0.8 to 1.6 seconds, emission would pass 80 alive before the 1.5 seconds are over, so the cap
    // does take effect.
    particles->main.maxParticles = count;
    particles->emission.rateOverTime = static_cast<float>(count);
    object->SetActive(false);
    return object;
}

// Positions on the card are measured from its middle, so with a height of 1400 they run from -700
// to 700. The screen component is added only after the card's contents exist, and its fields are
// filled last, when every object they point to has been made.
engine::GameObject* BuildShoeProgress(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("ShoeProgressScreen", parent);
    auto* animator = root->gameObject()->AddComponent<engine::Animator>();
    root->gameObject()->AddComponent<engine::Image>()->SetColor(kDim);
    engine::Transform* card = Kit::Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {940, 1400}, kCard)->transform();

    engine::Text* title =
        Termed(Kit::Label("Title", card, {0, 600}, {860, 100}, 64, "Next shoe"), "ShoeProgressScreen/Title");
    // Lies on exactly the same rectangle as the title, so only one of the two may be active at a
    // time. Its text starts empty because the name depends on the shoe unlocked.
    engine::Text* unlockedName = Kit::Label("UnlockedItemName", card, {0, 600}, {860, 100}, 64, "");
    unlockedName->SetColor(kAccent);
    unlockedName->gameObject()->SetActive(false);
    // Each heading brings its own subtitle, so the one that shows always matches it.
    Termed(Kit::Label("Caption", title->transform(), {0, -100}, {860, 60}, 36, "Design shoes to unlock the next model"),
           "ShoeProgressScreen/Caption");
    Termed(Kit::Label("Caption", unlockedName->transform(), {0, -100}, {860, 60}, 40, "New shoe unlocked!"),
           "ShoeProgressScreen/NewShoeUnlocked");

    engine::RectTransform* stage =
        Kit::Rect("ShoeStage", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {700, 620});
    auto* spawner = stage->gameObject()->AddComponent<UI::UIShoeSpawner>();
    // The pair and the single shoe have separate holders. The pair's rects run from -310 to -10
    // and from 10 to 310, so they never overlap, while the single shoe gets a larger rect in the
    // middle, across both.
    spawner->rightParent = Kit::Rect("Right", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 0}, {300, 300});
    spawner->leftParent = Kit::Rect("Left", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, 0}, {300, 300});
    spawner->singleShoeParent = Kit::Rect("Single", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 420});
    LayoutBlocks::Spotlight(stage, 560.0f);

    engine::Image* track = Kit::Panel("ProgressBar", card, {0.5f, 0.5f}, {0, -240}, {760, 60}, kTrack);
    // The fill is as large as its track and starts at amount 0. Progress is shown through the fill
    // amount, so the rectangle itself keeps its size.
    engine::Image* fill = Kit::Panel("Fill", track->transform(), {0.5f, 0.5f}, {0, 0}, {760, 60}, kAccent);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    auto* bar = track->gameObject()->AddComponent<UI::ProgressBarView>();
    bar->fillImage = fill;
    bar->animationTime = 1.0f;

    engine::GameObject* confetti = Burst("Confetti", card, 420.0f, 80);
    // Parented to the stage, not the card like the confetti, so that it can be ordered among the
    // stage's children further down.
    engine::GameObject* unlockBurst = Burst("UnlockPFX", stage, 220.0f, 40);
    // The unlock lights the stage: rays behind the new shoe come on with the burst.
    engine::RectTransform* rays = Kit::Rect("Rays", unlockBurst->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto* raysImage = rays->gameObject()->AddComponent<engine::Image>();
    raysImage->SetSprite(LayoutBlocks::Icon("rays"));
    raysImage->SetPreserveAspect(true);
    raysImage->SetRaycastTarget(false);
    raysImage->SetColor(engine::Color(1, 1, 1, 0.7f));
    // Behind the shoes the stage holds.
    unlockBurst->transform()->SetAsFirstSibling();

    // The claim close animates the card, so the controller binds once the card exists.
    animator->SetController(ShoeProgressLayout::ControllerName);
    auto* screen = root->gameObject()->AddComponent<UI::ShoeProgressScreen>();
    // The callbacks capture this Ref and test it before each call, so a click does nothing once
    // the reference is empty.
    engine::Ref<UI::ShoeProgressScreen> self = screen;
    engine::Button* claim =
        Kit::MakeButton("ClaimButton", card, {0.5f, 0.5f}, {0, -400}, {640, 170}, "Claim", kClaim, [self] {
            if (self) self->OnClickClaim();
        });
    Termed(Kit::Caption(claim), "ShoeProgressScreen/Claim");
    // Sits left of the middle to leave room for its child, the speed-up button: this one covers
    // -320 to -20 on the card, and the child, 340 further right, covers 20 to 320.
    engine::Button* next = Kit::MakeButton("ContinueButton", card, {0.5f, 0.5f}, {-170, -590}, {300, 150},
                                           "Continue", kContinue, [self] {
                                               if (self) self->OnClickNextOrder();
                                           });
    Termed(Kit::Caption(next), "ShoeProgressScreen/Continue");
    // The speed-up rides on the continue button: the two are offered together (no new shoe) and
    // neither shows beside the claim of a new one.
    engine::Button* speedUp = Kit::MakeButton("SpeedUpButton", next->transform(), {0.5f, 0.5f}, {340, 0}, {300, 150},
                                              "Speed up", kSpeedUp, [self] {
                                                  if (self) self->OnPressSpeedUp();
                                              });
    engine::Text* speedUpCaption = Termed(Kit::Caption(speedUp), "ShoeProgressScreen/SpeedUp");
    // The caption keeps to the right of the video icon, on one line: its rect is one line tall, so a
    // long caption shrinks instead of breaking in two.
    if (auto* captionRect = speedUpCaption->gameObject()->GetComponent<engine::RectTransform>()) {
        // The button is 300 wide. The caption now covers -64 to 136 and the icon below covers -136
        // to -76, which leaves a gap of 12 between them and 14 to either edge. Change the numbers
        // of both together.
        captionRect->SetSizeDelta({200, 70});
        captionRect->SetAnchoredPosition({36, 0});
    }
    engine::Image* adIcon = Kit::Panel("AdIcon", speedUp->transform(), {0.5f, 0.5f}, {-106, 0}, {60, 60},
                                       engine::Color(1, 1, 1, 1));
    adIcon->SetSprite(LayoutBlocks::Icon("ad_video"));
    adIcon->SetPreserveAspect(true);
    adIcon->SetRaycastTarget(false);
    // Hangs just under the button: its centre is 95 below the button's middle, and half the
    // button's height is 75. It starts hidden and is handed to the RewardedVideoButton along with
    // the button.
    engine::GameObject* loading =
        Kit::Label("Loading", speedUp->transform(), {0, -95}, {300, 40}, 28, "...")->gameObject();
    loading->SetActive(false);
    auto* rewarded = speedUp->gameObject()->AddComponent<UI::RewardedVideoButton>();
    rewarded->button = speedUp;
    rewarded->loadingObject = loading;
    // The claim plays its own stronger haptic.
    for (engine::Button* button : {next, speedUp})
        button->gameObject()->AddComponent<UI::ButtonHapticHelper>();

    screen->unlockedItemName = unlockedName;
    screen->titleLabel = title;
    screen->confetti = confetti;
    screen->unlockPFX = unlockBurst;
    screen->shoePairSpawner = spawner;
    screen->claimButton = claim->transform();
    // Because the speed-up button is a child of this one, deactivating this object hides both.
    screen->continueButton = next->transform();
    screen->speedUpButton = rewarded;
    screen->progressBar = bar;
    return root->gameObject();
}

} // namespace

void ShoeProgressLayout::Register() {
    engine::Prefabs::Register(ShoeProgressPrefab, BuildShoeProgress);
}

// The registry entry is assigned in either case: if no object comes back, it becomes null instead
// of keeping an earlier screen.
void ShoeProgressLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    if (!engine::Prefabs::Has(ShoeProgressPrefab)) Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(ShoeProgressPrefab, screenParent);
    registry.shoeProgressScreen =
        object != nullptr ? object->GetComponent<UI::ShoeProgressScreen>() : nullptr;
}

} // namespace Vantorra::Content
