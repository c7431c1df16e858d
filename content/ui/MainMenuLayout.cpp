#include "content/ui/MainMenuLayout.h"

#include "content/ui/CrosspromoThumbnailLayout.h"
#include "content/ui/HudPrefabs.h"
#include "content/ui/StoreLayoutKit.h"
#include "content/ui/LayoutBlocks.h"
#include "ui/Header.h"
#include "ui/LevelProgressBar.h"
#include "ui/MainMenuScreen.h"
#include "ui/ProgressBarView.h"
#include "ui/RewardedVideoButton.h"
#include "ui/SpecialUnlockProgressBar.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

const engine::Color kButtonColour(0.16f, 0.18f, 0.24f, 0.9f);
const engine::Color kAccentColour(1.0f, 0.72f, 0.2f, 1.0f);
// Dark enough under the bars' white labels on the pale store wall.
const engine::Color kTrackColour(0.10f, 0.12f, 0.18f, 0.55f);

engine::Image* FilledBar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color fill) {
    Kit::Panel(name + "Track", parent, anchor, position, size, kTrackColour);
    engine::Image* bar = Kit::Panel(name, parent, anchor, position, size, fill);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    return bar;
}

// The bars and texts have to exist before the screen wakes (its wake checks them), so the screen
// component is added last.
engine::GameObject* BuildScreen(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("MainMenuScreen", parent);
    engine::GameObject* object = root->gameObject();
    engine::CanvasGroup* screenCanvas = LayoutBlocks::AddScreenAnimator(*object);

    if (!engine::Prefabs::Has(HudPrefabs::HeaderPrefab)) HudPrefabs::Register();
    engine::GameObject* headerObject = engine::Prefabs::Instantiate(HudPrefabs::HeaderPrefab, root);
    UI::Header* header = headerObject ? headerObject->GetComponent<UI::Header>() : nullptr;

    // Design progress across all real shoes, under the header.
    engine::RectTransform* levelBarRoot = Kit::Rect("LevelProgressBar", root, {0.5f, 1}, {0.5f, 1}, {0, -260}, {900, 90});
    engine::Image* levelFill = FilledBar("Fill", levelBarRoot, {0.5f, 0.5f}, {0, 0}, {900, 50}, kAccentColour);
    engine::Text* levelLabel = Kit::Label("Label", levelBarRoot, {0, 0}, {900, 90}, 40, "");
    auto* levelBar = levelBarRoot->gameObject()->AddComponent<UI::LevelProgressBar>();
    levelBar->levelProgressImage = levelFill;
    levelBar->levelLabel = levelLabel;

    // Progress toward the next special shoe.
    engine::RectTransform* giftRoot = Kit::Rect("SpecialUnlockProgressBar", root, {0.5f, 1}, {0.5f, 1}, {0, -360}, {600, 60});
    engine::Image* giftFill = FilledBar("Fill", giftRoot, {0.5f, 0.5f}, {0, 0}, {600, 36}, engine::Color(0.6f, 0.4f, 1, 1));
    auto* giftView = giftRoot->gameObject()->AddComponent<UI::ProgressBarView>();
    giftView->fillImage = giftFill;
    auto* giftBar = giftRoot->gameObject()->AddComponent<UI::SpecialUnlockProgressBar>();
    giftBar->progressBar = giftView;
    // The gift at the bar's end says what it fills toward.
    engine::RectTransform* giftIcon = Kit::Rect("Gift", giftRoot, {1, 0.5f}, {1, 0.5f}, {30, 0}, {84, 84});
    auto* giftImage = giftIcon->gameObject()->AddComponent<engine::Image>();
    giftImage->SetSprite(LayoutBlocks::Icon("gift"));
    giftImage->SetPreserveAspect(true);
    giftImage->SetRaycastTarget(false);
    if (header != nullptr) {
        // The store's own design bar below stands for the header's.
        if (engine::Behaviour* headerBar = header->levelProgressBar.Get()) headerBar->gameObject()->SetActive(false);
        for (engine::RectTransform* under : {levelBarRoot, giftRoot}) header->followers.emplace_back(under);
    }

    // Bottom row of buttons; the handlers are bound once the screen component exists.
    // Sized for the narrowest canvas the scaler gives (about 960 units wide on tall phones).
    constexpr float rowStep = 305.0f;
    const engine::Vector2 rowButton(285, 160);
    engine::Button* accessories = Kit::MakeButton("AccessoriesButton", root, {0.5f, 0}, {-rowStep, 160}, rowButton,
                                                  "Accessories", kButtonColour, nullptr);
    engine::Button* progress = Kit::MakeButton("ShoeProgressButton", root, {0.5f, 0}, {0, 160}, rowButton,
                                               "Progress", kButtonColour, nullptr);
    engine::Button* settings = Kit::MakeButton("SettingsButton", root, {0.5f, 0}, {rowStep, 160}, rowButton,
                                               "Settings", kButtonColour, nullptr);

    // Elements behind remote flags or services; hidden until the screen shows them. They sit below the
    // hint pop-up, which would otherwise cover their inner edges and take their taps.
    engine::Button* daily = Kit::MakeButton("DailyChallengeButton", root, {0, 0.5f}, {120, 60}, {180, 180},
                                            "Daily", kButtonColour, nullptr);
    engine::Button* weekly = Kit::MakeButton("WeeklyChallengeButton", root, {0, 0.5f}, {120, -160}, {180, 180},
                                             "Weekly", kButtonColour, nullptr);
    engine::Button* idle = Kit::MakeButton("IdleMultiplierButton", root, {1, 0.5f}, {-120, 60}, {180, 180},
                                           "x2", kAccentColour, nullptr);
    auto* idleButton = idle->gameObject()->AddComponent<UI::RewardedVideoButton>();
    idleButton->button = idle;
    engine::GameObject* thumbnail = CrosspromoThumbnailLayout::Build(root, {1, 0.5f}, {-120, -162});
    for (engine::GameObject* hidden : {daily->gameObject(), weekly->gameObject(), idle->gameObject(), thumbnail})
        hidden->SetActive(false);

    // The store hint pop-up.
    // Hangs under the two bars, so a short canvas does not pull it up over them.
    engine::Image* popUp = Kit::Panel("PopUp", root, {0.5f, 1}, {0, -580}, {860, 260}, kButtonColour);
    if (header != nullptr) header->followers.emplace_back(popUp->gameObject()->GetComponent<engine::RectTransform>());
    engine::Text* popUpTitle = Kit::Label("Title", popUp->transform(), {0, 60}, {800, 80}, 52, "");
    engine::Text* popUpDescription = Kit::Label("Description", popUp->transform(), {0, -40}, {800, 120}, 38, "");

    // The locked-shelf hint, faded in and out over the store.
    engine::Image* lockedPanel = Kit::Panel("LockedShoe", root, {0.5f, 0.5f}, {0, -200}, {820, 140}, engine::Color(0, 0, 0, 0.6f));
    auto* lockedCanvas = lockedPanel->gameObject()->AddComponent<engine::CanvasGroup>();
    lockedCanvas->SetAlpha(0.0f);
    lockedCanvas->SetBlocksRaycasts(false);
    engine::Text* lockedLabel = Kit::Label("Label", lockedPanel->transform(), {0, 0}, {800, 120}, 44, "");

    auto* screen = object->AddComponent<UI::MainMenuScreen>();
    screen->header = header;
    screen->giftProgressBar = giftBar;
    screen->accessoriesButton = accessories;
    screen->lockedShoeCanvas = lockedCanvas;
    screen->lockedShoeLabel = lockedLabel;
    screen->screenCanvas = screenCanvas;
    screen->levelProgressBar = levelBar;
    screen->dailyChallengeButton = daily->gameObject();
    screen->weeklyChallengeButon = weekly->gameObject();
    screen->idleMultiplierButton = idleButton;
    screen->crossPromoThumbnail = thumbnail;
    screen->popUpContainer = popUp->gameObject()->GetComponent<engine::RectTransform>();
    screen->popUpTitle = popUpTitle;
    screen->popUpDescription = popUpDescription;

    engine::Ref<UI::MainMenuScreen> self = screen;
    accessories->onClick.AddListener([self] { if (self) self->OnPressOpenAccessoriesScreen(); });
    progress->onClick.AddListener([self] { if (self) self->OnPressShoeProgress(); });
    settings->onClick.AddListener([self] { if (self) self->OnPressOpenSettings(); });
    idle->onClick.AddListener([self] { if (self) self->OnPressIdleMultiplierBonus(); });
    return object;
}

} // namespace

void MainMenuLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
}

UI::MainMenuScreen* MainMenuLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    if (!engine::Prefabs::Has(ScreenPrefab)) Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(ScreenPrefab, screenParent);
    UI::MainMenuScreen* screen = object != nullptr ? object->GetComponent<UI::MainMenuScreen>() : nullptr;
    registry.mainMenuScreen = screen;
    return screen;
}

} // namespace Vantorra::Content
