/*
 * Decides which tool tabs can be used in each level stage and keeps one of them current. Load
 * gives the tabs their trays, and the level's stage events then lock all but the tabs that stage
 * needs and activate one. SetTab is where a switch takes effect: it records the current tab,
 * restyles the list, and opens or closes the trays through the tab items. Locks must be updated
 * before a tab is activated, since a locked one is refused.
 */
#include "ui/InGameTabController.h"

#include "ui/BoxTray.h"
#include "ui/ColorTray.h"
#include "ui/LacesTray.h"
#include "ui/PremiumPaintTray.h"

#include "framework/Generated/SoundClipNames.h"
#include "game/play/HapticManager.h"
#include "game/play/LevelManager.h"
#include "game/play/SoundManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::UI {

namespace {

const Data::AccessoriesConstants* Accessories() {
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = content != nullptr ? content->AccessoriesLibrary() : nullptr;
    return library != nullptr ? &library->GetConstants() : nullptr;
}

Game::UserData* Player() {
    auto* game = Game::GameManager::Instance();
    return game != nullptr ? game->UserData() : nullptr;
}

} // namespace

void InGameTabController::OnEnable() {
    for (auto& item : tabItems)
        if (TabItem* tab = item.Get()) tab->SetController(this);
    // A tab's tray is only known after Load; opening the first tab before that would open nothing and
    // leave the tab marked current, so the first Load opens it instead.
    if (isLoaded) SetTab(firstActiveTab.Get(), true);
    stageEvents.clear();
    stageEvents.emplace_back(Game::LevelManager::OnStartPainting, [this] { OnStartPainting(); });
    stageEvents.emplace_back(Game::LevelManager::OnStartBoxing, [this] { OnStartBoxing(); });
    stageEvents.emplace_back(Game::LevelManager::OnStartLacing,
                             [this](Data::LevelData* level, Data::DesignData* design) { OnStartLacing(level, design); });
}

void InGameTabController::OnDisable() {
    // SetTab ignores the tab that is already current, so forgetting it here lets the next enable
    // open the first tab again.
    currentTab = nullptr;
    stageEvents.clear();
}

void InGameTabController::Load(ColorTray* colorTray, PremiumPaintTray* premiumPaintTray, BoxTray* boxTray,
                               LacesTray* lacesTray) {
    // Built once from the base list; tabs of other classes are left out and so are never locked or
    // given a tray.
    if (inGameTabItems.empty()) {
        for (auto& item : tabItems)
            if (auto* tab = dynamic_cast<InGameTabItem*>(item.Get())) inGameTabItems.emplace_back(tab);
    }
    if (InGameTabItem* tab = FirstOfType(InGameTabType::Colours)) tab->LoadInterface(colorTray);
    if (InGameTabItem* tab = FirstOfType(InGameTabType::PremiumPaints)) tab->LoadInterface(premiumPaintTray);
    if (InGameTabItem* tab = FirstOfType(InGameTabType::Boxes)) tab->LoadInterface(boxTray);
    if (InGameTabItem* tab = FirstOfType(InGameTabType::Laces)) tab->LoadInterface(lacesTray);
    const bool firstLoad = !isLoaded;
    isLoaded = true;
    // This covers a controller enabled before its trays arrived. If it is disabled now, OnEnable
    // opens the first tab instead, as isLoaded is already true. Later loads keep the current tab.
    if (firstLoad && isActiveAndEnabled() && currentTab.Get() == nullptr) SetTab(firstActiveTab.Get(), true);
}

InGameTabItem* InGameTabController::FirstOfType(InGameTabType type) const {
    for (const auto& item : inGameTabItems)
        if (InGameTabItem* tab = item.Get(); tab != nullptr && tab->TabType() == type) return tab;
    return nullptr;
}

void InGameTabController::ForceSetTab(InGameTabType tabType) {
    // This calls the tab's own SetTab, which takes only a flag, not the controller's method of the
    // same name.
    if (InGameTabItem* tab = FirstOfType(tabType)) tab->SetTab(false);
}

void InGameTabController::SetTab(TabItem* activeTab, bool) {
    if (activeTab == nullptr || activeTab == currentTab.Get()) return;
    if (auto* inGame = dynamic_cast<InGameTabItem*>(activeTab); inGame != nullptr && inGame->IsLocked()) return;
    // Recorded before anything else changes, so a nested call for the same tab stops at the check
    // above.
    currentTab = activeTab;
    if (auto* sounds = Managers::SoundManager::Instance())
        sounds->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Select_Tab));
    if (auto* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::HeavyImpact);
    for (auto& item : tabItems) {
        TabItem* tab = item.Get();
        if (tab == nullptr) continue;
        const bool active = tab == activeTab;
        if (engine::Image* background = tab->Image()) background->SetSprite(active ? activeTabBg : inactiveTabBg);
        if (engine::Text* label = tab->Label()) label->SetColor(active ? activeTabTextColour : inactiveTabTextColour);
        // The chosen tab opens its tray and the others close theirs, in list order, so a tray may
        // open before the previous one has been closed.
        if (auto* inGame = dynamic_cast<InGameTabItem*>(tab)) inGame->ToggleRelatedContent(active);
    }
    activeTab->SetTab(true);
}

void InGameTabController::UnlockOnly(std::initializer_list<InGameTabType> types) {
    for (const auto& item : inGameTabItems) {
        InGameTabItem* tab = item.Get();
        if (tab == nullptr) continue;
        // For painting the list holds Colours and PremiumPaints, so Boxes and Laces tabs become
        // locked. The current tab is not changed here, even if it has just been locked.
        const bool open = std::find(types.begin(), types.end(), tab->TabType()) != types.end();
        tab->SetLocked(!open);
    }
}

void InGameTabController::OnStartPainting() {
    // Unlocking comes first: Colours may still be locked from a lacing or boxing stage, and SetTab
    // would refuse it.
    UnlockOnly({InGameTabType::Colours, InGameTabType::PremiumPaints});
    ForceSetTab(InGameTabType::Colours);
}

void InGameTabController::OnStartLacing(Data::LevelData*, Data::DesignData*) {
    // The default laces are selected before the tab opens their tray. Without a player or
    // constants the selection stays as it was, but the tabs still switch.
    if (Game::UserData* user = Player(); user != nullptr)
        if (const Data::AccessoriesConstants* constants = Accessories())
            user->SetSelectedLaces(constants->defaultUnlockedLacesId);
    UnlockOnly({InGameTabType::Laces});
    ForceSetTab(InGameTabType::Laces);
}

void InGameTabController::OnStartBoxing() {
    // As with laces, the default box is selected first, and the tabs switch even when it cannot
    // be.
    if (Game::UserData* user = Player(); user != nullptr)
        if (const Data::AccessoriesConstants* constants = Accessories())
            user->SetSelectedShoeBox(constants->defaultUnlockedShoeBoxId);
    UnlockOnly({InGameTabType::Boxes});
    ForceSetTab(InGameTabType::Boxes);
}

} // namespace Vantorra::UI
