/*
 * Builds the challenges screen with a daily and a weekly panel behind two tabs, and a separate
 * prefab for one mission row. The panels are made first because each tab needs the panel it opens,
 * and they receive the row prefab's name and spacing to create their own rows. BuildInto
 * instantiates the screen, sorts its two panels into the registry by interval and then connects
 * the store menu's challenge button. Clicks reach the components through listeners that test a Ref
 * first.
 */
#include "content/ui/ChallengeScreensLayout.h"

#include "content/ui/CollectionScreenStyle.h"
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

using namespace CollectionScreenStyle;
const engine::Color kTrack(1, 1, 1, 0.18f);

// Lays a faint track and a coloured bar over the same rectangle as siblings. Progress is shown
// through the bar's fill amount, from 0 to 1, so its rectangle never has to change. The returned
// image is the bar; the track stays reachable only through the parent.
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

// A rectangle from `left` px in from its parent's left edge to `right` px in from its right edge.
engine::RectTransform* Between(const std::string& name, engine::Transform* parent, float left, float right, float y,
                               float height) {
    // With 30 and 280 in a parent 1020 wide, the width becomes 1020 - 310 = 710 and the centre
    // moves by -125, so the rectangle runs from 30 to 740, which is 280 short of the right edge.
    return MakeRect(name, parent, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {(left - right) / 2.0f, y}, {-(left + right), height});
}

// One mission: the panel's width x 190 under its row parent (the panel places it by its index). The
// title and bar take the width the reward and claim button on the right leave.
engine::GameObject* BuildRow(engine::Transform* parent) {
    // The centre at -95 is half the row's height, so an unplaced row touches the top edge of its
    // parent.
    engine::RectTransform* rect = MakeRect("ChallengeRow", parent, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -95}, {0, 190});
    rect->gameObject()->AddComponent<engine::Image>()->SetColor(Row);
    // The 280 kept free on the right clears the reward icon, which starts 250 from the right edge,
    // and the claim button, which starts at 240. Widening either means raising this number in all
    // three texts and bars.
    engine::Text* title = Kit::TextOn(Between("Title", rect, 30, 280, 45, 70), 38, "", engine::TextAnchor::MiddleLeft);
    engine::RectTransform* barRect = Between("ProgressArea", rect, 30, 280, -25, 36);
    engine::Image* bar = FilledBar("Progress", barRect, {0.5f, 0.5f}, {0, 0}, {0, 0}, Accent);
    // FilledBar works with a fixed size, but this area's width depends on the row. Stretching both
    // children, the track and the bar, over the area makes them follow it; without this they would
    // keep their zero size.
    for (engine::Transform* child : barRect->Children())
        if (auto* childRect = child->gameObject()->GetComponent<engine::RectTransform>()) {
            childRect->SetAnchorMin({0, 0});
            childRect->SetAnchorMax({1, 1});
            childRect->SetSizeDelta({0, 0});
        }
    engine::Text* progress = Kit::TextOn(Between("ProgressText", rect, 30, 280, -70, 50), 32, "", engine::TextAnchor::MiddleLeft);
    progress->SetColor(Muted);
    engine::Image* rewardIcon = Kit::Panel("RewardIcon", rect, {1, 0.5f}, {-225, 45}, {50, 50}, engine::Color(1, 1, 1, 1));
    rewardIcon->SetSprite(Icon("coin"));
    rewardIcon->SetPreserveAspect(true);
    // The pivot is on the left, so the amount starts 190 from the right edge, 10 pixels after the
    // icon, and longer numbers grow to the right.
    engine::Text* reward = Kit::TextOn(MakeRect("Reward", rect, {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-190, 45}, {170, 60}), 36, "",
                                  engine::TextAnchor::MiddleLeft);
    reward->SetColor(Accent);
    // No handler is passed because the row component does not exist yet. The listener is added at
    // the end, once there is something to call.
    engine::Button* claim = Kit::MakeButton("ClaimButton", rect, {1, 0.5f}, {-130, -35}, {220, 90}, "Claim", Claim, nullptr);
    engine::Text* claimText = Kit::Caption(claim);
    claimText->SetFontSize(38);
    auto* animator = claim->gameObject()->AddComponent<engine::Animator>();
    // The animator stays off until it is enabled through the row's reference, so a new claim
    // button stands still.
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

