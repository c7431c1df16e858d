#include "content/ui/ResultScreensLayout.h"
#include "content/ui/LayoutBlocks.h"

#include "content/ui/HudPrefabs.h"
#include "ui/ButtonHapticHelper.h"
#include "ui/DesignCompleteScreen.h"
#include "ui/Header.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/RewardedVideoButton.h"
#include "ui/UIManager.h"

#include "framework/Tally/TallyParticleHelper.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace Vantorra::Content {

namespace {

using LayoutBlocks::MakeRect;
using LayoutBlocks::Stretch;
using LayoutBlocks::Icon;

using engine::Color;
using engine::Vector2;

const Color ContinueColour(0.20f, 0.74f, 0.36f, 1.0f);
const Color DiscardColour(0.86f, 0.28f, 0.26f, 1.0f);
const Color SellColour(1.0f, 0.72f, 0.20f, 1.0f);
// The small icon buttons on the sky: light cards, so the dark replay arrow and the blue share mark read.
const Color IconButtonColour(0.95f, 0.95f, 0.97f, 1.0f);
const Color CardColour(0.95f, 0.95f, 0.97f, 1.0f);
const Color StripColour(0.10f, 0.11f, 0.16f, 0.85f);
const Color StarColour(1.0f, 0.80f, 0.20f, 1.0f);
const Color StarSlotColour(1.0f, 1.0f, 1.0f, 0.35f);
const Color ScanColour(0.35f, 0.85f, 1.0f, 0.9f);
const Color ScanGlowColour(0.35f, 0.85f, 1.0f, 0.25f);
// Captions straight on the sky: dark enough to read on its pale end.
const Color LabelOnSkyColour(0.13f, 0.16f, 0.26f, 1.0f);
const Color BonusColour(1.0f, 0.86f, 0.35f, 1.0f);

using LayoutBlocks::HeaderHeight;
using LayoutBlocks::Margin;
constexpr int StarCount = 5;
constexpr float StarSize = 130.0f;
constexpr float ReferenceSize = 240.0f;
// Height of the band the scan line sweeps, centred on the screen where the shoe stands.
constexpr float ScanBandHeight = 520.0f;
constexpr float SmallButton = 150.0f;
constexpr int MaxSaleCoins = 100;

// A rectangle hanging from the top edge, centred horizontally, `top` units below it.
engine::RectTransform* TopCentre(const std::string& name, engine::Transform* parent, float top,
                                 Vector2 size) {
    return MakeRect(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
}

// A rectangle standing on the bottom edge, `x` from the centre and `bottom` units above the edge.
engine::RectTransform* BottomAt(const std::string& name, engine::Transform* parent, float x, float bottom,
                                Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, bottom}, size);
}

engine::Image* AddImage(engine::RectTransform* rect, const Color& colour, const std::string& icon = {}) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    if (!icon.empty()) {
        image->SetSprite(Icon(icon));
        image->SetPreserveAspect(true);
    }
    image->SetColor(colour);
    return image;
}

engine::Image* Decoration(engine::RectTransform* rect, const Color& colour, const std::string& icon = {}) {
    engine::Image* image = AddImage(rect, colour, icon);
    image->SetRaycastTarget(false);
    return image;
}

using LayoutBlocks::AddLabel;

// A button: coloured card, optional icon on its left, localised caption, the handler on its click
// and the light haptic every button of the game gives.
engine::Button* MakeButton(engine::RectTransform* rect, const Color& colour, const std::string& icon,
                           const std::string& term, int fontSize, std::function<void()> onPress) {
    engine::Image* card = AddImage(rect, colour);
    const bool captioned = !term.empty();
    if (!icon.empty()) {
        const float side = rect->sizeDelta().y - 50.0f;
        engine::RectTransform* iconRect =
            captioned ? MakeRect("Icon", rect, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {side, side})
                      : Stretch("Icon", rect, 30.0f);
        Decoration(iconRect, Color(1, 1, 1, 1), icon);
    }
    if (captioned) {
        const float left = icon.empty() ? 0.0f : rect->sizeDelta().y - 10.0f;
        AddLabel(MakeRect("Label", rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {left * 0.5f, 0}, {-left - 20.0f, 0}),
                 term, fontSize);
    }
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    button->onClick.AddListener(std::move(onPress));
    rect->gameObject()->AddComponent<UI::ButtonHapticHelper>();
    return button;
}

