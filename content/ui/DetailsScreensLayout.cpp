/*
 * Builds two full-screen shoe screens out of shared pieces: a gradient-backed root, shoe stages,
 * icon images and buttons captioned by text terms. Each builder adds its screen component to the
 * root, then creates the parts and stores the ones the screen works with in its fields. Button
 * handlers hold a Ref to the screen or tile and test it before calling. The builders are
 * registered as prefabs and both screens are instantiated by prefab name into the UI registry, so
 * registration has to come first.
 */
#include "content/ui/DetailsScreensLayout.h"

#include <algorithm>
#include "content/ui/LayoutBlocks.h"

#include "content/ui/HudPrefabs.h"
#include "content/ui/StoreLayoutKit.h"
#include "game/play/UIGradient.h"
#include "ui/DesignDetailsScreen.h"
#include "ui/Header.h"
#include "ui/LevelDetailsCompletedDesignElement.h"
#include "ui/LevelDetailsScreen.h"
#include "ui/ShareScreenshotButton.h"
#include "ui/ShoeDesignGridItem.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Vantorra::Content {

namespace {

using LayoutBlocks::Icon;

using Kit = StoreLayoutKit;
using engine::Color;
using engine::Vector2;

const Color kTile(1.0f, 1.0f, 1.0f, 0.16f);
const Color kLockedCover(0.05f, 0.05f, 0.08f, 0.7f);
const Color kPrimary(0.2f, 0.75f, 0.35f, 1.0f);
const Color kSecondary(0.24f, 0.27f, 0.40f, 1.0f);
const Color kClose(0.35f, 0.35f, 0.4f, 1.0f);
const Color kAccent(1.0f, 0.8f, 0.25f, 1.0f);

using LayoutBlocks::HeaderHeight;

// An empty icon name leaves the panel without a sprite. Raycasts are off so a touch on the picture
// reaches the control under it, such as the tile's button.
engine::Image* IconImage(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                         const std::string& icon, Color colour = Color(1, 1, 1, 1)) {
    engine::Image* image = Kit::Panel(name, parent, {0.5f, 0.5f}, position, size, colour);
    if (!icon.empty()) image->SetSprite(Icon(icon));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

using LayoutBlocks::Termed;

// The caption is made empty and then bound to the term, so no wording is written in the code. A
// button without a caption object is still returned and only lacks the words.
engine::Button* TermedButton(const std::string& name, engine::Transform* parent, Vector2 anchor,
                             Vector2 position, Vector2 size, const std::string& term, Color colour,
                             std::function<void()> onClick) {
    engine::Button* button =
        Kit::MakeButton(name, parent, anchor, position, size, "", colour, std::move(onClick));
    if (engine::Text* caption = Kit::Caption(button)) Termed(caption, term);
    return button;
}

UI::Header* AddHeader(engine::Transform* screenRect) {
    // Design progress is the store menu's bar; over a shoe's details the header shows the balance only.
    return HudPrefabs::AddHeader(screenRect, HudPrefabs::LevelBar::Hide);
}

// A full-screen root with the screen animator and the designer's gradient behind everything.
engine::RectTransform* ScreenRoot(const std::string& name, engine::Transform* parent,
                                  Game::UIGradient*& gradient) {
    engine::RectTransform* root = Kit::Stretch(name, parent);
    LayoutBlocks::AddScreenAnimator(*root->gameObject());
    // Created first so that the siblings added by the callers draw over it. The pointer goes back
    // through the reference parameter, for the screen's backgroundGradient field.
    engine::RectTransform* back = Kit::Stretch("BackgroundGradient", root);
    gradient = back->gameObject()->AddComponent<Game::UIGradient>();
    return root;
}

// Gives the spawner three parents: a pair offset by 22% of the stage width to each side, and a
// centred one for a single shoe. On a tile's 440 wide stage the pair sits at x = 96.8 and -96.8,
// so the two 200 wide boxes overlap slightly.
UI::UIShoeSpawner* ShoeStage(engine::Transform* parent, Vector2 position, Vector2 size, float shoeSize) {
    engine::RectTransform* stage = Kit::Rect("ShoeStage", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* spawner = stage->gameObject()->AddComponent<UI::UIShoeSpawner>();
    spawner->rightParent =
        Kit::Rect("Right", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x * 0.22f, 0}, {shoeSize, shoeSize});
    spawner->leftParent =
        Kit::Rect("Left", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-size.x * 0.22f, 0}, {shoeSize, shoeSize});
    spawner->singleShoeParent =
        Kit::Rect("Single", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {shoeSize, shoeSize});
    return spawner;
}

// One design tile: the three state panels over a shoe stage, the label on top; the tile is its button.
UI::ShoeDesignGridItem* BuildTile(const std::string& name, engine::Transform* parent, Vector2 position,
                                  Vector2 size) {
    engine::Image* card = Kit::Panel(name, parent, {0.5f, 0.5f}, position, size, kTile);
    engine::Transform* tile = card->transform();
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    auto* item = card->gameObject()->AddComponent<UI::ShoeDesignGridItem>();
    engine::Ref<UI::ShoeDesignGridItem> self = item;
    button->onClick.AddListener([self] {
        if (self) self->OnPressDesign();
    });

    item->shoePairSpawner = ShoeStage(tile, {0, -10}, {size.x - 40, size.y - 200}, 200);
    item->designLabel = Kit::Label("DesignLabel", tile, {0, size.y * 0.5f - 50}, {size.x - 40, 70}, 40, "");

    // Shares the bottom strip with Complete, centred at y = -110 on a 340 high tile, so only one
    // of the two can be shown legibly at a time.
    engine::RectTransform* guided = Kit::Rect("GuidedReady", tile, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0, -size.y * 0.5f + 60}, {size.x - 40, 90});
    IconImage("PlayIcon", guided, {0, 0}, {80, 80}, "play");
    item->guidedReadyContent = guided;

