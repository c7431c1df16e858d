// The developer menu's layout: a two-column grid of buttons on a full-height card. Built only into
// debug builds (SystemScreensLayout::BuildInto decides).

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "ui/DebugMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Vantorra::Content {

engine::GameObject* BuildDebugMenu(engine::Transform* parent);

engine::GameObject* BuildDebugMenu(engine::Transform* parent) {
    using Kit = StoreLayoutKit;
    engine::RectTransform* root = Kit::Stretch("DebugMenuScreen", parent);
    LayoutBlocks::AddScreenAnimator(*root->gameObject());
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.7f));
    engine::Image* card = Kit::Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {1000, 1800}, engine::Color(0.1f, 0.1f, 0.14f, 1));
    engine::Transform* grid = card->transform();
    auto* screen = root->gameObject()->AddComponent<UI::DebugMenuScreen>();
    engine::Ref<UI::DebugMenuScreen> self = screen;
    Kit::Label("Title", grid, {0, 830}, {900, 90}, 56, "Debug Menu");

    const engine::Color colour(0.3f, 0.32f, 0.42f, 1);
    int slot = 0;
    auto add = [&](const std::string& name, const std::string& caption, void (UI::DebugMenuScreen::*handler)()) {
        const float x = (slot % 2 == 0) ? -245.0f : 245.0f;
        const float y = 700.0f - static_cast<float>(slot / 2) * 128.0f;
        ++slot;
        engine::Button* button = Kit::MakeButton(name, grid, {0.5f, 0.5f}, {x, y}, {470, 110}, caption, colour,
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
    screen->adMediationButton = add("MediationButton", "Mediation debugger", &S::OnPressUnlockAllAccessories);
    screen->nextVipLevelButton = add("NextVipButton", "Next VIP offer", &S::OnPressNextVIPLevel);
    screen->cumulativeDaysLabel = Kit::Caption(add("CumulativeDaysButton", "Cumulative Days Played : 0", &S::OnPressCumulativeDaysButton));
    add("NextDailyButton", "Next daily challenge day", &S::OnPressNextDailyChallengeDayButton);
    add("NextWeeklyButton", "Next weekly challenge week", &S::OnPressNextWeeklyChallengeWeekButton);
    add("ResetProgressButton", "Reset progress", &S::OnPressResetProgress);
    add("CloseButton", "Close", &S::OnPressClose);
    return root->gameObject();
}

} // namespace Vantorra::Content