// The screens hide the header's bar themselves when they load.
UI::Header* AddHeader(engine::RectTransform* screenRect) {
    return HudPrefabs::AddHeader(screenRect, HudPrefabs::LevelBar::Keep);
}

// ---- design complete ----------------------------------------------------------------------------

engine::GameObject* BuildDesignComplete(engine::Transform* parent) {
    engine::RectTransform* rect = Stretch("DesignCompleteScreen", parent);
    engine::GameObject* object = rect->gameObject();
    // The screen is modal over the HUD: a clear panel takes the touches the trays would get.
    AddImage(rect, Color(0, 0, 0, 0));
    auto* animator = object->AddComponent<engine::Animator>();
    UI::Header* header = AddHeader(rect);

    engine::RectTransform* title = TopCentre("Title", rect, HeaderHeight + 20.0f, {1000, 110});
    AddLabel(title, "DesignCompleteScreen/Title", 76);

    // Five slots, the earned stars lit over them.
    constexpr float starGap = 20.0f;
    const float rowWidth = StarCount * StarSize + (StarCount - 1) * starGap;
    engine::RectTransform* row = TopCentre("Stars", rect, HeaderHeight + 150.0f, {rowWidth, StarSize});
    std::vector<engine::Ref<engine::GameObject>> stars;
    for (int i = 0; i < StarCount; ++i) {
        engine::RectTransform* slot =
            MakeRect("Star" + std::to_string(i + 1), row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                     {i * (StarSize + starGap), 0}, {StarSize, StarSize});
        Decoration(slot, StarSlotColour, "star_outline");
        engine::RectTransform* lit = Stretch("Lit", slot);
        Decoration(lit, StarColour, "star");
        stars.emplace_back(lit->gameObject());
    }

    // The reference card keeps to the top-left corner, clear of the player's own shoe in the middle.
    engine::RectTransform* reference =
        MakeRect("Reference", rect, {0, 1}, {0, 1}, {0, 1}, {Margin, -(HeaderHeight + 300.0f)},
                 {ReferenceSize, ReferenceSize + 50.0f});
    engine::RectTransform* card = MakeRect("Card", reference, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                           {ReferenceSize, ReferenceSize});
    Decoration(card, CardColour);
    engine::Image* picture = Decoration(Stretch("Picture", card, 14.0f), Color(1, 1, 1, 1));
    picture->SetPreserveAspect(true);
    engine::Text* referenceLabel =
        AddLabel(MakeRect("Label", reference, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 46}), "InGameScreen/Reference",
                 30);
    referenceLabel->SetColor(LabelOnSkyColour);

    // The scan sweeps across the band where the shoe stands, left to right and back.
    engine::RectTransform* scanArea =
        MakeRect("ScanArea", rect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, ScanBandHeight});
    engine::RectTransform* scanLine =
        MakeRect("ScanLine", scanArea, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {14, 0});
    Decoration(scanLine, ScanColour);
    Decoration(MakeRect("Glow", scanLine, {0, 0}, {1, 1}, {1, 0.5f}, {-7, 0}, {110, 0}), ScanGlowColour);
    scanLine->gameObject()->SetActive(false);
    if (header != nullptr)
        for (engine::RectTransform* under : {title, row, reference}) header->followers.emplace_back(under);

    auto* screen = object->AddComponent<UI::DesignCompleteScreen>();
    engine::Ref<UI::DesignCompleteScreen> self(screen);
    MakeButton(BottomAt(ResultScreensLayout::ContinueButtonName, rect, 0, 300.0f,
                        {ResultScreensLayout::MainButtonWidth, ResultScreensLayout::MainButtonHeight}),
               ContinueColour, "box", "DesignCompleteScreen/Continue", 56, [self] {
                   if (self) self->OnPressContinue();
               });
    MakeButton(BottomAt(ResultScreensLayout::DiscardButtonName, rect, 0, 150.0f, {380, 110}), DiscardColour,
               "cross", "DesignCompleteScreen/Discard", 40, [self] {
                   if (self) self->OnPressDiscard();
               });

    screen->stars = std::move(stars);
    screen->referenceImage = picture;
    screen->referenceDesign = reference->gameObject();
    screen->header = header;
    // Bound once the objects its clips animate exist.
    // The screen fades in and out in place, so its header lies exactly over the one below.
    LayoutBlocks::PrepareScreenFade(*object);
    if (!animator->SetController(ResultScreensLayout::DesignCompleteController))
        engine::Log::Error("ResultScreensLayout :: animator controller '" +
                           ResultScreensLayout::DesignCompleteController + "' did not load");
    return object;
}

