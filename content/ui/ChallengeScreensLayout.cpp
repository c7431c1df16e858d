#include "content/ui/ChallengeScreensLayout.h"

#include "content/ui/HudPrefabs.h"
#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "game/state/ChallengeManager.h"
#include "ui/ChallengeButton.h"
#include "ui/ChallengeParentScreen.h"
#include "ui/ChallengeRow.h"
#include "ui/ChallengeScreen.h"
#include "ui/ChallengesTabController.h"
#include "ui/ChallengesTabItem.h"
#include "ui/Header.h"
#include "ui/MainMenuScreen.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;
using LayoutBlocks::HeaderHeight;
using LayoutBlocks::Icon;
using LayoutBlocks::MakeRect;

const engine::Color kBackground(0.1f, 0.11f, 0.16f, 1.0f);
const engine::Color kRow(0.17f, 0.19f, 0.26f, 1.0f);
const engine::Color kTab(0.2f, 0.22f, 0.3f, 1.0f);
const engine::Color kAccent(1.0f, 0.72f, 0.2f, 1.0f);
const engine::Color kClaim(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kTrack(1, 1, 1, 0.18f);
const engine::Color kMuted(1, 1, 1, 0.65f);

engine::Image* FilledBar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                         engine::Vector2 size, engine::Color fill) {
    Kit::Panel(name + "Track", parent, anchor, position, size, kTrack)->SetRaycastTarget(false);
    engine::Image* bar = Kit::Panel(name, parent, anchor, position, size, fill);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    bar->SetRaycastTarget(false);
    return bar;
}

engine::Text* Aligned(const std::string& name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                      int fontSize, const std::string& text, engine::TextAnchor alignment) {
    engine::Text* label = Kit::Label(name, parent, position, size, fontSize, text);
    label->SetAlignment(alignment);
    return label;
}

// One mission: 980 x 190 under the panel's row parent (the panel places it by its index).
engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::RectTransform* rect = MakeRect("ChallengeRow", parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -95}, {980, 190});
    rect->gameObject()->AddComponent<engine::Image>()->SetColor(kRow);
    engine::Text* title = Aligned("Title", rect, {-130, 45}, {680, 70}, 40, "", engine::TextAnchor::MiddleLeft);
    engine::Image* bar = FilledBar("Progress", rect, {0.5f, 0.5f}, {-130, -25}, {680, 36}, kAccent);
    engine::Text* progress = Aligned("ProgressText", rect, {-130, -70}, {680, 50}, 32, "", engine::TextAnchor::MiddleLeft);
    progress->SetColor(kMuted);
    engine::Image* rewardIcon = Kit::Panel("RewardIcon", rect, {1, 0.5f}, {-230, 45}, {50, 50}, engine::Color(1, 1, 1, 1));
    rewardIcon->SetSprite(Icon("coin"));
    rewardIcon->SetPreserveAspect(true);
    engine::Text* reward = Aligned("Reward", rect, {340, 45}, {170, 60}, 38, "", engine::TextAnchor::MiddleLeft);
    reward->SetColor(kAccent);
    engine::Button* claim = Kit::MakeButton("ClaimButton", rect, {1, 0.5f}, {-130, -35}, {220, 90}, "Claim", kClaim, nullptr);
    engine::Text* claimText = Kit::Caption(claim);
    claimText->SetFontSize(38);
    auto* animator = claim->gameObject()->AddComponent<engine::Animator>();
    animator->SetEnabled(false);

    auto* row = rect->gameObject()->AddComponent<UI::ChallengeRow>();
    row->title = title;
    row->rewardAmount = reward;
    row->claimButtonText = claimText;
    row->progressText = progress;
    row->rewardImage = rewardIcon;
    row->claimButton = claim;
    row->claimButtonAnimator = animator;
    row->progressBar = bar;
    engine::Ref<UI::ChallengeRow> self = row;
    claim->onClick.AddListener([self] { if (self) self->OnPressClaim(); });
    return rect->gameObject();
}

