/*
 * Builds shoes under interface anchors. The pair and single-shoe spawns clear all three anchors,
 * then call one building block per shoe; the block makes the shoe, resets its transform, puts it
 * on this object's layer and scales the anchor to fit. Saved designs go through the game manager,
 * while plain copies, silhouettes and unpainted shoes are instantiated straight from the prefab. A
 * block called directly clears nothing, so a shoe already under that parent stays.
 */
#include "ui/UIShoeSpawner.h"

#include "game/state/DisplayShoe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils/EngineUtils.h"
#include "game/play/Shoe.h"
#include "game/state/GameManager.h"
#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

namespace {

// Logs which call is being skipped when there is no manager; the saved-design blocks then return
// null.
Game::GameManager* RequireGameManager(const char* call) {
    Game::GameManager* gameManager = Game::GameManager::Instance();
    if (gameManager == nullptr)
        engine::Log::Warning(std::string("UIShoeSpawner:: no GameManager; ") + call + " skipped");
    return gameManager;
}

} // namespace

void UIShoeSpawner::Awake() {
    MissingReferenceError::Require(static_cast<bool>(rightParent), "rightParent", "UIShoeSpawner");
    MissingReferenceError::Require(static_cast<bool>(leftParent), "leftParent", "UIShoeSpawner");
    // Required even in a scene that only spawns pairs.
    MissingReferenceError::Require(static_cast<bool>(singleShoeParent), "singleShoeParent", "UIShoeSpawner");
}

void UIShoeSpawner::SpawnPairOfShoes(const std::string& shoeTemplate, const std::string& levelId,
                                     const std::string& designId) {
    // Has to come before the spawns: run after them, it would mark the new shoes for destruction
    // as well.
    DespawnAllShoes();
    SpawnWithSavedDesign(shoeTemplate, rightParent.Get(), levelId, designId);
    SpawnWithSavedDesign(shoeTemplate, leftParent.Get(), levelId, designId);
}

void UIShoeSpawner::SpawnPairOfShoesForSharing(const std::string& shoeTemplate, const std::string& levelId,
                                               const std::string& designId) {
    DespawnAllShoes();
    engine::GameObject* right = SpawnWithSavedDesign(shoeTemplate, rightParent.Get(), levelId, designId);
    engine::GameObject* left = SpawnWithSavedDesign(shoeTemplate, leftParent.Get(), levelId, designId);
    // Either spawn can return null, for example without a game manager, so each lookup is guarded.
    Game::Shoe* rightShoe = right != nullptr ? right->GetComponent<Game::Shoe>() : nullptr;
    Game::Shoe* leftShoe = left != nullptr ? left->GetComponent<Game::Shoe>() : nullptr;
    // Both components are checked before either shoe is posed, so a pair is never left half posed.
    // The shoes that did spawn stay in the scene.
    if (rightShoe == nullptr || leftShoe == nullptr) {
        engine::Log::Error("UIShoeSpawner:: Could not find component Shoe on spawned shoes");
        return;
    }
    rightShoe->DisplayForSharing();
    leftShoe->DisplayForSharing();
}

void UIShoeSpawner::SpawnPairOfShoesWithNoDesign(const std::string& shoeTemplate) {
    DespawnAllShoes();
    SpawnWithNoDesign(shoeTemplate, rightParent.Get());
    SpawnWithNoDesign(shoeTemplate, leftParent.Get());
}

void UIShoeSpawner::SpawnShoesAsSilhouette(const std::string& shoeTemplate) {
    DespawnAllShoes();
    SpawnAsSilhouette(shoeTemplate, rightParent.Get());
    SpawnAsSilhouette(shoeTemplate, leftParent.Get());
}

void UIShoeSpawner::SpawnShoesAsUnpainted(const std::string& shoeTemplate) {
    DespawnAllShoes();
    SpawnAsUnpainted(shoeTemplate, rightParent.Get());
    SpawnAsUnpainted(shoeTemplate, leftParent.Get());
}

engine::GameObject* UIShoeSpawner::SpawnSingleShoe(const std::string& shoeTemplate,
                                                   const Game::SavedShoeTexturePaths& designPaths,
                                                   std::shared_ptr<engine::Material> lacesMaterial) {
    // Clears the pair anchors too, so a single shoe also replaces a pair shown earlier.
    DespawnAllShoes();
    return SpawnWithSavedDesign(shoeTemplate, singleShoeParent.Get(), designPaths, std::move(lacesMaterial));
}

engine::GameObject* UIShoeSpawner::SpawnShoeAsSilhouette(const std::string& shoeTemplate) {
    DespawnAllShoes();
    return SpawnAsSilhouette(shoeTemplate, singleShoeParent.Get());
}

engine::GameObject* UIShoeSpawner::SpawnShoeWithNoDesign(const std::string& shoeTemplate) {
    DespawnAllShoes();
    return SpawnWithNoDesign(shoeTemplate, singleShoeParent.Get());
}

engine::GameObject* UIShoeSpawner::SpawnShoeAsUnpainted(const std::string& shoeTemplate) {
    DespawnAllShoes();
    return SpawnAsUnpainted(shoeTemplate, singleShoeParent.Get());
}

void UIShoeSpawner::DespawnAllShoes() {
    DespawnFromParent(rightParent.Get());
    DespawnFromParent(leftParent.Get());
    DespawnFromParent(singleShoeParent.Get());
}