// ---- level complete -----------------------------------------------------------------------------

// Coins of a VIP sale: a burst over the footer that the attractor pulls up to the header's balance.
Kestrion::UI::TallyParticleHelper* BuildSaleCoins(engine::RectTransform* screenRect, UI::Header* header) {
    return HudPrefabs::AddCoinFlight(BottomAt("SaleCoins", screenRect, 0, 420.0f, {200, 200}), header, screenRect,
                                     SellColour, MaxSaleCoins);
}

engine::GameObject* BuildLevelComplete(engine::Transform* parent) {
    engine::RectTransform* rect = Stretch("LevelCompleteScreen", parent);
    engine::GameObject* object = rect->gameObject();
    auto* animator = object->AddComponent<engine::Animator>();
    UI::Header* header = AddHeader(rect);
    auto* screen = object->AddComponent<UI::LevelCompleteScreen>();
    engine::Ref<UI::LevelCompleteScreen> self(screen);

    engine::RectTransform* title = TopCentre("Title", rect, HeaderHeight + 20.0f, {1000, 110});
    AddLabel(title, "LevelCompleteScreen/Title", 76);
    if (header != nullptr) header->followers.emplace_back(title);

    // The bonus strip grows in with the price (the animator's price states scale it); the boxed pair
    // and the price printed on the box stay visible above it.
    // Spans the canvas less its margins, so a narrower canvas does not cut it off.
    engine::RectTransform* bonusPanel =
        MakeRect("BonusPanel", rect, {0, 0}, {1, 0}, {0.5f, 0}, {0, 480.0f}, {-2 * Margin, 200});
    Decoration(bonusPanel, StripColour);
    AddLabel(MakeRect("Caption", bonusPanel, {0, 1}, {0, 1}, {0, 1}, {40, -20}, {420, 60}),
             "LevelCompleteScreen/Bonus", 40, engine::TextAnchor::MiddleLeft);
    engine::Text* bonusText =
        AddLabel(MakeRect("BonusText", bonusPanel, {0, 0}, {0, 0}, {0, 0}, {40, 30}, {420, 100}), "", 72,
                 engine::TextAnchor::MiddleLeft);
    bonusText->SetColor(BonusColour);
    bonusText->SetText("$0.00");

    engine::RectTransform* claimRect =
        MakeRect("ClaimBonusButton", bonusPanel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {460, 150});
    engine::Button* claim =
        MakeButton(claimRect, SellColour, "ad_video", "LevelCompleteScreen/ClaimBonus", 40, [self] {
            if (self) self->OnPressBonus();
        });
    engine::RectTransform* loading = Stretch("Loading", claimRect);
    Decoration(loading, Color(0, 0, 0, 0.45f), "clock");
    loading->gameObject()->SetActive(false);
    auto* rewarded = claimRect->gameObject()->AddComponent<UI::RewardedVideoButton>();
    rewarded->button = claim;
    rewarded->loadingObject = loading->gameObject();

    // Footer: replay, continue or sell in the middle (one of them shows), share.
    engine::RectTransform* footer = MakeRect("Footer", rect, {0, 0}, {1, 0}, {0.5f, 0}, {0, 120.0f},
                                             {0, ResultScreensLayout::MainButtonHeight + 60});
    auto* footerGroup = footer->gameObject()->AddComponent<engine::CanvasGroup>();
    constexpr float captionHeight = 50.0f;
    const float mainBottom = 30.0f;
    // The row stays inside the narrowest canvas (about 960 units on tall phones).
    const float sideX = ResultScreensLayout::MainButtonWidth * 0.5f + 24.0f + SmallButton * 0.5f;
    const Vector2 mainSize(ResultScreensLayout::MainButtonWidth, ResultScreensLayout::MainButtonHeight);
    engine::Button* replay =
        MakeButton(BottomAt("ReplayButton", footer, -sideX, mainBottom, {SmallButton, SmallButton}),
                   IconButtonColour, "replay", "", 0, [self] {
                       if (self) self->OnPressReplay();
                   });
    engine::Button* continueButton =
        MakeButton(BottomAt(ResultScreensLayout::ContinueButtonName, footer, 0, mainBottom, mainSize),
                   ContinueColour, "", "LevelCompleteScreen/Continue", 60, [self] {
                       if (self) self->OnPressContinue();
                   });
    engine::Button* sell = MakeButton(BottomAt("SellButton", footer, 0, mainBottom, mainSize), SellColour,
                                      "cash", "LevelCompleteScreen/Sell", 60, [self] {
                                          if (self) self->OnPressSellToCustomer();
                                      });
    sell->gameObject()->SetActive(false);
    engine::Button* share =
        MakeButton(BottomAt("ShareButton", footer, sideX, mainBottom, {SmallButton, SmallButton}),
                   IconButtonColour, "share", "", 0, [self] {
                       if (self) self->OnPressShare();
                   });
    // The small buttons name themselves under their icons.
    for (auto [button, term] :
         {std::pair{replay, "LevelCompleteScreen/Replay"}, std::pair{share, "LevelCompleteScreen/Share"}})
        AddLabel(MakeRect("Caption", button->transform(), {0, 0}, {1, 0}, {0.5f, 1}, {0, -4}, {60, captionHeight}),
                 term, 32)
            ->SetColor(LabelOnSkyColour);

    screen->footerButtons = footerGroup;
    screen->bonusText = bonusText;
    screen->replayButton = replay;
    screen->continueButton = continueButton;
    screen->sellToCustomerButton = sell;
    screen->shareButton = share;
    screen->header = header;
    screen->claimBonusButton = rewarded;
    screen->particleHelper = BuildSaleCoins(rect, header);
    screen->bonusTextGrowSize = engine::Vector3(0.25f, 0.25f, 0.25f);
    // The screen fades in and out in place, so its header lies exactly over the one below.
    LayoutBlocks::PrepareScreenFade(*object);
    if (!animator->SetController(ResultScreensLayout::LevelCompleteController))
        engine::Log::Error("ResultScreensLayout :: animator controller '" +
                           ResultScreensLayout::LevelCompleteController + "' did not load");
    return object;
}