UI::ChallengeScreen* BuildPanel(engine::RectTransform* holder, Data::ChallengeInterval interval) {
    const bool weekly = interval == Data::ChallengeInterval::WeeklyChallenge;
    auto* panel = holder->gameObject()->AddComponent<UI::ChallengeScreen>();
    panel->challengeType = interval;

    engine::RectTransform* timerBar = MakeRect("Timer", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
    engine::Image* clock = Kit::Panel("Clock", timerBar, {0.5f, 0.5f}, {-230, 0}, {56, 56}, engine::Color(1, 1, 1, 1));
    clock->SetSprite(Icon("clock"));
    clock->SetPreserveAspect(true);
    Aligned("Caption", timerBar, {-60, 0}, {260, 70}, 38, weekly ? "Week ends in" : "Day ends in",
            engine::TextAnchor::MiddleRight)
        ->SetColor(kMuted);
    engine::Text* timer = Aligned("Time", timerBar, {170, 0}, {300, 70}, 44, "", engine::TextAnchor::MiddleLeft);

    engine::RectTransform* rows = MakeRect("Rows", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 3 * ChallengeScreensLayout::RowHeight});

    // The big reward for finishing every mission, at the panel's foot.
    engine::Image* block = Kit::Panel("BigReward", holder, {0.5f, 0}, {0, 170}, {980, 320}, kRow);
    engine::Image* rays = Kit::Panel("Rays", block->transform(), {0.5f, 0.5f}, {-330, 20}, {220, 220}, engine::Color(1, 0.85f, 0.4f, 0.25f));
    rays->SetRaycastTarget(false);
    engine::Image* trophy = Kit::Panel("Trophy", block->transform(), {0.5f, 0.5f}, {-330, 20}, {150, 150}, engine::Color(1, 1, 1, 1));
    trophy->SetSprite(Icon("trophy"));
    trophy->SetPreserveAspect(true);
    Aligned("Caption", block->transform(), {60, 100}, {520, 60}, 38, "Big reward", engine::TextAnchor::MiddleLeft)->SetColor(kMuted);
    engine::Text* amount = Aligned("Amount", block->transform(), {60, 35}, {520, 80}, 56, "", engine::TextAnchor::MiddleLeft);
    amount->SetColor(kAccent);
    engine::Image* bar = FilledBar("Progress", block->transform(), {0.5f, 0.5f}, {60, -40}, {520, 36}, kAccent);
    engine::Text* progress = Aligned("ProgressText", block->transform(), {60, -95}, {520, 50}, 34, "0 / 0", engine::TextAnchor::MiddleLeft);
    engine::Button* claim = Kit::MakeButton("ClaimButton", block->transform(), {1, 0.5f}, {-120, -70}, {200, 100}, "Claim", kClaim, nullptr);
    auto* animator = claim->gameObject()->AddComponent<engine::Animator>();
    animator->SetEnabled(false);

    panel->timerText = timer;
    panel->challengeRowParent = rows;
    panel->challengeRowPrefab = ChallengeScreensLayout::RowPrefab;
    panel->rowSpacing = ChallengeScreensLayout::RowHeight;
    panel->raysEffectImage = rays;
    panel->rewardClaimButton = claim;
    panel->rewardClaimButtonText = Kit::Caption(claim);
    panel->rewardClaimButtonAnim = animator;
    panel->bigRewardAmtText = amount;
    panel->bigRewardProgressText = progress;
    panel->bigRewardProgressBar = bar;
    engine::Ref<UI::ChallengeScreen> self = panel;
    claim->onClick.AddListener([self] { if (self) self->OnBigRewardClaimButtonPressed(); });
    panel->SetBigRewardUnlocked(false);
    return panel;
}

UI::ChallengesTabItem* BuildTab(engine::Transform* strip, float x, const std::string& caption, Data::ChallengeInterval interval,
                                engine::RectTransform* content) {
    engine::Image* background = Kit::Panel(caption + "Tab", strip, {0.5f, 0.5f}, {x, 0}, {440, 110}, kTab);
    auto* button = background->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    engine::Text* label = Kit::Label("Label", background->transform(), {0, 0}, {400, 90}, 44, caption);
    engine::RectTransform* mark = MakeRect("Notification", background->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-24, -24}, {40, 40});
    mark->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.25f, 0.25f, 1));
    auto* tab = background->gameObject()->AddComponent<UI::ChallengesTabItem>();
    tab->challengeType = interval;
    tab->label = label;
    tab->image = background;
    tab->notificationIcon = mark;
    tab->contentHolder = content;
    engine::Ref<UI::ChallengesTabItem> self = tab;
    button->onClick.AddListener([self] { if (self) self->OnPressTab(); });
    return tab;
}