// Fills an existing holder with the timer, an empty space for rows and the big reward. Both
// intervals share this layout; the interval only chooses the caption and the value stored on the
// component, by which BuildInto later tells the panels apart.
UI::ChallengeScreen* BuildPanel(engine::RectTransform* holder, Data::ChallengeInterval interval) {
    // Any interval other than the weekly one gets the daily caption.
    const bool weekly = interval == Data::ChallengeInterval::WeeklyChallenge;
    auto* panel = holder->gameObject()->AddComponent<UI::ChallengeScreen>();
    panel->challengeType = interval;

    engine::RectTransform* timerBar = MakeRect("Timer", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
    engine::Image* clock = Kit::Panel("Clock", timerBar, {0.5f, 0.5f}, {-290, 0}, {56, 56}, engine::Color(1, 1, 1, 1));
    clock->SetSprite(Icon("clock"));
    clock->SetPreserveAspect(true);
    // Caption right-aligned up to the middle, the time left-aligned after it.
    Kit::Label("Caption", timerBar, {-125, 0}, {250, 70}, 38, weekly ? "Week ends in" : "Day ends in",
            engine::TextAnchor::MiddleRight)
        ->SetColor(Muted);
    // The box starts 20 pixels right of the middle, where the caption ends, and the text is
    // left-aligned, so the digits can change width without moving the caption.
    engine::Text* timer = Kit::Label("Time", timerBar, {170, 0}, {300, 70}, 44, "", engine::TextAnchor::MiddleLeft);

    // The space begins 100 below the holder's top: 80 for the timer and 20 of air. It has room for
    // three rows at the shared pitch and stays empty until the panel creates them.
    engine::RectTransform* rows = MakeRect("Rows", holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 3 * ChallengeScreensLayout::RowHeight});

    // The big reward for finishing every mission, at the panel's foot.
    engine::RectTransform* blockRect = MakeRect("BigReward", holder, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 170}, {0, 320});
    // The block is 320 high with its centre 170 above the holder's foot, so it covers 10 to 330
    // from the bottom.
    auto* block = blockRect->gameObject()->AddComponent<engine::Image>();
    block->SetColor(Row);
    engine::Image* rays = Kit::Panel("Rays", block->transform(), {0, 0.5f}, {140, 20}, {220, 220}, engine::Color(1, 0.85f, 0.4f, 0.25f));
    rays->SetRaycastTarget(false);
    engine::Image* trophy = Kit::Panel("Trophy", block->transform(), {0, 0.5f}, {140, 20}, {150, 150}, engine::Color(1, 1, 1, 1));
    trophy->SetSprite(Icon("trophy"));
    trophy->SetPreserveAspect(true);
    // The texts and bar run between the rays, which end at 250 from the left, and the claim
    // button, which starts 220 from the right.
    Kit::TextOn(Between("Caption", blockRect, 270, 260, 100, 60), 38, "Big reward", engine::TextAnchor::MiddleLeft)->SetColor(Muted);
    engine::Text* amount = Kit::TextOn(Between("Amount", blockRect, 270, 260, 35, 80), 56, "", engine::TextAnchor::MiddleLeft);
    amount->SetColor(Accent);
    engine::RectTransform* barRect = Between("ProgressArea", blockRect, 270, 260, -40, 36);
    engine::Image* bar = FilledBar("Progress", barRect, {0.5f, 0.5f}, {0, 0}, {0, 0}, Accent);
    // As in the row, the track and the bar are stretched over their area because they were created
    // with no size.
    for (engine::Transform* child : barRect->Children())
        if (auto* childRect = child->gameObject()->GetComponent<engine::RectTransform>()) {
            childRect->SetAnchorMin({0, 0});
            childRect->SetAnchorMax({1, 1});
            childRect->SetSizeDelta({0, 0});
        }
    engine::Text* progress = Kit::TextOn(Between("ProgressText", blockRect, 270, 260, -95, 50), 34, "0 / 0", engine::TextAnchor::MiddleLeft);
    // Created without a handler, since the one it needs is attached below together with the
    // panel's other references.
    engine::Button* claim = Kit::MakeButton("ClaimButton", block->transform(), {1, 0.5f}, {-120, -70}, {200, 100}, "Claim", Claim, nullptr);
    auto* animator = claim->gameObject()->AddComponent<engine::Animator>();
    animator->SetEnabled(false);

    panel->timerText = timer;
    panel->challengeRowParent = rows;
    // The panel receives a prefab name and a spacing, and creates and places the rows itself. The
    // spacing is the same constant that sized the rows' space above, so the two stay in step.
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
    // Puts the reward block into its locked state as the last step, when the button, rays and
    // texts it may touch have been assigned.
    panel->SetBigRewardUnlocked(false);
    return panel;
}