void UIShoeSpawner::DespawnFromParent(engine::Transform* parent) {
    if (parent == nullptr) return;
    // Destruction waits for the end of the frame, so the children stay in place while we walk them.
    for (int i = 0; i < parent->childCount(); ++i)
        engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

engine::GameObject* UIShoeSpawner::SpawnWithSavedDesign(const std::string& shoeTemplate,
                                                        engine::Transform* parent, const std::string& levelId,
                                                        const std::string& designId) {
    Game::GameManager* gameManager = RequireGameManager("GameManager.SpawnShoeWithDesign");
    if (gameManager == nullptr) return nullptr;
    engine::GameObject* shoe =
        gameManager->SpawnShoeWithDesign(shoeTemplate, parent, levelId, designId, false);
    // Accepts null, so a failed spawn passes through and is returned as null.
    SetObjectTransformValues(shoe);
    return shoe;
}

engine::GameObject* UIShoeSpawner::SpawnWithSavedDesign(const std::string& shoeTemplate,
                                                        engine::Transform* parent,
                                                        const Game::SavedShoeTexturePaths& designPaths,
                                                        std::shared_ptr<engine::Material> lacesMaterial) {
    Game::GameManager* gameManager = RequireGameManager("GameManager.SpawnShoeWithDesign");
    if (gameManager == nullptr) return nullptr;
    engine::GameObject* shoe =
        gameManager->SpawnShoeWithDesign(shoeTemplate, parent, designPaths, std::move(lacesMaterial), false);
    SetObjectTransformValues(shoe);
    return shoe;
}

// Needs no game manager. The silhouette and unpainted blocks start from this placed and fitted
// copy, then change its look.
engine::GameObject* UIShoeSpawner::SpawnWithNoDesign(const std::string& shoeTemplate,
                                                     engine::Transform* parent) {
    engine::GameObject* shoe = engine::Prefabs::Instantiate(shoeTemplate, parent);
    SetObjectTransformValues(shoe);
    return shoe;
}

engine::GameObject* UIShoeSpawner::SpawnAsSilhouette(const std::string& shoeTemplate,
                                                     engine::Transform* parent) {
    engine::GameObject* shoe = SpawnWithNoDesign(shoeTemplate, parent);
    if (shoe != nullptr) {
        // A template without this component keeps its plain look, and the shoe is still returned.
        if (Game::DisplayShoe* display = shoe->GetComponent<Game::DisplayShoe>()) display->LoadAsSilhouette(false);
    }
    return shoe;
}

engine::GameObject* UIShoeSpawner::SpawnAsUnpainted(const std::string& shoeTemplate,
                                                    engine::Transform* parent) {
    engine::GameObject* shoe = SpawnWithNoDesign(shoeTemplate, parent);
    if (shoe != nullptr) {
        if (Game::DisplayShoe* display = shoe->GetComponent<Game::DisplayShoe>()) display->LoadAsUnpainted(false);
    }
    return shoe;
}

void UIShoeSpawner::SetObjectTransformValues(engine::GameObject* shoe) const {
    if (shoe == nullptr) return;
    engine::Transform* transform = shoe->transform();
    // The reset comes before the fit below, which measures the shoe's bounds and would otherwise
    // include whatever offset, scale or rotation the shoe arrived with.
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalScale(engine::Vector3::one());
    transform->SetLocalRotation(engine::Quaternion::identity());
    Kestrion::Utils::EngineUtils::SetLayerRecursively(shoe, gameObject()->layer());
    FitAnchorToShoe(shoe);
}

// Scales the anchor uniformly so that the shoe fills FillShare of the rect in its tighter
// direction. The shoe must already be parented and reset.
void UIShoeSpawner::FitAnchorToShoe(engine::GameObject* shoe) {
    auto* anchor = dynamic_cast<engine::RectTransform*>(shoe->transform()->parent());
    // A parent that is a plain transform, or no parent at all, ends the fit here and no scale is
    // touched.
    if (anchor == nullptr) return;
    const engine::Rect area = anchor->rect();
    // A rect without area would give a zero or negative scale and make the shoe vanish or flip.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // Measured at scale one, in the anchor's own units: the shoe is a few tenths of a unit long, the
    // rect hundreds of canvas units wide.
    anchor->SetLocalScale(engine::Vector3::one());
    // Read after the reset above, so it holds the scale of the anchor's ancestors without an
    // earlier fit.
    const engine::Vector3 lossy = anchor->lossyScale();
    bool any = false;
    engine::Bounds total;
    // Walks the new shoe and not the anchor's children, because shoes despawned this frame are
    // still under the anchor.
    for (engine::Renderer* renderer : shoe->GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds bounds = renderer->bounds();
        // The first box is copied, not merged, so the default-constructed total never adds to the
        // result.
        if (!any) total = bounds;
        else total.Encapsulate(bounds);
        any = true;
    }
    // From here on an early return leaves the anchor at scale one, not at its previous scale.
    if (!any || lossy.x <= 0.0f || lossy.y <= 0.0f) return;
    // Dividing the measured size by the accumulated scale turns it into the anchor's own units,
    // the ones the rect uses.
    const float width = total.size().x / lossy.x;
    const float height = total.size().y / lossy.y;
    // A nearly flat or empty shoe would make the division below explode.
    if (width <= 1e-6f || height <= 1e-6f) return;
    // For a 400 by 300 rect, a lossy scale of 0.01 and bounds of 0.3 by 0.12, the shoe measures 30
    // by 12. The ratios are 13.33 and 25, so the scale is 0.9 * 13.33 = 12, and the shoe ends up
    // 360 by 144 inside the rect.
    const float scale = FillShare * std::min(area.width / width, area.height / height);
    // The same factor on all three axes keeps the shoe's proportions. It applies to everything
    // else under the anchor too.
    anchor->SetLocalScale(engine::Vector3(scale, scale, scale));
}

} // namespace Vantorra::UI
