/*
 * Assembles the in-game HUD: reference card, decoration offer, done and discard buttons, tabbed
 * tool panel, brush drawer, confetti and tutorial hints. BuildInto makes sure the prefab builders
 * are registered, finds or creates the parent for screens, instantiates the screen prefab, which
 * runs BuildScreen, and leaves the result inactive in the registry. Trays receive only the names
 * of their button prefabs, so those builders must be registered before a tray makes its buttons.
 * Creation order matters: later siblings draw over earlier ones, and components are wired to
 * objects that must already exist.
 */
#include "content/ui/InGameScreenLayout.h"
#include "content/ui/LayoutBlocks.h"

#include "content/ui/HudPrefabs.h"
#include "content/ui/TutorialLayouts.h"
#include "ui/BoxingTutorialController.h"
#include "ui/CustomShoeTutorialController.h"
#include "ui/PaintingTutorialController.h"
#include "ui/BoxTray.h"
#include "ui/BrushTray.h"
#include "ui/ColorTray.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/Header.h"
#include "ui/InGameScreen.h"
#include "ui/InGameTabController.h"
#include "ui/InGameTabItem.h"
#include "ui/InsufficientFundsWidget.h"
#include "ui/LacesTray.h"
#include "ui/PremiumPaintTray.h"
#include "ui/ReferenceDesignImage.h"
#include "ui/RewardedVideoButton.h"
#include "ui/UIManager.h"
#include "ui/UIPointerInput.h"
#include "framework/UI/Layout/SafeArea.h"

#include "framework/UI/Layout/CanvasScalers.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Vantorra::Content {

namespace {

using LayoutBlocks::MakeRect;
using LayoutBlocks::Stretch;
using LayoutBlocks::Icon;

using engine::Color;
using engine::Vector2;

// Palette of the HUD.
const Color PanelColour(0.10f, 0.11f, 0.16f, 0.94f);
const Color TabColour(0.24f, 0.27f, 0.40f, 1.0f);
const Color SubmitColour(0.20f, 0.74f, 0.36f, 1.0f);
const Color DiscardColour(0.86f, 0.28f, 0.26f, 1.0f);
const Color ButtonColour(0.95f, 0.95f, 0.97f, 1.0f);
const Color HighlightColour(1.0f, 0.80f, 0.20f, 1.0f);
const Color InactiveTabText(0.70f, 0.72f, 0.80f, 1.0f);

using LayoutBlocks::Margin;
using LayoutBlocks::HeaderHeight;
// Side of a tray button and of the grid cell that holds it. Seven columns with 18 units between
// them need 7 * 120 + 6 * 18 = 948 units, which fits the 1040 left on a 1080 wide canvas after the
// 20 unit insets; an eighth would need 1086.
constexpr float TrayCell = 120.0f;
constexpr float BrushHandle = 170.0f;
// Four brush cells take 4 * 120 + 3 * 12 = 516 units, and the drawer offers 540 less its 10 unit
// insets, 520, so a fifth brush needs a taller drawer.
constexpr float BrushDrawerHeight = 540.0f;
constexpr float SizeButton = 110.0f;
// The premium paint card (100 x 100 inside its highlight ring): a caption strip at the bottom and
// the paint's icon in the square above it.
constexpr float PremiumCaptionHeight = 34.0f;
constexpr float PremiumIconInset = 20.0f;
// The decoration offer: its sprite button, the decoration's icon on the left and, right of it,
// the caption over a row that holds the price or the video icon.
constexpr float EnvironmentWidth = 360.0f;
constexpr float EnvironmentHeight = 110.0f;
constexpr float EnvironmentIcon = 70.0f;
constexpr float EnvironmentPad = 12.0f;
// Where the open box shows during boxing, as a fraction of the screen from its bottom left.
const Vector2 BoxOnScreen(0.5f, 0.52f);

// Puts an Image on an existing rectangle. With an icon name the sprite keeps its proportions; with
// an empty one the image is a plain tinted rectangle and the aspect setting is left alone, so a
// caller that assigns a sprite later sets it itself.
engine::Image* AddImage(engine::RectTransform* rect, const Color& colour, const std::string& icon = {}) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    if (!icon.empty()) {
        image->SetSprite(Icon(icon));
        image->SetPreserveAspect(true);
    }
    image->SetColor(colour);
    return image;
}

// Adds an icon inset by the same amount on each side of its parent. It is taken out of raycasts so
// that a press on it lands on the button graphic beneath.
engine::Image* IconChild(const std::string& name, engine::Transform* parent, const std::string& icon, float inset,
                         const Color& colour = Color(1, 1, 1, 1)) {
    engine::Image* image = AddImage(Stretch(name, parent, inset), colour, icon);
    image->SetRaycastTarget(false);
    return image;
}

using LayoutBlocks::AddLabel;