UI::ChallengesTabItem* BuildTab(engine::Transform* strip, int index, const std::string& caption, Data::ChallengeInterval interval,
                                engine::RectTransform* content) {
    // Each of the two tabs takes half of the strip: index 0 covers 0 to 0.5 and index 1 covers 0.5
    // to 1. The -16 in the size leaves a gap of 16 between them.
    const float from = 0.5f * static_cast<float>(index);
    engine::RectTransform* tabRect = MakeRect(caption + "Tab", strip, {from, 0.5f}, {from + 0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-16, 110});
    auto* background = tabRect->gameObject()->AddComponent<engine::Image>();
    background->SetColor(Tab);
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
    // Links the tab to the panel it stands for, which is why the holder must be built before the
    // tab.
    tab->contentHolder = content;
    engine::Ref<UI::ChallengesTabItem> self = tab;
    button->onClick.AddListener([self] { if (self) self->OnPressTab(); });
    return tab;
}

// Builds the panels, then the tabs that refer to them, then the screen component that refers to
// the tab controller. Keep this order when adding a tab, as each step uses pointers from the one
// before.
engine::GameObject* BuildScreen(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("ChallengeParentScreen", parent);
    engine::GameObject* object = root->gameObject();
    object->AddComponent<engine::Animator>()->SetController("Screen");
    object->AddComponent<engine::Image>()->SetColor(Background);
    // The balance only: design progress is the store menu's bar.
    HudPrefabs::AddHeader(root, HudPrefabs::LevelBar::Hide);

    engine::RectTransform* title = MakeRect("TitleBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -Top}, {0, 110});
    Kit::Label("Text", title, {0, 0}, {760, 110}, 64, "Challenges");

    // Each tab's panel fills the space between the tabs and the back button.
    const float top = Top + 270.0f;
    // The back button reaches up to 205 from the bottom, so 260 leaves 55 pixels under the panels.
    // The tabs end at Top + 250, which leaves 20 above them.
    const float bottom = 260.0f;
    // Both panels get the same rectangle, since only one is meant to show at a time. If Top were
    // 200 on a 1920 high canvas, the height would be 1920 - 730 = 1190 and the centre 105 below
    // the middle, so a panel would run from 260 to 1450.
    const auto holder = [&](const std::string& name) {
        return MakeRect(name, root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2.0f}, {-60, -(top + bottom)});
    };
    engine::RectTransform* dailyHolder = holder("DailyPanel");
    engine::RectTransform* weeklyHolder = holder("WeeklyPanel");
    BuildPanel(dailyHolder, Data::ChallengeInterval::DailyChallenge);
    BuildPanel(weeklyHolder, Data::ChallengeInterval::WeeklyChallenge);
    // The weekly panel starts hidden to match the daily tab being the first active one. Changing
    // the first tab means changing this line too.
    weeklyHolder->gameObject()->SetActive(false);

    engine::RectTransform* strip = MakeRect("Tabs", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -Top - 130}, {-60, 120});
    auto* tabs = strip->gameObject()->AddComponent<UI::ChallengesTabController>();
    tabs->activeTabTextColour = Accent;
    tabs->inactiveTabTextColour = Muted;
    // The daily tab is kept as the first active one. The weekly tab's pointer is not needed here,
    // as the tab carries its own panel and listener.
    tabs->firstActiveTab = BuildTab(strip, 0, "Daily", Data::ChallengeInterval::DailyChallenge, dailyHolder);
    BuildTab(strip, 1, "Weekly", Data::ChallengeInterval::WeeklyChallenge, weeklyHolder);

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
    // An existing ChallengeButton means the wiring was already done. Returning here keeps a second
    // call from adding another badge and another listener, which would handle each press twice.
    if (object == nullptr || object->GetComponent<UI::ChallengeButton>() != nullptr) return;
    auto* button = object->GetComponent<engine::Button>();
    engine::Image* badge = Kit::Panel("Badge", object->transform(), {1, 1}, {-20, -20}, {64, 64}, engine::Color(0.9f, 0.25f, 0.25f, 1));
    badge->SetRaycastTarget(false);
    engine::Text* number = Kit::Label("Count", badge->transform(), {0, 0}, {64, 64}, 36, "");
    // The badge stays hidden, with an empty number, until the widget has something to show.
    badge->gameObject()->SetActive(false);
    auto* widget = object->AddComponent<UI::ChallengeButton>();
    widget->holder = object->transform();
    widget->notificationHolder = badge->transform();
    widget->notificationNumber = number;
    widget->button = button;
    widget->challengeType = Data::ChallengeInterval::DailyChallenge;
    // Without a Button component the object still gets its badge and widget; only the press
    // handling is left out.
    if (button == nullptr) return;
    engine::Ref<UI::ChallengeButton> self = widget;
    button->onClick.AddListener([self] {
        UI::ChallengeButton* pressed = self.Get();
        if (pressed == nullptr) return;
        // The widget handles the press first and the manager is told afterwards. The manager is
        // looked up at press time, so it need not exist when the menu is wired, and a press
        // without one still reaches the widget.
        pressed->OnPress();
        if (Game::ChallengeManager* manager = Game::ChallengeManager::Instance()) manager->OnChallengesScreenButtonPressed();
    });
}

} // namespace