engine::GameObject* BuildScreen(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("ChallengeParentScreen", parent);
    engine::GameObject* object = root->gameObject();
    object->AddComponent<engine::Animator>()->SetController("Screen");
    object->AddComponent<engine::Image>()->SetColor(kBackground);
    if (!engine::Prefabs::Has(HudPrefabs::HeaderPrefab)) HudPrefabs::Register();
    engine::Prefabs::Instantiate(HudPrefabs::HeaderPrefab, root);

    engine::RectTransform* title = MakeRect("TitleBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -HeaderHeight - 20}, {0, 110});
    Kit::Label("Text", title, {0, 0}, {760, 110}, 64, "Challenges");

    // Each tab's panel fills the space between the tabs and the back button.
    const float top = HeaderHeight + 290.0f;
    const float bottom = 260.0f;
    const auto holder = [&](const std::string& name) {
        return MakeRect(name, root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2.0f}, {0, -(top + bottom)});
    };
    engine::RectTransform* dailyHolder = holder("DailyPanel");
    engine::RectTransform* weeklyHolder = holder("WeeklyPanel");
    BuildPanel(dailyHolder, Data::ChallengeInterval::DailyChallenge);
    BuildPanel(weeklyHolder, Data::ChallengeInterval::WeeklyChallenge);
    weeklyHolder->gameObject()->SetActive(false);

    engine::RectTransform* strip = MakeRect("Tabs", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -HeaderHeight - 150}, {0, 120});
    auto* tabs = strip->gameObject()->AddComponent<UI::ChallengesTabController>();
    tabs->activeTabTextColour = kAccent;
    tabs->inactiveTabTextColour = kMuted;
    tabs->firstActiveTab = BuildTab(strip, -235, "Daily", Data::ChallengeInterval::DailyChallenge, dailyHolder);
    BuildTab(strip, 235, "Weekly", Data::ChallengeInterval::WeeklyChallenge, weeklyHolder);

    auto* screen = object->AddComponent<UI::ChallengeParentScreen>();
    screen->challengesTabController = tabs;
    engine::Ref<UI::ChallengeParentScreen> self = screen;
    Kit::MakeButton("BackButton", root, {0.5f, 0}, {0, 130}, {420, 150}, "Back", engine::Color(0.35f, 0.35f, 0.4f, 1),
                    [self] { if (self) self->OnPressClose(); });
    return object;
}

// The store's daily challenge button gets its badge and opens the challenges screen.
void WireMenuButton(UI::UIManager& registry) {
    UI::MainMenuScreen* menu = registry.MainMenuScreen();
    engine::GameObject* object = menu ? menu->DailyChallengeButton() : nullptr;
    if (object == nullptr || object->GetComponent<UI::ChallengeButton>() != nullptr) return;
    auto* button = object->GetComponent<engine::Button>();
    engine::Image* badge = Kit::Panel("Badge", object->transform(), {1, 1}, {-20, -20}, {64, 64}, engine::Color(0.9f, 0.25f, 0.25f, 1));
    badge->SetRaycastTarget(false);
    engine::Text* number = Kit::Label("Count", badge->transform(), {0, 0}, {64, 64}, 36, "");
    badge->gameObject()->SetActive(false);
    auto* widget = object->AddComponent<UI::ChallengeButton>();
    widget->holder = object->transform();
    widget->notificationHolder = badge->transform();
    widget->notificationNumber = number;
    widget->button = button;
    widget->challengeType = Data::ChallengeInterval::DailyChallenge;
    if (button == nullptr) return;
    engine::Ref<UI::ChallengeButton> self = widget;
    button->onClick.AddListener([self] {
        UI::ChallengeButton* pressed = self.Get();
        if (pressed == nullptr) return;
        pressed->OnPress();
        if (Game::ChallengeManager* manager = Game::ChallengeManager::Instance()) manager->OnChallengesScreenButtonPressed();
    });
}

} // namespace

void ChallengeScreensLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
    engine::Prefabs::Register(RowPrefab, BuildRow);
}

void ChallengeScreensLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    if (!engine::Prefabs::Has(ScreenPrefab) || !engine::Prefabs::Has(RowPrefab)) Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(ScreenPrefab, screenParent);
    auto* screen = object != nullptr ? object->GetComponent<UI::ChallengeParentScreen>() : nullptr;
    registry.challengesScreen = screen;
    if (object != nullptr) {
        for (UI::ChallengeScreen* panel : object->GetComponentsInChildren<UI::ChallengeScreen>(true)) {
            if (panel->challengeType == Data::ChallengeInterval::WeeklyChallenge)
                registry.weeklyChallengeScreen = panel;
            else
                registry.dailyChallengeScreen = panel;
        }
    }
    WireMenuButton(registry);
}

} // namespace Vantorra::Content