template <typename T> T* Instantiate(const std::string& prefab, engine::Transform* parent) {
    engine::GameObject* object = engine::Prefabs::Instantiate(prefab, parent);
    T* screen = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (screen == nullptr) {
        engine::Log::Error("ResultScreensLayout :: " + prefab + " did not build");
        return nullptr;
    }
    // Closed until the level loads it; opening activates it.
    object->SetActive(false);
    return screen;
}

} // namespace

void ResultScreensLayout::Register() {
    engine::Prefabs::Register(DesignCompletePrefab, BuildDesignComplete);
    engine::Prefabs::Register(LevelCompletePrefab, BuildLevelComplete);
}

ResultScreensLayout::Screens ResultScreensLayout::BuildInto(UI::UIManager& registry,
                                                            engine::Transform* screenParent) {
    if (!engine::Prefabs::Has(DesignCompletePrefab) || !engine::Prefabs::Has(LevelCompletePrefab)) Register();
    engine::Transform* parent = screenParent;
    if (parent == nullptr)
        parent = registry.ScreenManager() != nullptr ? registry.ScreenManager()->transform()
                                                     : registry.transform();
    Screens screens;
    screens.designComplete = Instantiate<UI::DesignCompleteScreen>(DesignCompletePrefab, parent);
    screens.levelComplete = Instantiate<UI::LevelCompleteScreen>(LevelCompletePrefab, parent);
    registry.designCompleteScreen = screens.designComplete;
    registry.levelCompleteScreen = screens.levelComplete;
    return screens;
}

} // namespace Vantorra::Content