    engine::RectTransform* freeStyle =
        Kit::Rect("FreeStyleReady", tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {size.x - 40, size.y - 200});
    // Bounded by the height of the free-style panel: a 340 high tile gives 140, and the full 180
    // is reached from a height of 380.
    const float palette = std::min(180.0f, size.y - 200.0f);
    IconImage("PaletteIcon", freeStyle, {0, 0}, {palette, palette}, "palette");
    item->freeStyleReadyContent = freeStyle->gameObject();

    engine::RectTransform* complete =
        Kit::Rect("Complete", tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -size.y * 0.5f + 60}, {size.x - 40, 90});
    item->priceLabel = Kit::Label("Price", complete, {-40, 0}, {size.x - 160, 80}, 44, "$0.00");
    item->boxIcon = IconImage("BoxIcon", complete, {size.x * 0.5f - 80, 0}, {80, 80}, "box");
    item->completeContent = complete;

    // The cover takes the tile's touches, so a locked design cannot be started.
    engine::Image* cover = Kit::Panel("Locked", tile, {0.5f, 0.5f}, {0, 0}, size, kLockedCover);
    IconImage("LockIcon", cover->transform(), {0, 40}, {140, 140}, "lock");
    Termed(Kit::Label("Hint", cover->transform(), {0, -90}, {size.x - 40, 110}, 34, ""),
           "LevelDetailsScreen/LockedHint");
    item->lockedContent = cover->gameObject()->GetComponent<engine::RectTransform>();
    return item;
}