// Makes the rectangle pressable. The target graphic may sit on a child, as the tray cards do, and
// has to stay a raycast target. Handlers that reach a component capture a Ref and test it, so a
// press after the component is gone does nothing.
engine::Button* AddButton(engine::RectTransform* rect, engine::Graphic* target, std::function<void()> onPress) {
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    button->onClick.AddListener(std::move(onPress));
    return button;
}

// ---- tray button templates ----------------------------------------------------------------------

// The frame every tray button shares: a white card with a highlight ring behind it.
engine::RectTransform* ButtonFrame(const std::string& name, engine::Transform* parent, engine::Image*& highlight,
                                   engine::Image*& card) {
    // Children draw in the order they are made, so the highlight has to come before the card. It
    // fills all 120 units while the card is inset by 10, leaving 100 and a visible ring 10 wide.
    // The highlight ignores presses, which leaves the card to take them.
    engine::RectTransform* root = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                           {TrayCell, TrayCell});
    highlight = AddImage(Stretch("Selected", root), HighlightColour);
    highlight->SetRaycastTarget(false);
    card = AddImage(Stretch("Card", root, 10.0f), ButtonColour);
    return root;
}

engine::GameObject* BuildColorButton(engine::Transform* parent) {
    engine::Image* highlight = nullptr;
    engine::Image* card = nullptr;
    engine::RectTransform* root = ButtonFrame("ColorTrayButton", parent, highlight, card);
    engine::RectTransform* selectedMark = Stretch("SelectedContainer", root, 50.0f);
    AddImage(selectedMark, Color(1, 1, 1, 0.9f), "pip_filled")->SetRaycastTarget(false);
    engine::RectTransform* lock = Stretch("Lock", root, 40.0f);
    AddImage(lock, Color(0.2f, 0.2f, 0.2f, 1), "lock")->SetRaycastTarget(false);
    auto* button = root->gameObject()->AddComponent<UI::ColorTrayButton>();
    button->selectedImage = highlight;
    button->colorImage = card;
    button->selectedContainer = selectedMark->gameObject();
    button->lockIcon = lock->gameObject();
    engine::Ref<UI::ColorTrayButton> self(button);
    AddButton(root, card, [self] {
        if (self) self->OnPressSelect();
    });
    return root->gameObject();
}

// The accessory buttons' unlockable display: icon, lock, owned marker.
UI::UnlockableTrayButton* AddUnlockable(engine::RectTransform* root, engine::Image* card) {
    // Icon and lock hang under the 100 unit card and get 72 and 44 units after their insets; the
    // lock is made second so it draws over the icon. The icon has no sprite yet, and the display
    // component keeps the image.
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Image* icon = IconChild("Icon", card->transform(), "", 14.0f);
    engine::Image* lock = IconChild("Lock", card->transform(), "lock", 28.0f, Color(0.2f, 0.2f, 0.2f, 1));
    engine::RectTransform* owned = MakeRect("Owned", root, {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {36, 36});
    AddImage(owned, SubmitColour, "pip_filled")->SetRaycastTarget(false);
    auto* display = root->gameObject()->AddComponent<UI::UnlockableTrayButton>();
    display->iconImage = icon;
    display->lockIcon = lock;
    display->buttonCanvas = group;
    display->ownedContainer = owned->gameObject();
    return display;
}

// Builds the buttons of the premium paint, brush, laces and box trays from one template. The
// button type must offer TypeName, selectedImage, unlockableTrayButton and OnPressPurchase. Only
// the premium paint type also needs a label; the if constexpr branches keep that member from being
// required of the others.
template <typename TButton>
engine::GameObject* BuildAccessoryButton(engine::Transform* parent) {
    engine::Image* highlight = nullptr;
    engine::Image* card = nullptr;
    engine::RectTransform* root = ButtonFrame(TButton::TypeName, parent, highlight, card);
    UI::UnlockableTrayButton* display = AddUnlockable(root, card);
    engine::Text* label = nullptr;
    if constexpr (std::is_same_v<TButton, UI::PremiumPaintTrayButton>) {
        // The paint's name takes the bottom strip of the card and the icon the square above it, so
        // the two never share pixels whatever the name's length or language.
        auto* iconRect = display->iconImage->gameObject()->GetComponent<engine::RectTransform>();
        // The offsets are measured from the card's corners, so the icon spans 20 to 80 across and
        // 34 to 94 upwards, a 60 unit square. The caption is 30 tall and starts at 2, ending at
        // 32, which keeps 2 units between them.
        iconRect->SetOffsetMin({PremiumIconInset, PremiumCaptionHeight});
        iconRect->SetOffsetMax({-PremiumIconInset, -6});
        engine::RectTransform* labelRect = MakeRect("Label", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 2},
                                                    {-8, PremiumCaptionHeight - 4});
        label = AddLabel(labelRect, "", 22);
        label->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    }
    // Scene building defers Awake, so the references are in place before the button checks them.
    auto* button = root->gameObject()->AddComponent<TButton>();
    button->selectedImage = highlight;
    button->unlockableTrayButton = display;
    if constexpr (std::is_same_v<TButton, UI::PremiumPaintTrayButton>) button->label = label;
    engine::Ref<TButton> self(button);
    display->button = AddButton(root, card, [self] {
        if (self) self->OnPressPurchase();
    });
    return root->gameObject();
}

