#include "content/ui/ShareCardLayout.h"

#include "content/ui/StoreLayoutKit.h"
#include "game/play/UIGradient.h"
#include "game/state/GameManager.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingManager.h"
#include "ui/UIShoeSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::Content {

namespace {

engine::GameObject* BuildCard(engine::Transform* canvas) {
    using Kit = StoreLayoutKit;
    engine::RectTransform* root = Kit::Stretch("ShareCard", canvas);
    // The wall behind the gradient: what a see-through gradient lets show.
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.86f, 0.8f, 0.72f, 1));
    engine::RectTransform* wall = Kit::Stretch("WallGradient", root);
    auto* wallGroup = wall->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* gradient = wall->gameObject()->AddComponent<Game::UIGradient>();
    auto* card = root->gameObject()->AddComponent<UI::ShareImage>();

    engine::RectTransform* stage = Kit::Rect("ShoeStage", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {1000, 800});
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
