#include "content/ui/ShareCardLayout.h"

#include "content/scene/EnvironmentDecorations.h"
#include "content/ui/StoreLayoutKit.h"
#include "game/play/UIGradient.h"
#include "game/state/GameManager.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingEnvironmentManager.h"
#include "services/sharing/SharingManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Vantorra::Content {

namespace {

// Canvas units per world unit of the decorations, their tilt (degrees, looking down) and the depth
// (world units) the card puts them at, about which the tilt turns them.
constexpr float DecorationsScale = 1000.0f;
constexpr float DecorationsTilt = -8.0f;
constexpr float DecorationsDepth = 1.9f;

// The card's store corner, in canvas units from the card's middle (y up): the wall meets the floor at
// FloorLine, the pair stands on the rug with its soles at SoleY, and the wall decorations hang in the
// band between the pair and the ceiling. The name plate and the box icon sit together on the floor in
// front of the pair, clear of every decoration, so nothing crosses them. All of it is measured from the
// middle: a taller screen shows more wall (the chandelier's chain) and more floor.
constexpr float FloorLine = 150.0f;
constexpr float SoleY = -60.0f;
// Where the middle of a shoe's rect sits above its sole (the sharing pose stands the shoe in its rect).
constexpr float ShoeRectAboveSole = 65.0f;
constexpr float ShoeSpacing = 215.0f;
constexpr float ShoeSize = 440.0f;
constexpr float NamePlateY = -330.0f;
constexpr float NamePlateHeight = 130.0f;
constexpr float BoxY = -565.0f;
constexpr float BoxSize = 240.0f;

// Where each decoration stands on the card (canvas units, the model's origin): the chandelier hangs
// from the ceiling above the pair (its chain runs off the top), the sign and the shelves are on the
// wall either side of it, the plant stands on the floor near the wall, behind the right shoe's toe, and the
// rug lies under the pair.
struct CardSpot {
    const char* anchor;
    float x;
    float y;
};
constexpr CardSpot CardSpots[] = {
    {"Ceiling", 0.0f, 720.0f},        {"WallLeft", -270.0f, 370.0f}, {"WallRight", 250.0f, 330.0f},
    {"FloorRight", 330.0f, FloorLine - 110.0f}, {"FloorCentre", 0.0f, SoleY - 10.0f},
};

// The decorations' own placements on the card: each template's root moved so its model (placed at its
// store anchor inside the template) lands on the card spot of that anchor.
std::vector<Sharing::SharingEnvironmentManager::Placement> CardPlacements() {
    std::vector<Sharing::SharingEnvironmentManager::Placement> placements;
    const float lean = std::cos(DecorationsTilt * engine::Mathf::Deg2Rad);
    for (const EnvironmentDecorations::Template& decoration : EnvironmentDecorations::Templates()) {
        for (const CardSpot& spot : CardSpots) {
            if (decoration.anchor != spot.anchor) continue;
            // At the scene's depth the tilt only shortens heights (the card draws without perspective).
            const engine::Vector3 model(spot.x / DecorationsScale, spot.y / (DecorationsScale * lean), DecorationsDepth);
            placements.push_back({decoration.prefab, model - EnvironmentDecorations::AnchorPosition(spot.anchor)});
        }
    }
    return placements;
}

// A round shadow fading out to its rim, stretched to the panel it is put on.
std::shared_ptr<engine::Sprite> SoftShadow() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int size = 64;
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / (size * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (size * 0.5f) - 1.0f;
                const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                pixels[static_cast<std::size_t>(y) * size + x] =
                    engine::Color32(255, 255, 255, static_cast<std::uint8_t>(255.0f * fade * fade));
            }
        }
        texture->SetPixels32(pixels);
        texture->Apply();
        return engine::Sprite::Create(texture, engine::Rect(0, 0, size, size));
    }();
    return sprite;
}