// ---- the screen ---------------------------------------------------------------------------------

template <typename TTray>
TTray* BuildTray(const std::string& name, engine::Transform* parent, const std::string& buttonPrefab,
                 int defaultIndex) {
    // The outer rectangle carries the tray component, Root is handed to it as rootRect, and Items,
    // inset by 20, is where the buttons go. The grid is empty at this point and arranges children
    // as they are added, seven to a row from the top.
    engine::RectTransform* trayRect = Stretch(name, parent);
    engine::RectTransform* root = Stretch("Root", trayRect);
    engine::RectTransform* items = Stretch("Items", root, 20.0f);
    auto* grid = items->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = Vector2(TrayCell, TrayCell);
    grid->spacing = Vector2(18, 18);
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    auto* tray = trayRect->gameObject()->AddComponent<TTray>();
    tray->buttonPrefab = buttonPrefab;
    tray->rootRect = root;
    tray->itemRoot = items;
    tray->defaultSelectedIndex = defaultIndex;
    return tray;
}

UI::InGameTabItem* BuildTab(engine::Transform* parent, int index, UI::InGameTabType type, const std::string& term,
                            const std::string& icon) {
    // The four tabs share the panel's width, so a narrower canvas narrows them instead of cutting
    // the last one off.
    constexpr float tabCount = 4.0f;
    constexpr float gap = 16.0f;
    // The division is done in float because tabCount is a float; integer division would put every
    // left anchor at 0. Index 1 gets the anchors 0.25 and 0.5.
    const float left = index / tabCount;
    const float right = (index + 1) / tabCount;
    // Inner sides give up half the gap and outer sides the screen margin. On a 1080 wide strip the
    // tab at index 1 runs from 270 + 8 = 278 to 540 - 8 = 532, and its right neighbour starts at
    // 548, 16 units on.
    const float insetLeft = index == 0 ? Margin : gap * 0.5f;
    const float insetRight = index == static_cast<int>(tabCount) - 1 ? Margin : gap * 0.5f;
    engine::RectTransform* rect =
        MakeRect(term, parent, {left, 0.5f}, {right, 0.5f}, {0, 0.5f}, {insetLeft, 0},
                 {-(insetLeft + insetRight), InGameScreenLayout::TabHeight - 20});
    engine::Image* background = AddImage(rect, Color(1, 1, 1, 1));
    engine::Image* tabIcon = AddImage(MakeRect("Icon", rect, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {70, 70}),
                                      Color(1, 1, 1, 1), icon);
    tabIcon->SetRaycastTarget(false);
    engine::Text* label = AddLabel(MakeRect("Label", rect, {0, 0}, {1, 1}, {0, 0.5f}, {90, 0}, {-96, 0}), term, 30,
                                   engine::TextAnchor::MiddleLeft);
    auto* tab = rect->gameObject()->AddComponent<UI::InGameTabItem>();
    tab->tabType = type;
    tab->image = background;
    tab->label = label;
    tab->tabIcon = tabIcon;
    engine::Ref<UI::InGameTabItem> self(tab);
    AddButton(rect, background, [self] {
        if (self) self->OnPressTab();
    });
    return tab;
}

