#include "content/ui/ShareCardLayout.h"

#include "content/ui/StoreLayoutKit.h"
#include "game/play/UIGradient.h"
#include "game/state/GameManager.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingEnvironmentManager.h"
#include "services/sharing/SharingManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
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

// Canvas units per world unit of the decorations, their tilt (degrees, looking down) and the depth of
// their anchors in front of the game camera (world units).
constexpr float DecorationsScale = 1000.0f;
constexpr float DecorationsTilt = -8.0f;
constexpr float DecorationsDepth = 1.9f;
constexpr float DecorationsY = 120.0f;
constexpr float ShadowY = -70.0f;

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

    // The player's decorations, the way the store arranges them around its shoe, seen a little from
    // above so the rug reads as a rug. Anchors are in world units around the game camera; the scene
    // is moved back by the anchors' depth so the tilt turns it about its middle.
    engine::RectTransform* decorations =
        Kit::Rect("Decorations", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, DecorationsY}, {1080, 1080});
    decorations->SetLocalScale(engine::Vector3(DecorationsScale, DecorationsScale, DecorationsScale));
    decorations->SetLocalRotation(engine::Quaternion::Euler(DecorationsTilt, 0, 0));
    engine::GameObject* scene = engine::GameObject::Create("DecorationScene", decorations);
    scene->transform()->SetLocalPosition(engine::Vector3(0, 0, -DecorationsDepth));
    scene->AddComponent<Sharing::SharingEnvironmentManager>();
    // A soft floor shadow under the pair; drawn between the two, it also keeps the decorations (in
    // their own depth run) behind the shoes.
    engine::Image* shadow = Kit::Panel("FloorShadow", root, {0.5f, 0.5f}, {0, ShadowY}, {920, 130},
                                       engine::Color(0, 0, 0, 0.3f));
    shadow->SetSprite(SoftShadow());
    shadow->SetRaycastTarget(false);

    engine::RectTransform* stage = Kit::Rect("ShoeStage", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {1000, 800});
    auto* spawner = stage->gameObject()->AddComponent<UI::UIShoeSpawner>();
    spawner->rightParent = Kit::Rect("Right", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 0}, {460, 460});
    spawner->leftParent = Kit::Rect("Left", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 0}, {460, 460});
    spawner->singleShoeParent = Kit::Rect("Single", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 460});

    engine::Image* name = Kit::Panel("ShoeName", root, {0.5f, 0.5f}, {0, 700}, {800, 160}, engine::Color(1, 1, 1, 1));
    name->SetPreserveAspect(true);
    engine::Image* box = Kit::Panel("ShoeBox", root, {0.5f, 0.5f}, {0, -520}, {420, 420}, engine::Color(1, 1, 1, 1));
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