// The description, pips and earnings line are first placed from the centre of the 1920 high
// reference canvas and re-anchored to the top edge at the end, while the grid and the close button
// hang from the bottom edge. A taller canvas therefore widens the gap between the two groups.
engine::GameObject* BuildLevelDetails(engine::Transform* parent) {
    Game::UIGradient* gradient = nullptr;
    engine::RectTransform* root = ScreenRoot("LevelDetailsScreen", parent, gradient);
    auto* screen = root->gameObject()->AddComponent<UI::LevelDetailsScreen>();
    engine::Ref<UI::LevelDetailsScreen> self = screen;
    screen->backgroundGradient = gradient;

    engine::Image* designer = Kit::Panel("DesignerBackground", root, {0.5f, 1.0f}, {0, -HeaderHeight - 260},
                                         {1080, 520}, Color(1, 1, 1, 1));
    designer->SetPreserveAspect(true);
    designer->SetRaycastTarget(false);
    screen->designerBackground = designer;
    screen->header = AddHeader(root);

    engine::Image* title = Kit::Panel("ShoeTitle", root, {0.5f, 1.0f}, {0, -HeaderHeight - 560}, {640, 30.5f},
                                      Color(1, 1, 1, 1));
    title->SetPreserveAspect(true);
    title->SetRaycastTarget(false);
    screen->shoeTitleImage = title;
    screen->descriptionText =
        Kit::Label("Description", root, {0, 960 - HeaderHeight - 660}, {960, 120}, 36, "");

    engine::RectTransform* pips =
        Kit::Rect("Pips", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 960 - HeaderHeight - 760}, {400, 60});
    const std::shared_ptr<engine::Sprite> filled = Icon("pip_filled");
    const std::shared_ptr<engine::Sprite> empty = Icon("pip_empty");
    for (int i = 0; i < DetailsScreensLayout::DesignTiles; ++i) {
        // The 1.5 centres a row of four: x runs -120, -40, 40, 120. Another tile count needs
        // another offset.
        const float x = (static_cast<float>(i) - 1.5f) * 80.0f;
        engine::Image* pip = IconImage("Pip_" + std::to_string(i), pips, {x, 0}, {50, 50}, "pip_empty");
        // A pip without both sprites would refuse to wake; it stays a plain hollow dot.
        if (!filled || !empty) continue;
        auto* element = pip->gameObject()->AddComponent<UI::LevelDetailsCompletedDesignElement>();
        element->shoeIcon = pip;
        element->completedSprite = filled;
        element->uncompletedSprite = empty;
        // Only pips that received the component are listed, from left to right; with either sprite
        // missing the loop adds none.
        screen->shoeElements.emplace_back(element);
    }

    // No screen field holds this label, so the code further down finds it by the name
    // LifetimeCaption; renaming it only here would leave it out of the re-anchoring.
    Termed(Kit::Label("LifetimeCaption", root, {-200, 960 - HeaderHeight - 840}, {500, 70}, 38, ""),
           "LevelDetailsScreen/LifetimeValue");
    engine::Text* lifetime =
        Kit::Label("LifetimeValue", root, {240, 960 - HeaderHeight - 840}, {380, 70}, 46, "$0.00");
    lifetime->SetColor(kAccent);
    screen->lifetimeValueText = lifetime;

    // The grid fills the band between the earnings line and the close button.
    const Vector2 tileSize(480, 340);
    // Measured from the bottom edge, the grid covers 170 to 870: two 340 high rows and a gap of
    // 20. The close button ends at 165, which leaves 5 units between them.
    engine::RectTransform* grid =
        Kit::Rect("DesignGrid", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 520}, {1000, 700});
    for (int i = 0; i < DetailsScreensLayout::DesignTiles; ++i) {
        // Index 0 is top left, 1 top right, 2 bottom left and 3 bottom right, with centres 250 to
        // the side and 180 up or down. An index from 4 on would land on the bottom row again.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (tileSize.x * 0.5f + 10);
        const float y = (i < 2 ? 1.0f : -1.0f) * (tileSize.y * 0.5f + 10);
        BuildTile("DesignTile_" + std::to_string(i), grid, {x, y}, tileSize);
    }

    TermedButton("CloseButton", root, {0.5f, 0.0f}, {0, 100}, {480, 130}, "Common/Close", kClose, [self] {
        if (self) self->OnPressClose();
    });

    // The shoe's story hangs from the top edge under the portrait, whatever the canvas height, and
    // drops with the header on tall phones.
    std::vector<engine::RectTransform*> story{designer->rectTransform(), title->rectTransform()};
    for (engine::Component* centred : std::initializer_list<engine::Component*>{
             screen->descriptionText.Get(), pips, screen->lifetimeValueText.Get(),
             root->Find("LifetimeCaption") != nullptr ? root->Find("LifetimeCaption")->gameObject()->GetComponent<engine::RectTransform>() : nullptr}) {
        auto* rect = centred != nullptr ? centred->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // Read before the anchors move. Shifting the anchor from centre to top changes the origin
        // by 960, so a y of 960 - HeaderHeight - 660 becomes -HeaderHeight - 660: the same place
        // on the reference canvas, and a fixed distance from the top on any other.
        const Vector2 at = rect->anchoredPosition();
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetAnchoredPosition({at.x, at.y - 960.0f});
        story.push_back(rect);
    }
    // A part of the story that is not in this list would stay behind when the header drops.
    // Without a header nothing is added.
    if (UI::Header* header = screen->header.Get())
        for (engine::RectTransform* rect : story) header->followers.emplace_back(rect);
    return root->gameObject();
}