engine::GameObject* BuildCard(engine::Transform* canvas) {
    using Kit = StoreLayoutKit;
    engine::RectTransform* root = Kit::Stretch("ShareCard", canvas);
    // The wall behind the gradient: what a see-through gradient lets show.
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.86f, 0.8f, 0.72f, 1));
    engine::RectTransform* wall = Kit::Stretch("WallGradient", root);
    auto* wallGroup = wall->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* gradient = wall->gameObject()->AddComponent<Game::UIGradient>();
    auto* card = root->gameObject()->AddComponent<UI::ShareImage>();

    // The floor: a little darker than the wall, with a skirting line where the two meet.
    engine::RectTransform* floor = Kit::Rect("Floor", root, {0, 0}, {1, 0.5f}, {0, FloorLine * 0.5f}, {0, FloorLine});
    auto* floorImage = floor->gameObject()->AddComponent<engine::Image>();
    floorImage->SetColor(engine::Color(0.25f, 0.12f, 0.08f, 0.16f));
    floorImage->SetRaycastTarget(false);
    engine::RectTransform* skirting = Kit::Rect("Skirting", root, {0, 0.5f}, {1, 0.5f}, {0, FloorLine}, {0, 10});
    auto* skirtingImage = skirting->gameObject()->AddComponent<engine::Image>();
    skirtingImage->SetColor(engine::Color(1, 1, 1, 0.35f));
    skirtingImage->SetRaycastTarget(false);

    // The player's decorations, arranged as a store corner behind the pair and seen a little from
    // above so the rug reads as a rug. The scene is moved back by the decorations' depth so the tilt
    // turns it about its middle.
    engine::RectTransform* decorations =
        Kit::Rect("Decorations", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1080});
    decorations->SetLocalScale(engine::Vector3(DecorationsScale, DecorationsScale, DecorationsScale));
    decorations->SetLocalRotation(engine::Quaternion::Euler(DecorationsTilt, 0, 0));
    engine::GameObject* scene = engine::GameObject::Create("DecorationScene", decorations);
    scene->transform()->SetLocalPosition(engine::Vector3(0, 0, -DecorationsDepth));
    scene->AddComponent<Sharing::SharingEnvironmentManager>()->placements = CardPlacements();
    // A soft floor shadow under the pair; drawn between the two, it also keeps the decorations (in
    // their own depth run) behind the shoes.
    engine::Image* shadow = Kit::Panel("FloorShadow", root, {0.5f, 0.5f}, {0, SoleY}, {900, 110},
                                       engine::Color(0, 0, 0, 0.3f));
    shadow->SetSprite(SoftShadow());
    shadow->SetRaycastTarget(false);

    const float shoeY = SoleY + ShoeRectAboveSole;
    engine::RectTransform* stage =
        Kit::Rect("ShoeStage", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, shoeY}, {1000, ShoeSize + 100});
    auto* spawner = stage->gameObject()->AddComponent<UI::UIShoeSpawner>();
    const engine::Vector2 shoe(ShoeSize, ShoeSize);
    spawner->rightParent = Kit::Rect("Right", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {ShoeSpacing, 0}, shoe);
    spawner->leftParent = Kit::Rect("Left", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-ShoeSpacing, 0}, shoe);
    spawner->singleShoeParent = Kit::Rect("Single", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, shoe);

    engine::Image* name = Kit::Panel("ShoeName", root, {0.5f, 0.5f}, {0, NamePlateY}, {760, NamePlateHeight},
                                     engine::Color(1, 1, 1, 1));
    name->SetPreserveAspect(true);
    engine::Image* box =
        Kit::Panel("ShoeBox", root, {0.5f, 0.5f}, {0, BoxY}, {BoxSize, BoxSize}, engine::Color(1, 1, 1, 1));
    box->SetPreserveAspect(true);

    card->shoeName = name;
    card->shoeBoxImage = box;
    card->shoeSpawner = spawner;
    card->backgroundGradient = gradient;
    card->gradientCanvasGroup = wallGroup;
    return root->gameObject();
}

} // namespace

void ShareCardLayout::BuildInto(engine::Transform* canvas, Game::GameManager& game) {
    if (!engine::Prefabs::Has(Prefab)) engine::Prefabs::Register(Prefab, BuildCard);
    engine::GameObject* root = engine::Prefabs::Instantiate(Prefab, canvas);
    UI::ShareImage* card = root ? root->GetComponent<UI::ShareImage>() : nullptr;
    game.shareImage = card;

    auto* sharing = engine::GameObject::Create("SharingManager")->AddComponent<Sharing::SharingManager>();
    sharing->shareRoot = root;
    sharing->shareCard = card;
}

} // namespace Vantorra::Content
