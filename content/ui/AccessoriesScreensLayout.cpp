/*
 * Builds the interface trees for the accessories list, its rows and the unlock pop-up in code, and
 * registers the builders as prefabs under fixed names. Each builder creates the visuals first,
 * then adds the controlling component and fills its references, so that component can find its
 * labels, icons and buttons without searching. Clicks go from a button to a listener that tests a
 * Ref to the component before calling it. BuildInto creates the two screens and stores them in the
 * registry, while rows are left for the list screen to create by prefab name.
 */
#include "content/ui/AccessoriesScreensLayout.h"

#include "content/ui/CollectionScreenStyle.h"
#include "content/ui/HudPrefabs.h"
#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "framework/Tally/TallyParticleHelper.h"
#include "ui/AccessoriesScreen.h"
#include "ui/AccessoriesTabController.h"
#include "ui/AccessoryListItem.h"
#include "ui/AccessoryUnlockedScreen.h"
#include "ui/Header.h"
#include "ui/RewardedVideoButton.h"
#include "ui/ScrollToItem.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;
using LayoutBlocks::HeaderHeight;
using LayoutBlocks::Icon;
using LayoutBlocks::MakeRect;

using namespace CollectionScreenStyle;
// At 65% opacity the screen behind the pop-up stays visible but darkened.
const engine::Color kDim(0, 0, 0, 0.65f);
const engine::Color kCard(0.13f, 0.14f, 0.2f, 1.0f);

// A white tint leaves the sprite's own colours unchanged, and the aspect setting lets sprites of
// other shapes share the same box undistorted. With the raycast target off, the picture takes no
// touches from the button it lies on.
engine::Image* IconImage(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, const std::string& icon) {
    engine::Image* image = Kit::Panel(name, parent, anchor, position, size, engine::Color(1, 1, 1, 1));
    image->SetSprite(Icon(icon));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A label whose left edge sits `left` reference pixels in from its parent's left edge.
engine::Text* LeftAnchoredLabel(const std::string& name, engine::Transform* parent, float left, float y, engine::Vector2 size,
                                int fontSize, const std::string& text) {
    return Kit::TextOn(MakeRect(name, parent, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {left, y}, size), fontSize, text,
                       engine::TextAnchor::MiddleLeft);
}

// A button spanning `fromX`..`toX` of its parent's width (fractions), `inset` in from both ends.
engine::Button* SpanButton(const std::string& name, engine::Transform* parent, float fromX, float toX, float inset, float y,
                           float height, const std::string& caption, engine::Color colour) {
    // The anchors give the width as a fraction of the parent and the negative size takes the inset
    // off both ends. For 0 to 0.62 of a 1080 wide parent with an inset of 30, the button is 669.6
    // - 60 = 609.6 wide.
    engine::RectTransform* rect = MakeRect(name, parent, {fromX, 0}, {toX, 0}, {0.5f, 0.5f}, {0, y}, {-2.0f * inset, height});
    auto* background = rect->gameObject()->AddComponent<engine::Image>();
    background->SetColor(colour);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    Kit::TextOn(LayoutBlocks::Stretch("Caption", rect), 52, caption, engine::TextAnchor::MiddleCenter);
    return button;
}

// One list row: the list's width x 150, anchored to the content's top edge (the screen sets its height).
engine::GameObject* BuildRow(engine::Transform* parent) {
    // The centre sits at -85, half of the 170 pitch, so a 150 high row has 10 pixels free above
    // and below and neighbouring rows stay 20 apart.
    engine::RectTransform* rect = MakeRect("AccessoryListItem", parent, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -85},
                                           {0, 150});
    engine::GameObject* object = rect->gameObject();
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(Row);
    auto* rowButton = object->AddComponent<engine::Button>();
    rowButton->SetTargetGraphic(background);

    // This container and the locked one below both fill the whole row, so they are alternatives:
    // showing both at once would draw their icons and texts over each other.
    engine::RectTransform* unlocked = Kit::Stretch("Unlocked", rect);
    engine::Image* icon = IconImage("Icon", unlocked, {0, 0.5f}, {95, 0}, {120, 120}, "laces");
    engine::Text* name = LeftAnchoredLabel("Name", unlocked, 175, 0, {380, 100}, 42, "");
    // Right end: the owned mark over the selected badge, so a long name keeps its room.
    engine::GameObject* selected = Kit::Panel("Selected", unlocked, {1, 0.5f}, {-120, -35}, {190, 50}, Accent)->gameObject();
    engine::Text* selectedText = Kit::Label("Text", selected->transform(), {0, 0}, {190, 50}, 30, "Selected");
    selectedText->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 1));

    // The owned mark covers -5 to 55 around the row's middle and the selected badge -60 to -10, so
    // the two can show together with 5 pixels between them.
    engine::RectTransform* owned = Kit::Rect("Owned", unlocked, {1, 0.5f}, {1, 0.5f}, {-120, 25}, {200, 60});
    IconImage("Tick", owned, {0, 0.5f}, {30, 0}, {44, 44}, "tick");
    Kit::Label("Text", owned, {30, 0}, {130, 60}, 34, "Owned", engine::TextAnchor::MiddleLeft)->SetColor(Claim);

    // The unlock button takes the same spot on the right as the owned mark and the badge, so it is
    // meant to show in their place. Its own object lets the row switch the button, icon and price
    // together.
    engine::RectTransform* unlockType = Kit::Rect("UnlockType", unlocked, {1, 0.5f}, {1, 0.5f}, {-120, 0}, {200, 100});
    engine::Image* unlockBackground = Kit::Panel("UnlockButton", unlockType, {0.5f, 0.5f}, {0, 0}, {200, 100}, Claim);
    auto* unlockButton = unlockBackground->gameObject()->AddComponent<engine::Button>();
    unlockButton->SetTargetGraphic(unlockBackground);
    engine::GameObject* rvIcon =
        IconImage("RVIcon", unlockBackground->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, "ad_video")->gameObject();
    // The price and the video icon are both centred on the unlock button. Each is handed to the
    // row as a separate object so that they can be switched independently.
    engine::RectTransform* price = Kit::Rect("Price", unlockBackground->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    engine::Text* cost = Kit::Label("Cost", price, {0, 0}, {190, 90}, 40, "$0");
    // The video component sits on the same object as the unlock button and is given that button,
    // so both ways of unlocking share one touch area.
    auto* video = unlockBackground->gameObject()->AddComponent<UI::RewardedVideoButton>();
    video->button = unlockButton;

    engine::RectTransform* locked = Kit::Stretch("Locked", rect);
    IconImage("Lock", locked, {0, 0.5f}, {95, 0}, {90, 90}, "lock");
    LeftAnchoredLabel("Text", locked, 175, 0, {380, 100}, 40, "Coming soon")->SetColor(Muted);
    // A new row therefore starts with its unlocked side showing, until the row component is told
    // otherwise.
    locked->gameObject()->SetActive(false);

    auto* row = object->AddComponent<UI::AccessoryListItem>();
    row->lockedContainer = locked->gameObject();
    row->unlockedContainer = unlocked->gameObject();
    row->icon = icon;
    row->nameLabel = name;
    row->selectedIcon = selected;
    row->ownedObject = owned->gameObject();
    row->unlockTypeObject = unlockType->gameObject();
    row->rvIcon = rvIcon;
    row->priceObject = price->gameObject();
    row->costLabel = cost;
    row->unlockButton = unlockButton;
    row->rvButton = video;
    // The listener captures a Ref instead of the raw pointer and tests it on each press, so it
    // does not depend on the row component still being there.
    engine::Ref<UI::AccessoryListItem> self = row;
    rowButton->onClick.AddListener([self] { if (self) self->OnPressSetSelected(); });
    return object;
}