// Builds the brush picker in the bottom right corner, 20 units above the tool panel: a handle that
// shows the current brush, a drawer above it and three size buttons to its left. All of them are
// anchored to the root's bottom right corner, so positions count leftwards and upwards from there.
UI::BrushTray* BuildBrushTray(engine::Transform* parent) {
    const float width = BrushHandle + 3 * (SizeButton + 12) + 12;
    engine::RectTransform* root = MakeRect("BrushTray", parent, {1, 0}, {1, 0}, {1, 0},
                                           {-Margin, InGameScreenLayout::PanelHeight + 20},
                                           {width, BrushHandle + BrushDrawerHeight});
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* animator = root->gameObject()->AddComponent<engine::Animator>();

    engine::RectTransform* drawer =
        MakeRect("Drawer", root, {1, 0}, {1, 0}, {1, 0}, {0, BrushHandle}, {BrushHandle, BrushDrawerHeight});
    AddImage(drawer, PanelColour);
    engine::RectTransform* items = Stretch("Items", drawer, 10.0f);
    auto* grid = items->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = Vector2(TrayCell, TrayCell);
    grid->spacing = Vector2(0, 12);
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // Starting from the lower corner in a single column puts the first brush next to the handle
    // and stacks later ones upwards, away from it.
    grid->startCorner = engine::GridLayoutGroup::Corner::LowerLeft;
    grid->childAlignment = engine::TextAnchor::LowerCenter;

    engine::RectTransform* handle = MakeRect("Handle", root, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {BrushHandle, BrushHandle});
    engine::Image* handleImage = AddImage(handle, TabColour);
    engine::Image* current = IconChild("CurrentBrush", handle, "brush", 24.0f);
    engine::Image* arrow = AddImage(MakeRect("Arrow", handle, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {50, 34}),
                                    Color(1, 1, 1, 1), "arrow_up");
    arrow->SetRaycastTarget(false);

    auto* tray = root->gameObject()->AddComponent<UI::BrushTray>();
    tray->buttonPrefab = InGameScreenLayout::BrushButtonPrefab;
    tray->rootRect = root;
    tray->itemRoot = items;
    tray->trayAnimator = animator;
    tray->trayCanvas = group;
    tray->rect = root;
    tray->currentBrushImage = current;
    tray->arrowImage = arrow;
    tray->openArrow = Icon("arrow_down");
    tray->closedArrow = Icon("arrow_up");
    engine::Ref<UI::BrushTray> self(tray);
    AddButton(handle, handleImage, [self] {
        if (!self) return;
        if (self->IsOpen())
            self->Close(false);
        else
            self->OpenTray();
    });

    const Data::BrushSizeType sizes[] = {Data::BrushSizeType::Small, Data::BrushSizeType::Medium,
                                         Data::BrushSizeType::Large};
    auto selectedSprite = Icon("pip_filled");
    auto unselectedSprite = Icon("pip_empty");
    for (int i = 0; i < 3; ++i) {
        // Counts leftwards from the root's right edge: past the handle and a gap, then one step of
        // 122 for each button still to the right. Small lands at -426, medium at -304 and large at
        // -182, so sizes grow towards the handle.
        const float x = -(BrushHandle + 12 + (2 - i) * (SizeButton + 12));
        engine::RectTransform* sizeRect = MakeRect("BrushSize" + std::to_string(i), root, {1, 0}, {1, 0}, {1, 0},
                                                   {x, (BrushHandle - SizeButton) * 0.5f}, {SizeButton, SizeButton});
        AddImage(sizeRect, PanelColour);
        // Smaller insets make bigger dots: 34, 24 and 14 units off each side of a 110 unit button
        // leave dots of 42, 62 and 82. The three buttons share the same sprites, so the inset
        // alone shows the size.
        const float inset = 34.0f - 10.0f * i;
        engine::Image* dot = IconChild("Dot", sizeRect, "pip_empty", inset);
        auto* sizeButton = sizeRect->gameObject()->AddComponent<UI::BrushSizeButton>();
        sizeButton->brushSizeType = sizes[i];
        sizeButton->buttonImage = dot;
        sizeButton->selectedSprite = selectedSprite;
        sizeButton->unselectedSprite = unselectedSprite;
        engine::Ref<UI::BrushSizeButton> sizeSelf(sizeButton);
        AddButton(sizeRect, sizeRect->gameObject()->GetComponent<engine::Image>(), [sizeSelf] {
            if (sizeSelf) sizeSelf->OnPressChangeBrushSize();
        });
        tray->brushSizeButtons.emplace_back(sizeButton);
    }
    // Bound once the drawer it animates exists.
    animator->SetController("BrushDrawer");
    return tray;
}

