// The developer menu's layout: a two-column grid of buttons on a full-height card. Built only into
// debug builds (SystemScreensLayout::BuildInto decides).

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "ui/DebugEnvironmentButton.h"
#include "ui/DebugMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Vantorra::Content {

// Kept outside the unnamed namespace so that another source file can declare and call it. The
// parameter list is part of the linked name, so changing it here alone leaves such a caller
// unresolved at link time.
engine::GameObject* BuildDebugMenu(engine::Transform* parent);

namespace {

// The same key registers the builder and is given to the screen, so both uses must go through this
// constant.
constexpr const char* DebugEnvironmentButtonPrefab = "UI/DebugEnvironmentButton";

// One decoration's button: its name and a tick while it is unlocked.
engine::GameObject* BuildDebugEnvironmentButton(engine::Transform* parent) {
    using Kit = StoreLayoutKit;
    // The size equals the cellSize of the decorations grid in BuildDebugMenu; the caption and tick
    // offsets below are worked out for this width.
    engine::RectTransform* root = Kit::Rect("DebugEnvironmentButton", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {305, 100});
    auto* item = root->gameObject()->AddComponent<UI::DebugEnvironmentButton>();
    // The handler keeps a Ref and tests it at each press, so a press does nothing once the Ref
    // yields null.
    engine::Ref<UI::DebugEnvironmentButton> self = item;
    engine::Button* button = Kit::MakeButton("Button", root, {0.5f, 0.5f}, {0, 0}, {305, 100}, "", engine::Color(0.22f, 0.36f, 0.4f, 1),
                                             [self] { if (UI::DebugEnvironmentButton* b = self.Get()) b->OnPressButton(); });
    if (engine::Text* caption = Kit::Caption(button)) {
        caption->SetFontSize(28);
        // Moved left to leave room for the tick: the caption spans x -137.5 to 67.5 and the tick
        // 87 to 143, inside the button's half width of 152.5.
        caption->rectTransform()->SetSizeDelta(engine::Vector2(205, 90));
        caption->rectTransform()->SetAnchoredPosition(engine::Vector2(-35, 0));
        LayoutBlocks::FitText(*caption);
        item->buttonLabel = caption;
    }
    engine::Image* tick = Kit::Panel("Selected", button->transform(), {0.5f, 0.5f}, {115, 0}, {56, 56},
                                     engine::Color(0.45f, 0.95f, 0.55f, 1));
    if (auto icon = LayoutBlocks::Icon("tick")) tick->SetSprite(icon);
    tick->SetPreserveAspect(true);
    tick->SetRaycastTarget(false);
    item->selectedIcon = tick->gameObject();
    return item->gameObject();
}

} // namespace