UI::AccessoriesTabItem* BuildTab(engine::Transform* strip, int index, const std::string& caption, const std::string& icon,
                                 Data::AccessoryType type) {
    // Each tab takes a third of the strip: index 1 runs from 0.333 to 0.667. The size of -16 then
    // trims 8 pixels from each side, which leaves 16 between neighbours. A fourth tab would need a
    // new divisor here and in the anchors below.
    const float from = static_cast<float>(index) / 3.0f;
    engine::RectTransform* tabRect =
        MakeRect(caption + "Tab", strip, {from, 0.5f}, {from + 1.0f / 3.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-16, 110});
    auto* background = tabRect->gameObject()->AddComponent<engine::Image>();
    background->SetColor(Tab);
    auto* button = background->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    IconImage("Icon", background->transform(), {0, 0.5f}, {50, 0}, {60, 60}, icon);
    engine::Text* label = LeftAnchoredLabel("Label", background->transform(), 95, 0, {170, 90}, 38, caption);
    engine::GameObject* mark = Kit::Panel("Exclamation", background->transform(), {1, 1}, {-20, -20}, {36, 36}, Accent)->gameObject();
    // The mark starts hidden and is handed to the tab component, which can then show it without
    // looking it up.
    mark->SetActive(false);
    auto* tab = background->gameObject()->AddComponent<UI::AccessoriesTabItem>();
    tab->accessoryType = type;
    tab->label = label;
    tab->image = background;
    tab->exclaimationObject = mark;
    engine::Ref<UI::AccessoriesTabItem> self = tab;
    button->onClick.AddListener([self] { if (self) self->OnPressTab(); });
    return tab;
}