// Lays out both ways of paying at once, a price and a video, each with its own Button over the
// same area. The rectangle comes back through rectOut because the screen component needs it
// besides the button.
UI::EnvironmentUnlockButton* BuildEnvironmentButton(engine::Transform* parent, engine::RectTransform*& rectOut) {
    engine::RectTransform* root = MakeRect("EnvironmentUnlockButton", parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                           {0, -222.0f}, {EnvironmentWidth, EnvironmentHeight});
    rectOut = root;
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* shine = root->gameObject()->AddComponent<engine::Animator>();
    engine::RectTransform* unlockRect = Stretch("Unlock", root);
    engine::Image* unlockImage = AddImage(unlockRect, Color(1, 1, 1, 1), "tab_inactive");
    // AddImage has just switched aspect keeping on for the sprite; the button face has to fill the
    // whole 360 x 110 instead.
    unlockImage->SetPreserveAspect(false);
    auto* unlock = unlockRect->gameObject()->AddComponent<engine::Button>();
    unlock->SetTargetGraphic(unlockImage);
    engine::Image* icon =
        AddImage(MakeRect("Icon", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {EnvironmentPad, 0},
                          {EnvironmentIcon, EnvironmentIcon}),
                 Color(1, 1, 1, 1), "environment");
    icon->SetRaycastTarget(false);
    // Everything written sits right of the icon: the caption in the upper half, the price (or the
    // video icon of an ad offer) in the lower one. Long prices shrink inside their row.
    constexpr float textLeft = EnvironmentPad * 2 + EnvironmentIcon;
    // The two rows share the height left after 6 units at the top and the bottom: (110 - 12) / 2 =
    // 49 each, so they meet in the middle without overlapping. Both start at 2 * 12 + 70 = 94 and
    // are 360 - 94 - 12 = 254 wide.
    constexpr float row = (EnvironmentHeight - 2 * 6.0f) * 0.5f;
    engine::RectTransform* captionRect = MakeRect("Label", unlockRect, {0, 1}, {1, 1}, {0, 1}, {textLeft, -6},
                                                  {-(textLeft + EnvironmentPad), row});
    AddLabel(captionRect, "InGameScreen/UnlockEnvironment", 28);
    engine::RectTransform* lowerRow = MakeRect("LowerRow", root, {0, 0}, {1, 0}, {0, 0}, {textLeft, 6},
                                               {-(textLeft + EnvironmentPad), row});
    engine::Image* rvIcon = AddImage(MakeRect("RvIcon", lowerRow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              {row, row}),
                                     Color(1, 1, 1, 1), "ad_video");
    rvIcon->SetRaycastTarget(false);
    engine::RectTransform* price = Stretch("Price", lowerRow);
    engine::Text* priceLabel = AddLabel(Stretch("Label", price), "", 30);
    priceLabel->SetColor(HighlightColour);
    // The "can buy" badge hangs off the top-right corner, clear of the caption.
    engine::Image* up = AddImage(MakeRect("Up", root, {1, 1}, {1, 1}, {0, 0}, {-10, -10}, {40, 40}),
                                 SubmitColour, "arrow_up");
    // The badge's lower left corner lies 10 units inside the root's top right corner, so 30 of its
    // 40 units hang outside. The caption ends 12 units from the right edge, 2 short of the badge.
    up->SetRaycastTarget(false);
    // The rewarded-video path presses through its own button over the same area.
    engine::RectTransform* rvRect = Stretch("Rv", root);
    // Fully transparent, yet needed: it gives the video button a graphic to be pressed on without
    // covering the face drawn beneath it.
    engine::Image* rvImage = AddImage(rvRect, Color(1, 1, 1, 0));
    auto* rvClick = rvRect->gameObject()->AddComponent<engine::Button>();
    rvClick->SetTargetGraphic(rvImage);
    auto* rv = rvRect->gameObject()->AddComponent<UI::RewardedVideoButton>();
    rv->button = rvClick;

    auto* button = root->gameObject()->AddComponent<UI::EnvironmentUnlockButton>();
    button->buttonCanvas = group;
    button->rvIcon = rvIcon;
    button->priceObject = price->gameObject();
    button->priceLabel = priceLabel;
    button->upIcon = up;
    button->unlockButton = unlock;
    button->rvButton = rv;
    button->shineAnimator = shine;
    // The button's face: bright while the balance covers the offer, muted while it does not.
    button->enabledSprite = Icon("tab_active");
    button->disabledSprite = Icon("tab_inactive");
    engine::Ref<UI::EnvironmentUnlockButton> self(button);
    // Both buttons lead to the same method and pass it nothing, so telling a purchase from a video
    // is left to the component. The listeners are added only now because they capture the
    // component made above.
    unlock->onClick.AddListener([self] {
        if (self) self->OnPressUnlockEnvironment();
    });
    rvClick->onClick.AddListener([self] {
        if (self) self->OnPressUnlockEnvironment();
    });
    return button;
}

