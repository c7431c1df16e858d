/*
 * Shows one accessory list at a time and pays out the reward for a watched video. Opening the
 * screen picks a tab, the tab calls back into SetTab through the UI manager, and SetTab fills the
 * item list from the catalogue. Rows and items are two parallel lists matched by index, so code
 * that walks them has to respect both lengths. The reward takes a separate path: the amount is
 * parked in pendingFreeCurrency, coins are animated, and whichever event comes first pays it and
 * empties the field.
 */
#include "ui/AccessoriesScreen.h"

#include "ui/AccessoriesTabController.h"
#include "ui/AccessoryListItem.h"
#include "ui/Header.h"
#include "ui/MissingReferenceError.h"
#include "ui/ScriptLocalization.h"
#include "ui/ScrollToItem.h"
#include "ui/UIManager.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Tally/TallyParticleHelper.h"
#include "game/play/HapticManager.h"
#include "game/play/HapticTypes.h"
#include "game/play/SoundManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/AccessoryData.h"
#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::UI {

namespace {

constexpr const char* kOwner = "AccessoriesScreen";
/// Seconds between the coins' burst and their flight to the balance.
constexpr float Attract_Delay = 0.5f;

Data::ContentManager* Catalogue() { return Data::ContentManager::Instance(); }

// Gives nullptr while there is no game manager, so callers test the result before using it.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// Both the button caption and the payout read this, which keeps the promised and the paid amount
// the same. Without a loaded library it falls back to 25.
float FreeCurrencyBonus() {
    Data::ContentManager* content = Catalogue();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    return library ? library->GetConstants().rewardedVideoCurrencyBonus : 25.0f;
}

} // namespace

// Load calls this on every opening, so the flag lets repeats return at once. The header and the
// scroll objects are not required here; the code that uses them tests them instead.
void AccessoriesScreen::Init() {
    if (isInitialized) return;
    UIView::Init();
    MissingReferenceError::Require(static_cast<bool>(canvasGroup), "canvasGroup", kOwner);
    MissingReferenceError::Require(static_cast<bool>(listScroll), "listScroll", kOwner);
    MissingReferenceError::Require(static_cast<bool>(freeCurrencyButton), "freeCurrencyButton", kOwner);
    MissingReferenceError::Require(static_cast<bool>(accessoriesTabController), "accessoriesTabController", kOwner);
    MissingReferenceError::Require(static_cast<bool>(scrollToItem), "scrollToItem", kOwner);
    MissingReferenceError::Require(static_cast<bool>(cashCount), "cashCount", kOwner);
    MissingReferenceError::Require(static_cast<bool>(particleHelper), "particleHelper", kOwner);
}

std::string AccessoriesScreen::UIPool() const {
    Data::ContentManager* content = Catalogue();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    return library ? library->GetConstants().uiPrefabPool : std::string("UI");
}

// The debug flag and the owned ids are set before any row is loaded, because LoadAccessoryItem
// decides ownership from them. Tab choice comes next, then the rows, then the scroll to the
// requested item.
void AccessoriesScreen::Load(AccessoriesScreenData screenData, bool openOnTop) {
    Init();
    isDebugView = screenData.IsDebugView;
    Data::ContentManager* content = Catalogue();
    Data::AccessoriesLibrary* library = content ? content->AccessoriesLibrary() : nullptr;
    unlockedAccessoryIds = library ? library->GetAllUnlockableAccessoryIds() : std::vector<std::string>{};

    if (engine::Text* label = cashCount.Get()) {
        // The term is a format of its own ("Get {0}") in the shipped texts; a plain caption is
        // followed by the amount instead.
        const std::string term = ScriptLocalization::AccessoriesScreen::GetButtonFormat();
        // A bonus of 25 reads "$25.00", so both "Get {0}" and a plain "Get" end up as "Get
        // $25.00".
        const std::string amount = engine::Format("${0:n2}", FreeCurrencyBonus());
        label->SetText(term.find("{0}") != std::string::npos ? engine::Format(term, amount)
                                                               : engine::Format("{0} {1}", term, amount));
    }
    // A paid claim leaves this button off; the next opening is what turns it on again.
    if (engine::Button* button = freeCurrencyButton.Get()) button->SetInteractable(true);
    if (Header* top = header.Get()) top->ToggleHeader(false);

    UIScreen::Load(screenData, openOnTop);

    if (AccessoriesTabController* tabs = accessoriesTabController.Get())
        tabs->ForceSetTab(screenData.ScrollToItem != nullptr ? screenData.ScrollToItem->AccessoryType() : defaultOpenTab);
    // Needed even though SetTab loads rows too: when the screen reopens on the tab it last showed,
    // SetTab returns early and only this call brings ownership, selection and the focused item up
    // to date.
    LoadAllItems(screenData.ScrollToItem);
    LoadTabNotifications();
    if (screenData.ScrollToItem != nullptr) StartCoroutine(CR_WaitAndScroll(screenData.ScrollToItem));
}