// Coins for the free-cash video: a burst over the button that flies to the header's balance.
Kestrion::UI::TallyParticleHelper* BuildCoins(engine::Transform* source, UI::Header* header, engine::Transform* fallback) {
    // The coins start from a 200 pixel square centred on the source button, so they move with the
    // button if its layout changes.
    engine::RectTransform* origin = Kit::Rect("FreeCashCoins", source, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    return HudPrefabs::AddCoinFlight(origin, header, fallback, Accent, 40);
}

// The balance only: design progress is the store menu's bar.
UI::Header* AddHeader(engine::Transform* root) {
    return HudPrefabs::AddHeader(root, HudPrefabs::LevelBar::Hide);
}

// Builds the whole list screen but creates no rows. The screen component comes last because it
// takes references to nearly everything made before it, including the tabs, the scroll view and
// the coin effect.
engine::GameObject* BuildScreen(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("AccessoriesScreen", parent);
    engine::GameObject* object = root->gameObject();
    object->AddComponent<engine::Animator>()->SetController("Screen");
    object->AddComponent<engine::Image>()->SetColor(Background);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    UI::Header* header = AddHeader(root);

    engine::RectTransform* title = MakeRect("TitleBar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -Top}, {0, 110});
    Kit::Label("Text", title, {0, 0}, {760, 110}, 64, "Accessories");

    // Tabs under the title.
    engine::RectTransform* strip = MakeRect("Tabs", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -Top - 130}, {-60, 120});
    // The controller sits on the strip that is also the parent of the tabs. It gets the two text
    // colours before the tabs are built.
    auto* tabs = strip->gameObject()->AddComponent<UI::AccessoriesTabController>();
    tabs->activeTabTextColour = Accent;
    tabs->inactiveTabTextColour = Muted;
    UI::AccessoriesTabItem* lacesTab = BuildTab(strip, 0, "Laces", "laces", Data::AccessoryType::Laces);
    BuildTab(strip, 1, "Boxes", "box", Data::AccessoryType::ShoeBox);
    BuildTab(strip, 2, "Paints", "premium_paint", Data::AccessoryType::PremiumPaint);
    // The laces tab is the one to open first, and the only tab pointer this function needs to
    // keep.
    tabs->firstActiveTab = lacesTab;

    // The list fills the space between the tabs and the bottom buttons.
    const float top = Top + 280.0f;
    // These are the distances kept free above and below the list. Shifting the centre by half
    // their difference and shrinking by their sum puts both edges in place: if Top were 200 on a
    // 1920 high canvas, the list would run from 330 up to 1440, which is 480 below the top edge.
    const float bottom = 330.0f;
    engine::RectTransform* view =
        MakeRect("List", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2.0f}, {-60, -(top + bottom)});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Anchor and pivot lie on the view's top edge, so the content grows downwards when it is given
    // a height. It starts at zero because there are no rows yet.
    engine::RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->horizontal = false;
    // The bar is a child of the view and not of the content, so it stays in place while the rows
    // scroll past.
    engine::GameObject* scrollBar = Kit::Panel("ScrollBar", view, {1, 0.5f}, {-6, 0}, {8, 400}, Muted)->gameObject();
    auto* scrollTo = view->gameObject()->AddComponent<UI::ScrollToItem>();
    // The view is both the clipping mask and the scrolling frame here, so it fills both fields.
    scrollTo->maskTransform = view;
    scrollTo->_scrollRect = scroll;
    scrollTo->_scrollTransform = view;
    scrollTo->_scrollContent = content;

    // Bottom: free cash for a video, and the way back to the store.
    engine::Button* freeCash = SpanButton("FreeCurrencyButton", root, 0.0f, 0.62f, 30.0f, 200.0f, 170.0f, "", Claim);
    // The button was made with an empty caption. The same text object later goes to the screen as
    // cashCount, which supplies the words.
    engine::Text* cash = Kit::Caption(freeCash);
    cash->SetFontSize(46);
    // The video icon is centred at 70 and 80 wide, so it ends at 110. Starting the caption at 120
    // keeps the text clear of it.
    if (auto* cashRect = cash->gameObject()->GetComponent<engine::RectTransform>()) {
        cashRect->SetOffsetMin({120, 0});
        cashRect->SetOffsetMax({-20, 0});
    }
    IconImage("RVIcon", freeCash->transform(), {0, 0.5f}, {70, 0}, {80, 80}, "ad_video");
    auto* freeCashVideo = freeCash->gameObject()->AddComponent<UI::RewardedVideoButton>();
    freeCashVideo->button = freeCash;
    engine::Button* close =
        SpanButton("CloseButton", root, 0.62f, 1.0f, 30.0f, 200.0f, 170.0f, "Back", engine::Color(0.35f, 0.35f, 0.4f, 1));
    // The flight starts at the free-cash button and is given the header as its target and the root
    // as fallback, so both must exist by now.
    Kestrion::UI::TallyParticleHelper* coins = BuildCoins(freeCash->transform(), header, root);

    auto* screen = object->AddComponent<UI::AccessoriesScreen>();
    screen->canvasGroup = group;
    screen->listScroll = scroll;
    // The scroll bar goes into a list of objects, so the screen can treat it together with others
    // that belong to scrolling.
    screen->scrollObjects.emplace_back(scrollBar);
    screen->freeCurrencyButton = freeCash;
    screen->header = header;
    screen->accessoriesTabController = tabs;
    screen->scrollToItem = scrollTo;
    screen->cashCount = cash;
    screen->particleHelper = coins;
    // The screen gets the prefab's name, not a row object. The name must therefore be registered
    // before the screen spawns its first row.
    screen->rowPrefab = AccessoriesScreensLayout::RowPrefab;
    // This is the distance from one row to the next, not the row's own height of 150. Changing it
    // also calls for a new first-row offset in BuildRow, which is half of it.
    screen->rowHeight = AccessoriesScreensLayout::RowHeight;
    engine::Ref<UI::AccessoriesScreen> self = screen;
    freeCash->onClick.AddListener([self] { if (self) self->OnPressClaimFreeCurrency(); });
    close->onClick.AddListener([self] { if (self) self->OnPressClose(); });
    return object;
}