// Builds the whole screen under the given parent. The order of the blocks is the drawing order:
// header and reference card first, then the buttons, tool panel, brush tray, confetti, funds
// message and finally the hints.
engine::GameObject* BuildScreen(engine::Transform* parent) {
    engine::RectTransform* rect = Stretch("InGameScreen", parent);
    engine::GameObject* object = rect->gameObject();
    auto* screenCanvas = object->AddComponent<engine::CanvasGroup>();
    auto* animator = object->AddComponent<engine::Animator>();

    // The screen hides the header's bar itself when it loads.
    UI::Header* header = HudPrefabs::AddHeader(rect, HudPrefabs::LevelBar::Keep);

    // Reference panel: the frame grows in when the screen opens; a press zooms the card in.
    engine::RectTransform* referencePanel = MakeRect("ReferencePanel", rect, {0, 1}, {0, 1}, {0, 1},
                                                     {Margin, -(HeaderHeight + 20)}, {320, 320});
    // Two nested rectangles let the opening animation and the zoom on press work on different
    // transforms, so neither overwrites the other. Both pivots are at the top left, so the card
    // grows right and down from its corner instead of pushing past the screen's left edge.
    engine::RectTransform* frame = Stretch("Frame", referencePanel);
    frame->SetPivot({0, 1});
    engine::RectTransform* zoom = Stretch("Zoom", frame);
    zoom->SetPivot({0, 1});
    engine::Image* card = AddImage(zoom, ButtonColour);
    engine::Image* picture = AddImage(Stretch("Picture", zoom, 14.0f), Color(1, 1, 1, 1));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // Dark, as it sits on the sky under the card.
    AddLabel(MakeRect("Label", zoom, {0, 0}, {1, 0}, {0.5f, 1}, {0, -6}, {0, 44}), "InGameScreen/Reference", 28)
        ->SetColor(Color(0.13f, 0.16f, 0.26f, 1.0f));
    auto* reference = zoom->gameObject()->AddComponent<UI::ReferenceDesignImage>();
    reference->zoomRect = zoom;
    engine::Ref<UI::ReferenceDesignImage> referenceSelf(reference);
    AddButton(zoom, card, [referenceSelf] {
        if (referenceSelf) referenceSelf->OnPressShoeReference();
    });

    // The decoration button sits in a strip under the header, between the reference card and the
    // done button; its own y is set per design (about 105 down without the card, 222 with it), so
    // the strip starts that much above the row of the done button: the higher place lines up with
    // the done button's top, the lower one sits under it, and neither reaches the balance.
    constexpr float environmentHigherY = 105.0f;
    // A line of zero height across the full width, so the offer's own top anchor resolves to this
    // line and its y counts down from it. At y -105 the offer's top meets the done button's top;
    // at the -222 it is built with, it lies 117 units lower.
    engine::RectTransform* environmentStrip =
        MakeRect("EnvironmentStrip", rect, {0, 1}, {1, 1}, {0.5f, 1}, {0, -(HeaderHeight + 20) + environmentHigherY},
                 {0, 0});
    engine::RectTransform* environmentRect = nullptr;
    UI::EnvironmentUnlockButton* environment = BuildEnvironmentButton(environmentStrip, environmentRect);

    engine::RectTransform* submitRect =
        MakeRect("SubmitButton", rect, {1, 1}, {1, 1}, {1, 1}, {-Margin, -(HeaderHeight + 20)}, {300, 130});
    engine::Image* submitImage = AddImage(submitRect, SubmitColour);
    AddLabel(Stretch("Label", submitRect), "InGameScreen/Done", 44);
    engine::RectTransform* discardRect =
        MakeRect("DiscardButton", rect, {1, 1}, {1, 1}, {1, 1}, {-Margin, -(HeaderHeight + 170)}, {130, 130});
    engine::Image* discardImage = AddImage(discardRect, DiscardColour);
    IconChild("Icon", discardRect, "replay", 26.0f);
    // The header is null when none could be built. These four hang from the top edge, 20 units or
    // more below the header, and would be overlapped when it drops by 90 on narrow phones, so they
    // follow it. The panel and brush tray are anchored at the bottom and need no entry.
    if (header != nullptr)
        for (engine::RectTransform* under : {referencePanel, environmentStrip, submitRect, discardRect})
            header->followers.emplace_back(under);

    // Tool panel: tabs over the trays.
    engine::RectTransform* panel = MakeRect("TrayPanel", rect, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                            {0, InGameScreenLayout::PanelHeight});
    AddImage(panel, PanelColour);
    engine::RectTransform* tabs = MakeRect("Tabs", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                           {0, InGameScreenLayout::TabHeight});
    BuildTab(tabs, 0, UI::InGameTabType::Colours, "InGameScreen/Colours", "palette");
    BuildTab(tabs, 1, UI::InGameTabType::PremiumPaints, "InGameScreen/PremiumPaints", "premium_paint");
    BuildTab(tabs, 2, UI::InGameTabType::Laces, "InGameScreen/Laces", "laces");
    UI::InGameTabItem* boxesTab = BuildTab(tabs, 3, UI::InGameTabType::Boxes, "InGameScreen/Boxes", "box");
    (void)boxesTab;
    // Stretched over the panel and shortened by TabHeight, with the pivot at the bottom so the
    // whole cut falls at the top, under the tabs. The four trays fill this same area, one on top
    // of another.
    engine::RectTransform* trays = MakeRect("Trays", panel, {0, 0}, {1, 1}, {0.5f, 0}, {0, 0},
                                            {0, -InGameScreenLayout::TabHeight});
    auto* colorTray = BuildTray<UI::ColorTray>("ColorTray", trays, InGameScreenLayout::ColorButtonPrefab, 0);
    auto* premiumTray =
        BuildTray<UI::PremiumPaintTray>("PremiumPaintTray", trays, InGameScreenLayout::PremiumPaintButtonPrefab, 0);
    auto* lacesTray = BuildTray<UI::LacesTray>("LacesTray", trays, InGameScreenLayout::LacesButtonPrefab, 0);
    auto* boxTray = BuildTray<UI::BoxTray>("BoxTray", trays, InGameScreenLayout::BoxButtonPrefab, 0);
    // The tab controller sits on the strip and finds its tabs among its children when it wakes.
    auto* tabController = tabs->gameObject()->AddComponent<UI::InGameTabController>();
    tabController->activeTabTextColour = Color(1, 1, 1, 1);
    tabController->inactiveTabTextColour = InactiveTabText;
    // Child 0 is the colours tab only because that was the first BuildTab call; anything put into
    // the strip before it would make this null or a different tab.
    tabController->firstActiveTab = tabs->GetChild(0)->gameObject()->GetComponent<UI::InGameTabItem>();
    // The tabs' colours live in their sprites: unlocking a tab tints it white, which shows the sprite
    // as drawn, and the locked tint darkens it.
    tabController->activeTabBg = Icon("tab_active");
    tabController->inactiveTabBg = Icon("tab_inactive");
    // Goes over the direct children only, so the tabs' backgrounds get the inactive sprite and the
    // icons inside them keep their own. It has to run after inactiveTabBg is loaded.
    for (engine::Transform* child : tabs->Children())
        if (auto* image = child->gameObject()->GetComponent<engine::Image>()) image->SetSprite(tabController->inactiveTabBg);

    UI::BrushTray* brushTray = BuildBrushTray(rect);

    // The system does not start on awake, does not loop and has no steady rate: once played, it
    // throws a single burst of 140 pieces. Its rectangle is made after the panels, so the pieces
    // fall in front of them.
    engine::RectTransform* confettiRect = Stretch("Confetti", rect);
    auto* confetti = confettiRect->gameObject()->AddComponent<engine::ParticleSystem>();
    confetti->main.playOnAwake = false;
    confetti->main.looping = false;
    confetti->main.duration = 1.0f;
    // The HUD draws its particles in canvas units (see engine/ui/Canvas.h): a burst from above the
    // box that rains down over the screen. Positions and speeds follow the canvas scale, sizes are
    // pixels.
    confetti->main.startLifetime = engine::ParticleSystem::MinMaxFloat::Between(1.2f, 2.0f);
    confetti->main.startSpeed = engine::ParticleSystem::MinMaxFloat::Between(700.0f, 1500.0f);
    confetti->main.startSize = engine::ParticleSystem::MinMaxFloat::Between(12.0f, 26.0f);
    confetti->main.gravityModifier = 150.0f;
    confetti->main.startColor =
        engine::ParticleSystem::MinMaxColor::Between(Color(1.0f, 0.3f, 0.45f, 1), Color(0.3f, 0.75f, 1.0f, 1));
    confetti->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    confetti->shape.radius = 40.0f;
    confetti->shape.position = engine::Vector3(0.0f, 300.0f, 0.0f);
    confetti->colorOverLifetime.enabled = true;
    confetti->colorOverLifetime.color.keys = {{0.0f, Color(1, 1, 1, 1)}, {0.75f, Color(1, 1, 1, 1)},
                                              {1.0f, Color(1, 1, 1, 0)}};
    confetti->emission.rateOverTime = 0.0f;
    confetti->emission.bursts = {engine::ParticleSystem::Burst{0.0f, 140, 1, 0.0f}};

    engine::RectTransform* fundsRect =
        MakeRect("InsufficientFundsWidget", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {640, 140});
    fundsRect->gameObject()->AddComponent<engine::CanvasGroup>();
    AddImage(fundsRect, Color(0, 0, 0, 0.75f))->SetRaycastTarget(false);
    AddLabel(Stretch("Label", fundsRect), "InsufficientFunds/Body", 40);
    auto* funds = fundsRect->gameObject()->AddComponent<UI::InsufficientFundsWidget>();

    // The hints go last so they draw over the whole HUD.
    UI::PaintingTutorialController* paintingTutorial = TutorialLayouts::BuildPaintingTutorial(rect, *referencePanel);
    UI::CustomShoeTutorialController* customShoeTutorial = TutorialLayouts::BuildCustomShoeTutorial(rect);
    // BoxOnScreen is a fraction, so it holds on a canvas of another size; on 1080 x 1920 it lies
    // 540 across and about 998 up from the bottom left.
    UI::BoxingTutorialController* boxingTutorial = TutorialLayouts::BuildBoxingTutorial(rect, BoxOnScreen);

    // Added after the panels so that each reference below can be filled in straight away. The
    // submit and discard listeners capture a Ref to this component, so they too can be attached
    // only from here on.
    auto* screen = object->AddComponent<UI::InGameScreen>();
    screen->header = header;
    screen->referenceImage = picture;
    screen->referenceDesign = referencePanel->gameObject();
    screen->submitButton = AddButton(submitRect, submitImage, {});
    screen->discardButton = AddButton(discardRect, discardImage, {});
    engine::Ref<UI::InGameScreen> self(screen);
    screen->submitButton->onClick.AddListener([self] {
        if (self) self->OnPressSubmit();
    });
    screen->discardButton->onClick.AddListener([self] {
        if (self) self->OnPressDiscard();
    });
    screen->confettiParticles = confetti;
    screen->screenCanvas = screenCanvas;
    screen->environmentUnlockTransform = environmentRect;
    screen->tabController = tabController;
    screen->colorTray = colorTray;
    screen->premiumPaintTray = premiumTray;
    screen->boxTray = boxTray;
    screen->lacesTray = lacesTray;
    screen->brushTray = brushTray;
    screen->referenceDesignImage = reference;
    screen->insufficientFundsWidget = funds;
    screen->environmentUnlockButton = environment;
    screen->paintingTutorial = paintingTutorial;
    screen->boxingTutorial = boxingTutorial;
    screen->customShoeTutorial = customShoeTutorial;
    // Bound once the panels it animates exist.
    animator->SetController("InGameScreen");
    return object;
}