// Both names are registered together, because the panels inside the screen refer to the row prefab
// by name.
void ChallengeScreensLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
    engine::Prefabs::Register(RowPrefab, BuildRow);
}

void ChallengeScreensLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    // A single missing name registers both builders again; otherwise the existing registrations
    // are used as they are.
    if (!engine::Prefabs::Has(ScreenPrefab) || !engine::Prefabs::Has(RowPrefab)) Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(ScreenPrefab, screenParent);
    auto* screen = object != nullptr ? object->GetComponent<UI::ChallengeParentScreen>() : nullptr;
    // Stored even when it is null, so a failed instantiation clears the screen's entry. The two
    // panel entries are left as they were in that case.
    registry.challengesScreen = screen;
    if (object != nullptr) {
        // The true argument includes inactive objects. The weekly panel was switched off while
        // building and would be missed without it, leaving its registry entry unset.
        for (UI::ChallengeScreen* panel : object->GetComponentsInChildren<UI::ChallengeScreen>(true)) {
            if (panel->challengeType == Data::ChallengeInterval::WeeklyChallenge)
                registry.weeklyChallengeScreen = panel;
            else
                registry.dailyChallengeScreen = panel;
        }
    }
    // Runs whether or not the screen was created, and does nothing if the menu or its button is
    // absent.
    WireMenuButton(registry);
}

} // namespace Vantorra::Content