// Stacks the shoe, the box and the on-display mark around the centre and hangs the button rows
// from the bottom edge.
engine::GameObject* BuildDesignDetails(engine::Transform* parent) {
    Game::UIGradient* gradient = nullptr;
    engine::RectTransform* root = ScreenRoot("DesignDetailsScreen", parent, gradient);
    // Nothing in this builder adds a CanvasGroup; it takes the one found on the root after
    // ScreenRoot has set it up, so the lookup must follow that call.
    auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>();
    auto* screen = root->gameObject()->AddComponent<UI::DesignDetailsScreen>();
    engine::Ref<UI::DesignDetailsScreen> self = screen;
    screen->backgroundGradient = gradient;
    screen->canvasGroup = group;
    screen->shoeSpawner = ShoeStage(root, {0, 280}, {900, 900}, 700);
    // Under the shoe, clear of the button rows below it.
    screen->boxImage = IconImage("BoxImage", root, {0, -250}, {220, 220}, "box");

    engine::RectTransform* selected =
        Kit::Rect("IsSelected", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 810}, {600, 90});
    IconImage("Tick", selected, {-200, 0}, {80, 80}, "tick", kAccent);
    Termed(Kit::Label("Caption", selected, {60, 0}, {420, 80}, 44, ""), "DesignDetailsScreen/OnDisplay");
    screen->isSelectedIcon = selected->gameObject();

    TermedButton("DisplayButton", root, {0.5f, 0.0f}, {-250, 470}, {460, 150}, "DesignDetailsScreen/Display",
                 kPrimary, [self] {
                     if (self) self->OnPressDisplay();
                 });
    TermedButton("EditButton", root, {0.5f, 0.0f}, {250, 470}, {460, 150}, "DesignDetailsScreen/Edit",
                 kSecondary, [self] {
                     if (self) self->OnPressEdit();
                 });
    engine::Button* share = TermedButton("ShareButton", root, {0.5f, 0.0f}, {0, 290}, {460, 150},
                                         "DesignDetailsScreen/Share", kSecondary, [self] {
                                             if (self) self->OnPressShare();
                                         });
    // Sits on the share button's own object and gets both the button and the loading icon. The
    // icon's raycasts are off, so it takes no presses from the button it covers.
    auto* shareState = share->gameObject()->AddComponent<UI::ShareScreenshotButton>();
    shareState->shareButton = share;
    shareState->loadingIcon =
        IconImage("Loading", share->transform(), {190, 0}, {70, 70}, "clock")->gameObject();
    screen->shareScreenshotButton = shareState;
    TermedButton("BackButton", root, {0.5f, 0.0f}, {0, 110}, {460, 130}, "Common/Back", kClose, [self] {
        if (self) self->OnPressBack();
    });
    return root->gameObject();
}


} // namespace

// Only stores the builder functions under their names; no screen is created until an instantiate
// call uses the name.
void DetailsScreensLayout::Register() {
    engine::Prefabs::Register(LevelDetailsPrefab, BuildLevelDetails);
    engine::Prefabs::Register(DesignDetailsPrefab, BuildDesignDetails);
}

void DetailsScreensLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    // One missing prefab is enough to register both, so the two instantiate calls below find their
    // names.
    if (!engine::Prefabs::Has(LevelDetailsPrefab) || !engine::Prefabs::Has(DesignDetailsPrefab)) Register();
    registry.levelDetailsScreen = LayoutBlocks::InstantiateAs<UI::LevelDetailsScreen>(LevelDetailsPrefab, screenParent);
    registry.designDetailsScreen = LayoutBlocks::InstantiateAs<UI::DesignDetailsScreen>(DesignDetailsPrefab, screenParent);
}

} // namespace Vantorra::Content