// Works from the card's centre: the title, the buttons and the decorations are placed as offsets
// from it, so the 1800 high card allows y from -900 to 900.
engine::GameObject* BuildDebugMenu(engine::Transform* parent) {
    using Kit = StoreLayoutKit;
    engine::RectTransform* root = Kit::Stretch("DebugMenuScreen", parent);
    LayoutBlocks::AddScreenAnimator(*root->gameObject());
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.7f));
    engine::Image* card = Kit::Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {1000, 1800}, engine::Color(0.1f, 0.1f, 0.14f, 1));
    engine::Transform* grid = card->transform();
    // Created before the buttons, because each handler that add makes copies the Ref taken from
    // it.
    auto* screen = root->gameObject()->AddComponent<UI::DebugMenuScreen>();
    engine::Ref<UI::DebugMenuScreen> self = screen;
    Kit::Label("Title", grid, {0, 830}, {900, 90}, 56, "Debug Menu");

    const engine::Color colour(0.3f, 0.32f, 0.42f, 1);
    int slot = 0;
    // Puts each button in the next free slot, left then right, top to bottom, so the order of the
    // calls below is the layout. Slot 5 gives x = 245 and y = 700 - 2 * 116 = 468. The outer
    // lambda can capture by reference because it is used only inside this function, while the
    // click handler copies self and the member pointer since it outlives the call.
    auto add = [&](const std::string& name, const std::string& caption, void (UI::DebugMenuScreen::*handler)()) {
        const float x = (slot % 2 == 0) ? -245.0f : 245.0f;
        const float y = 700.0f - static_cast<float>(slot / 2) * 116.0f;
        ++slot;
        engine::Button* button = Kit::MakeButton(name, grid, {0.5f, 0.5f}, {x, y}, {470, 100}, caption, colour,
                                                 [self, handler] { if (UI::DebugMenuScreen* s = self.Get()) (s->*handler)(); });
        if (engine::Text* text = Kit::Caption(button)) {
            text->SetFontSize(30);
            LayoutBlocks::FitText(*text);
        }
        return button;
    };
    using S = UI::DebugMenuScreen;
    screen->unlockAllShoesButtonLabel = Kit::Caption(add("UnlockShoesButton", "Unlock all shoes", &S::OnPressUnlockAllShoes));
    screen->unlockAllAccessoriesButtonLabel =
        Kit::Caption(add("UnlockAccessoriesButton", "All accessories unlocked", &S::OnPressUnlockAllAccessories));
    add("AddCashButton", "Add cash", &S::OnPressAddCash);
    // The screen keeps this button itself, where the toggles keep the caption; the mediation and
    // VIP buttons do the same.
    screen->skipLevelButton = add("SkipLevelButton", "Skip level", &S::OnPressSkipLevel);
    screen->gameBackgroundButtonLabel = Kit::Caption(add("BackgroundButton", "Current BG : ", &S::OnPressToggleBackground));
    screen->toggleCopyrightedShoesButtonLabel =
        Kit::Caption(add("ShoePrefabsButton", "Shoe Prefabs : Default", &S::OnPressToggleCopyrightedShoes));
    screen->hideReferenceButtonLabel = Kit::Caption(add("ReferenceButton", "Reference Image : ", &S::OnPressToggleReferenceImage));
    screen->hideHeaderButtonLabel = Kit::Caption(add("HeaderButton", "Header : ", &S::OnPressToggleHeader));
    screen->hideSubmitButtonLabel = Kit::Caption(add("SubmitButton", "Submit Button : ", &S::OnPressToggleSubmit));
    screen->hideDiscardButtonLabel = Kit::Caption(add("DiscardButton", "Discard Button : ", &S::OnPressToggleDiscard));
    screen->toggleBrushTeleportLabel = Kit::Caption(add("TeleportButton", "Teleport Brush : ", &S::OnPressToggleBrushTeleport));
    screen->hideUIButtonLabel = Kit::Caption(add("HideUIButton", "Hide UI", &S::OnPressHideUI));
    screen->hideAdsButtonLabel = Kit::Caption(add("HideAdsButton", "Hide Ads", &S::OnPressHideAds));
    screen->adMediationButton = add("MediationButton", "Mediation debugger", &S::OnPressShowMediationDebugger);
    add("ShowRVButton", "Show rewarded ad", &S::OnPressShowRV);
    add("DebugLevelButton", "Play debug level", &S::OnPressPlayDebugLevel);
    screen->nextVipLevelButton = add("NextVipButton", "Next VIP offer", &S::OnPressNextVIPLevel);
    screen->cumulativeDaysLabel = Kit::Caption(add("CumulativeDaysButton", "Cumulative Days Played : 0", &S::OnPressCumulativeDaysButton));
    add("NextDailyButton", "Next daily challenge day", &S::OnPressNextDailyChallengeDayButton);
    add("NextWeeklyButton", "Next weekly challenge week", &S::OnPressNextWeeklyChallengeWeekButton);
    add("ResetProgressButton", "Reset progress", &S::OnPressResetProgress);
    // The 22nd button, in slot 21 at y = 700 - 10 * 116 = -460. One more would open a row at -576
    // and run into the decorations title, which begins at -555.
    add("CloseButton", "Close", &S::OnPressClose);

    // The store decorations, one button each (built by the screen from the catalogue): a tick on
    // the ones unlocked.
    Kit::Label("DecorationsTitle", grid, {0, -585}, {900, 60}, 38, "Decorations")
        ->SetColor(engine::Color(0.8f, 0.82f, 0.9f, 1));
    // 945 by 215 holds exactly three columns and two rows: 3 * 305 + 2 * 15 and 2 * 100 + 15. A
    // seventh decoration starts a third row outside this rectangle.
    engine::RectTransform* decorations = Kit::Rect("Decorations", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -737}, {945, 215});
    auto* cells = decorations->gameObject()->AddComponent<engine::GridLayoutGroup>();
    cells->cellSize = engine::Vector2(305, 100);
    cells->spacing = engine::Vector2(15, 15);
    cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 3;
    screen->environmentButtonsContainer = decorations;
    // Skipped when the key is already registered, so building the menu again adds nothing. The
    // screen receives only the key, so the builder has to be registered before the screen
    // instantiates a button.
    if (!engine::Prefabs::Has(DebugEnvironmentButtonPrefab))
        engine::Prefabs::Register(DebugEnvironmentButtonPrefab, BuildDebugEnvironmentButton);
    screen->environmentButtonPrefab = DebugEnvironmentButtonPrefab;
    return root->gameObject();
}

} // namespace Vantorra::Content