// Returns the transform that screens are placed under. When the registry already has a screen
// manager, nothing is built or changed, not even the scaler or the event system. Otherwise it sets
// up scaling, a stretched Screens object with safe area and manager, and input.
engine::Transform* ScreenParent(UI::UIManager& registry) {
    if (Kestrion::UI::ScreenManager* screens = registry.ScreenManager()) return screens->transform();
    engine::Transform* canvasObject = registry.transform();
    if (registry.gameObject()->GetComponent<engine::Canvas>() != nullptr &&
        registry.gameObject()->GetComponent<engine::CanvasScaler>() == nullptr) {
        auto* scaler = registry.gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(InGameScreenLayout::ReferenceWidth, InGameScreenLayout::ReferenceHeight);
        scaler->matchWidthOrHeight = 0.5f;
        // Before the first frame the scaler matches the screen's narrower side, so every screen laid
        // out on the reference canvas keeps its whole width on tall phones and its whole height on
        // wide tablets.
        registry.gameObject()->AddComponent<Kestrion::UI::CanvasScalerUtility>();
    }
    engine::RectTransform* stack = Stretch("Screens", canvasObject);
    // Every screen lives inside the device's safe area (notch, rounded corners, home bar), following it
    // when the window turns or resizes.
    stack->gameObject()->AddComponent<Kestrion::UI::SafeArea>();
    auto* manager = stack->gameObject()->AddComponent<Kestrion::UI::ScreenManager>();
    registry.screenManager = manager;
    // Without an event system no press would reach the buttons. One is made only when none is
    // current, so that two do not handle the same input.
    if (engine::EventSystem::Current() == nullptr) {
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<UI::UIPointerInput>();
    }
    return stack;
}

} // namespace

