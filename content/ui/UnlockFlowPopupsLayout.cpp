/*
 * Builds the offline earnings, daily gift and VIP shoe pop-ups and wires their buttons, texts and
 * panels into the screen components. Register only ties prefab names to builder functions;
 * BuildInto makes sure the names are there, instantiates the three screens and stores them in the
 * UI manager's fields. Each screen builder creates the root and card first, adds the screen
 * component to the root, then hands it the parts. The sparkle is a fourth prefab that gift cells
 * refer to by name, so it is registered with the screens although BuildInto makes no instance of
 * it.
 */
#include "content/ui/UnlockFlowPopupsLayout.h"

#include "content/ui/StoreLayoutKit.h"
#include "content/ui/LayoutBlocks.h"
#include "framework/Tally/TallyCounter.h"
#include "ui/DailyGiftGridItem.h"
#include "ui/DailyGiftScreen.h"
#include "ui/OfflineRewardScreen.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"
#include "ui/VIPLevelScreen.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

// Green takes the offer and grey refuses it, the same on all three cards.
const engine::Color kClaim(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kDecline(0.35f, 0.35f, 0.4f, 1.0f);
const engine::Color kAccent(1.0f, 0.72f, 0.2f, 1.0f);


engine::GameObject* BuildOfflineReward(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("OfflineRewardScreen", parent, {900, 1100}, card);
    auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>();
    Kit::Label("Title", card, {0, 430}, {820, 100}, 64, "Welcome back!");
    engine::Text* balance = Kit::Label("Balance", card, {0, 300}, {820, 90}, 52, "$0");
    // The counter sits on the balance text's own object and writes to that text. The screen is
    // handed the counter but not the label, so the counter is its way to the balance.
    auto* tally = balance->gameObject()->AddComponent<Kestrion::UI::TallyCounter>();
    tally->SetTallyLabel(balance);
    Kit::Label("EarnedCaption", card, {0, 160}, {820, 70}, 40, "Your store earned");
    engine::Text* rewards = Kit::Label("Rewards", card, {0, 60}, {820, 120}, 96, "+$0");

    auto* screen = root->gameObject()->AddComponent<UI::OfflineRewardScreen>();
    // The callbacks hold this Ref instead of a raw pointer, so a press that comes after the screen
    // is gone finds it empty and does nothing. The component has to be added before the buttons,
    // because the lambdas copy the Ref when they are made.
    engine::Ref<UI::OfflineRewardScreen> self = screen;
    engine::Button* claim = Kit::MakeButton("ClaimButton", card, {0.5f, 0.5f}, {0, -200}, {640, 180}, "Claim x5",
                                            kClaim, [self] { if (self) self->OnPressClaim(); });
    engine::Text* claimTitle = Kit::Caption(claim);
    // Lifted by 30 so that the amount line, placed at -45, fits below it inside the same 180 pixel
    // button.
    claimTitle->transform()->SetLocalPosition({0, 30, 0});
    engine::Text* claimAmount = Kit::Label("Amount", claim->transform(), {0, -45}, {600, 70}, 44, "+$0");
    engine::Button* noThanks = Kit::MakeButton("NoThanksButton", card, {0.5f, 0.5f}, {0, -420}, {480, 120},
                                               "No thanks", kDecline, [self] { if (self) self->OnPressNoThanks(); });

    screen->canvasGroup = group;
    screen->claimButton = claim;
    screen->claimButtonTitle = claimTitle;
    screen->claimButtonAmount = claimAmount;
    screen->noThanksButton = noThanks;
    screen->tallyCounter = tally;
    screen->rewardsText = rewards;
    screen->noThanksText = Kit::Caption(noThanks);
    return root->gameObject();
}

engine::GameObject* BuildSpecialParticles(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("SpecialGiftParticles", parent);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 2.0f;
    particles->main.looping = true;
    particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat::Between(0.6f, 1.2f);
    particles->main.startSpeed = engine::ParticleSystem::MinMaxFloat::Between(20.0f, 60.0f);
    particles->main.startSize = engine::ParticleSystem::MinMaxFloat::Between(8.0f, 16.0f);
    particles->main.startColor = engine::ParticleSystem::MinMaxColor::Between(kAccent, engine::Color(1, 1, 1, 1));
    // At 10 particles a second, each living at most 1.2 seconds, about 12 are alive at once, well
    // under the cap. A higher rate or longer life needs a higher cap once their product nears 32.
    particles->main.maxParticles = 32;
    particles->emission.rateOverTime = 10.0f;
    return object;
}

// Makes the cell for a zero-based `index`, so index 0 is named Day1. The background panel is the
// cell itself and the other parts are its children. The item component is returned rather than the
// object, ready for the screen's list.
UI::DailyGiftGridItem* BuildGiftCell(engine::Transform* parent, int index) {
    const int column = index % 4;
    const int row = index / 4;
    // Rows hold four cells and the last row what remains, centred by its own count. Of seven
    // cells, index 5 is column 1 in a row of 7 - 4 = 3, so x = (1 - 1) * 200 = 0, while index 0 in
    // the full row gets (0 - 1.5) * 200 = -300. Taking 1 off before the division keeps a full last
    // row right: eight cells would still end at row 1.
    const bool lastRow = row == (UnlockFlowPopupsLayout::DailyGiftCells - 1) / 4;
    const int inRow = lastRow ? UnlockFlowPopupsLayout::DailyGiftCells - row * 4 : 4;
    const float x = (column - (inRow - 1) / 2.0f) * 200.0f;
    // Steps of 200 across and 250 down leave gaps of 20 and 30 around a 180 by 220 cell, so a new
    // cell size needs new steps too.
    const float y = 250.0f - row * 250.0f;
    engine::Image* background = Kit::Panel("Day" + std::to_string(index + 1), parent, {0.5f, 0.5f}, {x, y},
                                           {180, 220}, engine::Color(1, 1, 1, 1));
    engine::Transform* cell = background->transform();
    engine::GameObject* specialInactive =
        Kit::Panel("SpecialInactive", cell, {0.5f, 0.5f}, {0, 0}, {180, 220}, engine::Color(0.6f, 0.4f, 1, 0.35f))->gameObject();
    engine::GameObject* specialActive =
        Kit::Panel("SpecialActive", cell, {0.5f, 0.5f}, {0, 0}, {180, 220}, engine::Color(1, 0.72f, 0.2f, 0.5f))->gameObject();
    engine::Image* gift = Kit::Panel("Gift", cell, {0.5f, 0.5f}, {0, 20}, {120, 120}, engine::Color(1, 1, 1, 1));
    gift->SetPreserveAspect(true);
    // The day's name sits on a dark strip so it reads on every state of the cell.
    Kit::Panel("DayStrip", cell, {0.5f, 0.5f}, {0, -82}, {180, 56}, engine::Color(0.08f, 0.09f, 0.13f, 0.75f));
    engine::Text* day = Kit::Label("Day", cell, {0, -82}, {170, 50}, 32, "");
    // A claimed day is dimmed under a tick.
    engine::Image* claimed = Kit::Panel("Tick", cell, {0.5f, 0.5f}, {0, 0}, {180, 220}, engine::Color(0.05f, 0.06f, 0.1f, 0.45f));
    // In the corner, so the day's claimed item still shows under it.
    engine::Image* tickMark = Kit::Panel("Mark", claimed->transform(), {0.5f, 0.5f}, {52, 78}, {64, 64}, engine::Color(1, 1, 1, 1));
    tickMark->SetSprite(LayoutBlocks::Icon("tick"));
    tickMark->SetPreserveAspect(true);
    engine::GameObject* tick = claimed->gameObject();
    // These overlays are as large as the cell, so one left active would tint it before the item
    // has been given its day.
    specialInactive->SetActive(false);
    specialActive->SetActive(false);
    tick->SetActive(false);

    auto* item = background->gameObject()->AddComponent<UI::DailyGiftGridItem>();
    item->giftImage = gift;
    item->dayLabel = day;
    item->bgImage = background;
    item->specialInactiveDayBg = specialInactive;
    item->specialActiveDayBg = specialActive;
    item->tickImage = tick;
    item->futureDayGiftColour = engine::Color(1, 1, 1, 0.45f);
    // Today stands out in gold-framed blue; every other day is a quiet slate card.
    item->activeDayBg = LayoutBlocks::Icon("gift_day_today");
    item->inactiveDayBg = LayoutBlocks::Icon("gift_day");
    // Goes with the overlays being off: a new cell starts with the look of a day that is not
    // today.
    background->SetSprite(item->inactiveDayBg);
    // Given by name, so the sparkle must be in the prefab registry by the time the name is looked
    // up.
    item->specialParticlePrefab = UnlockFlowPopupsLayout::SpecialGiftParticlesPrefab;
    return item;
}

engine::GameObject* BuildDailyGift(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("DailyGiftScreen", parent, {940, 1300}, card);
    auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>();
    Kit::Label("Title", card, {0, 560}, {860, 100}, 64, "Daily Gift");
    // The two rows of days sit midway between the title and the claim button.
    engine::RectTransform* grid = Kit::Rect("Calendar", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {860, 600});

    auto* screen = root->gameObject()->AddComponent<UI::DailyGiftScreen>();
    // The list is filled in day order, so entry 0 is Day1 and entry 6 is Day7. The cells hang from
    // the calendar rectangle and move with it.
    for (int i = 0; i < UnlockFlowPopupsLayout::DailyGiftCells; ++i) screen->dailyGiftItems.emplace_back(BuildGiftCell(grid, i));
    engine::Ref<UI::DailyGiftScreen> self = screen;
    screen->claimButton = Kit::MakeButton("ClaimButton", card, {0.5f, 0.5f}, {0, -330}, {640, 170}, "Claim",
                                          kClaim, [self] { if (self) self->OnPressClaim(); });
    screen->noThanksButton = Kit::MakeButton("NoThanksButton", card, {0.5f, 0.5f}, {0, -530}, {480, 120},
                                             "No thanks", kDecline, [self] { if (self) self->OnPressNoThanks(); });
    screen->canvasGroup = group;
    return root->gameObject();
}

engine::GameObject* BuildVIPLevel(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("VIPLevelScreen", parent, {900, 1300}, card);
    Kit::Label("Title", card, {0, 560}, {820, 100}, 64, "VIP Customer");
    engine::Text* name = Kit::Label("ShoeName", card, {0, 440}, {820, 90}, 52, "");
    engine::RectTransform* stage = Kit::Rect("ShoeStage", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {700, 560});
    auto* spawner = stage->gameObject()->AddComponent<UI::UIShoeSpawner>();
    // The pair stands 160 to either side of the centre in boxes 300 wide, which leaves 320 - 300 =
    // 20 between them. The single shoe has its own larger box in the middle of the same stage.
    spawner->rightParent = Kit::Rect("Right", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 0}, {300, 300});
    spawner->leftParent = Kit::Rect("Left", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, 0}, {300, 300});
    spawner->singleShoeParent = Kit::Rect("Single", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    LayoutBlocks::Spotlight(stage, 540.0f);

    auto* screen = root->gameObject()->AddComponent<UI::VIPLevelScreen>();
    engine::Ref<UI::VIPLevelScreen> self = screen;
    screen->shoeNameLabel = name;
    screen->shoeSpawner = spawner;
    screen->acceptButton = Kit::MakeButton("AcceptButton", card, {0.5f, 0.5f}, {0, -330}, {640, 170}, "Accept",
                                           kClaim, [self] { if (self) self->OnPressAccept(); });
    screen->noThanksButton = Kit::MakeButton("NoThanksButton", card, {0.5f, 0.5f}, {0, -530}, {480, 120},
                                             "No thanks", kDecline, [self] { if (self) self->OnPressNoThanks(); });
    return root->gameObject();
}


} // namespace