// Waits until the opening has finished, then looks the item up by its address. The search comes
// after the wait because the player may have changed tabs meanwhile; an item that is no longer
// listed ends the routine without scrolling.
engine::Routine AccessoriesScreen::CR_WaitAndScroll(const Game::AccessoryData* item) {
    while (!HasFinishedOpening()) co_yield nullptr;
    const auto found = std::find(currentAccessoriesData.begin(), currentAccessoriesData.end(), item);
    if (found == currentAccessoriesData.end()) co_return;
    const auto index = static_cast<std::size_t>(found - currentAccessoriesData.begin());
    // There can be fewer rows than items, since LoadAllItems stops at the first row it cannot
    // spawn.
    if (index >= accessoryListItems.size()) co_return;
    AccessoryListItem* row = accessoryListItems[index].Get();
    if (row != nullptr && scrollToItem)
        scrollToItem->CentreOnItem(row->gameObject()->GetComponent<engine::RectTransform>());
}

void AccessoriesScreen::SetTab(Data::AccessoryType type) {
    // The current tab starts empty, so the first call gets through even for the default tab.
    if (currentTabType == type) return;
    currentTabType = type;
    currentAccessoriesData.clear();
    Data::ContentManager* content = Catalogue();
    if (Data::AccessoriesLibrary* library = content ? content->AccessoriesLibrary() : nullptr) {
        // Accepts each of the library's lists and skips empty entries. Only plain pointers are
        // kept: the library still owns the items and must outlive this list.
        const auto take = [this](const auto& list) {
            for (const auto& item : list)
                if (item) currentAccessoriesData.push_back(item.get());
        };
        switch (type) {
        case Data::AccessoryType::Laces: take(library->LacesAccessoryData()); break;
        case Data::AccessoryType::ShoeBox: take(library->ShoeBoxAccessoryData()); break;
        case Data::AccessoryType::PremiumPaint: take(library->PremiumPaintAccessoryData()); break;
        // Any other type leaves the list empty, and LoadAllItems then returns all rows to the
        // pool.
        default: break;
        }
    }
    LoadAllItems(nullptr);
    // With the default minimum of 10, nine items stay fixed and ten scroll. LoadAllItems has
    // already reset the scroll position, so a list that gets locked here is not left halfway down.
    ToggleScrollable(static_cast<int>(currentAccessoriesData.size()) >= minItemsToScroll);
    // Reached only after a real change of tab; choosing the open tab again gives no sound or
    // vibration from here.
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Select_Tab));
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::LightImpact);
}

void AccessoriesScreen::ToggleScrollable(bool scrollable) {
    if (engine::ScrollRect* scroll = listScroll.Get()) scroll->vertical = scrollable;
    for (const engine::Ref<engine::GameObject>& object : scrollObjects)
        if (object) object->SetActive(scrollable);
}