// Ties the six names to their builders. The trays ask for their buttons by these names, so a new
// tray type needs a line here and its name in the check in BuildInto.
void InGameScreenLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
    engine::Prefabs::Register(ColorButtonPrefab, BuildColorButton);
    engine::Prefabs::Register(PremiumPaintButtonPrefab, BuildAccessoryButton<UI::PremiumPaintTrayButton>);
    engine::Prefabs::Register(BrushButtonPrefab, BuildAccessoryButton<UI::BrushTrayButton>);
    engine::Prefabs::Register(LacesButtonPrefab, BuildAccessoryButton<UI::LacesTrayButton>);
    engine::Prefabs::Register(BoxButtonPrefab, BuildAccessoryButton<UI::BoxTrayButton>);
}

// Builds a new screen on each call and points registry.inGameScreen at it, so a second call
// replaces the reference. If the prefab cannot be instantiated, or carries no InGameScreen, the
// result is null and so is the registry's field; callers have to test it.
UI::InGameScreen* InGameScreenLayout::BuildInto(UI::UIManager& registry) {
    for (const std::string* name : {&ScreenPrefab, &ColorButtonPrefab, &PremiumPaintButtonPrefab, &BrushButtonPrefab,
                                    &LacesButtonPrefab, &BoxButtonPrefab}) {
        // One missing name is enough to register all six again, which also puts back the standard
        // builder where another had been registered under one of these names.
        if (!engine::Prefabs::Has(*name)) {
            Register();
            break;
        }
    }
    engine::Transform* parent = ScreenParent(registry);
    engine::GameObject* object = engine::Prefabs::Instantiate(ScreenPrefab, parent);
    UI::InGameScreen* screen = object != nullptr ? object->GetComponent<UI::InGameScreen>() : nullptr;
    // Closed until the game manager loads it; opening activates it.
    if (object != nullptr) object->SetActive(false);
    registry.inGameScreen = screen;
    return screen;
}

} // namespace Vantorra::Content