// Builds the pop-up as a dimmed full-screen image with a card in the middle. The icon and name are
// placeholders here: the screen component receives both objects and fills them for the accessory
// being shown.
engine::GameObject* BuildUnlocked(engine::Transform* parent) {
    engine::RectTransform* root = Kit::Stretch("AccessoryUnlockedScreen", parent);
    engine::GameObject* object = root->gameObject();
    object->AddComponent<engine::Animator>()->SetController("Screen");
    object->AddComponent<engine::Image>()->SetColor(kDim);
    UI::Header* header = AddHeader(root);
    engine::RectTransform* card =
        Kit::Panel("Card", root, {0.5f, 0.5f}, {0, -40}, {800, 1100}, kCard)->gameObject()->GetComponent<engine::RectTransform>();
    Kit::Label("Title", card, {0, 440}, {740, 100}, 64, "New accessory!");
    // The glow shares the icon's centre but is 460 wide against 380, so it shows as a rim of 40
    // pixels around it.
    engine::Image* glow = Kit::Panel("Glow", card, {0.5f, 0.5f}, {0, 110}, {460, 460}, engine::Color(1, 0.85f, 0.4f, 0.18f));
    glow->SetRaycastTarget(false);
    engine::Image* icon = IconImage("Icon", card, {0.5f, 0.5f}, {0, 110}, {380, 380}, "gift");
    engine::Text* name = Kit::Label("Name", card, {0, -190}, {740, 100}, 52, "");

    engine::RectTransform* buttons = Kit::Rect("Buttons", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {740, 200});
    // A group on the buttons' parent lets the screen fade or block them as one, apart from the
    // rest of the card.
    auto* buttonsGroup = buttons->gameObject()->AddComponent<engine::CanvasGroup>();
    // The component is added before the collect button because the button's click handler, passed
    // at creation, needs a Ref to it.
    auto* screen = object->AddComponent<UI::AccessoryUnlockedScreen>();
    engine::Ref<UI::AccessoryUnlockedScreen> self = screen;
    engine::Button* collect = Kit::MakeButton("CollectButton", buttons, {0.5f, 0.5f}, {0, 0}, {560, 170}, "Collect",
                                              Claim, [self] { if (self) self->OnPressClaim(); });
    screen->buttonsCanvas = buttonsGroup;
    screen->accessoryNameLabel = name;
    screen->accessoryIcon = icon;
    screen->collectButton = collect->gameObject();
    screen->header = header;
    return object;
}


} // namespace

// The names are the link between this code and whoever instantiates the prefabs, so a builder can
// change freely as long as its name and the component on its root stay the same.
void AccessoriesScreensLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
    engine::Prefabs::Register(RowPrefab, BuildRow);
    engine::Prefabs::Register(UnlockedPrefab, BuildUnlocked);
}

void AccessoriesScreensLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    // One missing name is enough to register all three again. The row prefab is checked too,
    // although no row is made here, because the list screen will ask for it by name.
    if (!engine::Prefabs::Has(ScreenPrefab) || !engine::Prefabs::Has(RowPrefab) || !engine::Prefabs::Has(UnlockedPrefab))
        Register();
    // Both screens go under the same parent, and the registry receives the typed component found
    // on each instance, not the game object.
    registry.accessoriesScreen = LayoutBlocks::InstantiateAs<UI::AccessoriesScreen>(ScreenPrefab, screenParent);
    registry.accessoryUnlockedScreen = LayoutBlocks::InstantiateAs<UI::AccessoryUnlockedScreen>(UnlockedPrefab, screenParent);
}

} // namespace Vantorra::Content