// Makes row i show item i. Existing rows are loaded again with new data, missing ones are spawned,
// and surplus ones go back to the pool. The focus item may be null, which marks no row.
void AccessoriesScreen::LoadAllItems(const Game::AccessoryData* focus) {
    engine::ScrollRect* scroll = listScroll.Get();
    if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(1.0f);
    engine::RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    engine::SpawnPool& pool = engine::PoolManager::GetPool(UIPool());

    for (std::size_t i = 0; i < currentAccessoriesData.size(); ++i) {
        // A slot can exist while its row is gone. The replacement then goes into the same slot, so
        // later rows keep their index.
        AccessoryListItem* row = i < accessoryListItems.size() ? accessoryListItems[i].Get() : nullptr;
        if (row == nullptr) {
            engine::GameObject* object = pool.Spawn(rowPrefab, content);
            row = object != nullptr ? object->GetComponent<AccessoryListItem>() : nullptr;
            if (row == nullptr) {
                engine::Log::Error("AccessoriesScreen :: row prefab '" + rowPrefab + "' gives no AccessoryListItem");
                break;
            }
            // A pooled object may return at any place among its siblings; moving it last keeps
            // newly added rows in list order.
            object->transform()->SetAsLastSibling();
            if (i < accessoryListItems.size())
                accessoryListItems[i] = row;
            else
                accessoryListItems.emplace_back(row);
        }
        // Rows stack down from the content's top edge, one pitch apart.
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, -rowHeight * (static_cast<float>(i) + 0.5f)});
        LoadAccessoryItem(row, currentAccessoriesData[i], focus);
    }
    // Surplus rows are taken from the end, which leaves the index of the remaining rows unchanged.
    // A slot whose row is already gone is simply dropped.
    while (accessoryListItems.size() > currentAccessoriesData.size()) {
        if (AccessoryListItem* row = accessoryListItems.back().Get()) pool.Despawn(row->gameObject());
        accessoryListItems.pop_back();
    }
    if (content != nullptr) {
        // The size is read first and only its height replaced, so the width stays. With a pitch of
        // 170, three rows sit at -85, -255 and -425 and the content is 510 high.
        engine::Vector2 size = content->sizeDelta();
        size.y = rowHeight * static_cast<float>(currentAccessoriesData.size());
        content->SetSizeDelta(size);
    }
}

void AccessoriesScreen::LoadAccessoryItem(AccessoryListItem* row, const Game::AccessoryData* accessory,
                                          const Game::AccessoryData* focus) {
    if (row == nullptr || accessory == nullptr) return;
    // The debug view counts every item as owned without touching the list of ids.
    const bool owned = isDebugView || std::find(unlockedAccessoryIds.begin(), unlockedAccessoryIds.end(),
                                                accessory->Id()) != unlockedAccessoryIds.end();
    Game::UserData* user = Player();
    // Only laces and shoe boxes have a stored selection to compare with, so there is none to look
    // up for premium paints.
    const bool selected =
        user != nullptr && (accessory->Id() == user->SelectedLacesId() || accessory->Id() == user->SelectedShoeBoxId());
    row->Load(accessory, nullptr, owned, selected, accessory == focus);
}

// A row calls this after storing a new selection. Reloading all rows takes the mark off the old
// one as well. It does not loop, because a row's Load sets its mark without asking for another
// refresh.
void AccessoriesScreen::SelectItem() { RefreshAllShownItem(); }

void AccessoriesScreen::RefreshAllShownItem() {
    // Bounded by both lists, as a failed spawn can leave fewer rows than items.
    for (std::size_t i = 0; i < accessoryListItems.size() && i < currentAccessoriesData.size(); ++i)
        LoadAccessoryItem(accessoryListItems[i].Get(), currentAccessoriesData[i], nullptr);
}

void AccessoriesScreen::ToggleScreenInteractivity(bool isInteractive) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(isInteractive);
}

void AccessoriesScreen::LoadTabNotifications() {
    if (AccessoriesTabController* tabs = accessoriesTabController.Get()) tabs->SetTabNotifications();
}

// Blocks the whole screen and also the button before asking for the video, so a second press
// cannot start another claim. The two are released separately in OnFreeCurrencyVideo.
void AccessoriesScreen::OnPressClaimFreeCurrency() {
    ToggleScreenInteractivity(false);
    if (engine::Button* button = freeCurrencyButton.Get()) button->SetInteractable(false);
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("AccessoriesScreen :: no game manager to show the video");
        // Takes the same path as an unrewarded video, which makes the button and the screen usable
        // again.
        OnFreeCurrencyVideo(false);
        return;
    }
    // The video may outlast the screen, so the callback holds a reference it can test rather than
    // a bare this.
    engine::Ref<AccessoriesScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewarded) {
            if (AccessoriesScreen* screen = self.Get()) {
                screen->OnFreeCurrencyVideo(rewarded);
            } else if (rewarded) {
                // The screen is gone; the watched video is still paid.
                if (Game::UserData* user = Player()) user->AddCurrency(FreeCurrencyBonus());
            }
        },
        Ads::RewardedAdTrigger::FreeCurrency);
}