// Nothing is built here. The functions share one signature, parent in and root object out, which a
// new pop-up's builder has to follow.
void UnlockFlowPopupsLayout::Register() {
    engine::Prefabs::Register(OfflineRewardPrefab, BuildOfflineReward);
    engine::Prefabs::Register(DailyGiftPrefab, BuildDailyGift);
    engine::Prefabs::Register(VIPLevelPrefab, BuildVIPLevel);
    engine::Prefabs::Register(SpecialGiftParticlesPrefab, BuildSpecialParticles);
}

void UnlockFlowPopupsLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    // One missing name registers all four again, so a different builder put under one of these
    // names beforehand survives only if the whole set is present.
    if (!engine::Prefabs::Has(OfflineRewardPrefab) || !engine::Prefabs::Has(DailyGiftPrefab) ||
        !engine::Prefabs::Has(VIPLevelPrefab) || !engine::Prefabs::Has(SpecialGiftParticlesPrefab))
        Register();
    // Each call builds new screens and points the fields at them, so one call per registry is
    // enough.
    registry.offlineRewardScreen = LayoutBlocks::InstantiateAs<UI::OfflineRewardScreen>(OfflineRewardPrefab, screenParent);
    registry.dailyGiftScreen = LayoutBlocks::InstantiateAs<UI::DailyGiftScreen>(DailyGiftPrefab, screenParent);
    registry.vipLevelScreen = LayoutBlocks::InstantiateAs<UI::VIPLevelScreen>(VIPLevelPrefab, screenParent);
}

} // namespace Vantorra::Content