void AccessoriesScreen::OnFreeCurrencyVideo(bool rewarded) {
    if (rewarded) {
        // The amount is parked before any animation, so every route below, and closing the screen,
        // can pay it through PayFreeCurrency.
        pendingFreeCurrency = FreeCurrencyBonus();
        Kestrion::UI::TallyParticleHelper* helper = particleHelper.Get();
        // The fraction is cut: 25 gives 25 coins, while 0.5 gives none and is paid at once.
        const int coins = static_cast<int>(*pendingFreeCurrency);
        if (helper != nullptr && coins > 0 && gameObject()->activeInHierarchy()) {
            helper->EmitParticles(coins);
            engine::ParticleSystem* system = helper->ParticleSystem();
            // Coins are worth waiting for only if they have a target and at least one was really
            // emitted; otherwise no arrival would ever trigger the payment.
            if (helper->Attractor() != nullptr && system != nullptr && system->particleCount() > 0)
                StartCoroutine(CR_AttractCoins());
            else
                PayFreeCurrency();
        } else {
            PayFreeCurrency();
        }
    } else if (engine::Button* button = freeCurrencyButton.Get()) {
        button->SetInteractable(true);
    }
    // The screen becomes usable while the coins still fly. After a reward the claim button itself
    // stays off until the next Load.
    ToggleScreenInteractivity(true);
}

engine::Routine AccessoriesScreen::CR_AttractCoins() {
    co_yield engine::Wait::Seconds(Attract_Delay);
    // Fetched again after the wait, since the helper may have gone in that half second; the reward
    // is then paid without the flight.
    Kestrion::UI::TallyParticleHelper* helper = particleHelper.Get();
    if (helper == nullptr) {
        PayFreeCurrency();
        co_return;
    }
    engine::Ref<AccessoriesScreen> self = this;
    auto pay = [self] {
        if (AccessoriesScreen* screen = self.Get()) screen->PayFreeCurrency();
    };
    // The same callback serves both events. Whichever comes first pays, and the other finds
    // nothing pending.
    helper->AttractParticles(pay, pay, false);
}

void AccessoriesScreen::PayFreeCurrency() {
    if (!pendingFreeCurrency) return;
    const float amount = *pendingFreeCurrency;
    // Emptied before the currency is added, so a further call, even one made from within
    // AddCurrency, cannot pay the same reward twice.
    pendingFreeCurrency.reset();
    if (Game::UserData* user = Player()) user->AddCurrency(amount);
}

void AccessoriesScreen::OnDisable() {
    // Closed before a coin arrived: the coins' routine stops with the screen, the reward does not.
    PayFreeCurrency();
    // Removes coins still in the air so they do not show up when the screen is enabled again.
    if (Kestrion::UI::TallyParticleHelper* helper = particleHelper.Get())
        if (engine::ParticleSystem* system = helper->ParticleSystem())
            system->Clear(true);
}

void AccessoriesScreen::OnPressClose() { CloseSelf(); }

// ---- tabs ---------------------------------------------------------------------------------------

void AccessoriesTabItem::SetTab(bool fromController) {
    TabItem::SetTab(fromController);
    // Only the controller's call means this tab is now the selected one.
    if (!fromController) return;
    UIManager* ui = UIManager::Instance();
    if (AccessoriesScreen* screen = ui ? ui->AccessoriesScreen() : nullptr) screen->SetTab(accessoryType);
}

// Passing false means this call alone does not reach the screen; the list changes when the tab is
// called again with true. A type without a tab changes nothing.
void AccessoriesTabController::ForceSetTab(Data::AccessoryType type) {
    if (AccessoriesTabItem* tab = TabOfType(type)) tab->SetTab(false);
}

void AccessoriesTabController::SetTabNotifications() {
    // The strip stores its tabs by base type. The cast gives null for an empty slot or another
    // kind of tab, and both are passed over.
    for (const engine::Ref<TabItem>& item : tabItems)
        if (auto* tab = dynamic_cast<AccessoriesTabItem*>(item.Get()); tab != nullptr && tab->exclaimationObject)
            tab->exclaimationObject->SetActive(false);
}

AccessoriesTabItem* AccessoriesTabController::TabOfType(Data::AccessoryType type) const {
    for (const engine::Ref<TabItem>& item : tabItems)
        if (auto* tab = dynamic_cast<AccessoriesTabItem*>(item.Get()); tab != nullptr && tab->accessoryType == type)
            return tab;
    return nullptr;
}

} // namespace Vantorra::UI
