#include "content/boxes/ShoeBoxPrefab.h"

#include "content/shoes/ShoeBoxGeometry.h"
#include "engine/animation/Animator.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vantorra::Content {

using namespace engine;

namespace {

std::string Name(std::string_view name) { return std::string(name); }

GameObject* ColliderNode(const ColliderBox& box, Transform* parent, bool trigger) {
    GameObject* node = GameObject::Create(box.name, parent);
    node->transform()->SetLocalPosition(box.center);
    node->transform()->SetLocalRotation(box.rotation);
    auto* collider = node->AddComponent<BoxCollider>();
    collider->SetSize(box.size);
    collider->SetIsTrigger(trigger);
    return node;
}

std::shared_ptr<Material> BoxMaterial() {
    try {
        if (auto material = MaterialAssets::Load(Name(ShoeBoxPrefab::DefaultMaterial))) return material;
    } catch (const AssetError& error) {
        Log::Error(std::string("ShoeBoxPrefab :: ") + error.what());
    }
    return std::make_shared<Material>("Standard");
}

RectTransform* UiNode(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* node = GameObject::Create(name, parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The labels are printed on the front of the box, so they sit on a world-space canvas scaled from
// canvas units (a 1000-unit-wide print) down to the box's length: the checklist on the left in dark
// ink, the rating's stars and the price tag on the right.
void BuildLabels(Transform* root, const ShoeBoxDimensions& dims) {
    GameObject* ui = GameObject::Create(Name(ShoeBoxPrefab::UINode), root);
    auto* canvasRect = ui->AddComponent<RectTransform>();
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // The closed lid's skirt covers the top of the front; the print fills the band below it.
    const float unit = dims.length / 1000.0f;
    const float band = dims.height - dims.lidSkirt;
    canvasRect->SetSizeDelta({1000.0f, band / unit});
    canvasRect->SetLocalPosition({0.0f, band * 0.5f, -dims.depth * 0.5f - 0.001f});
    canvasRect->SetLocalScale({unit, unit, unit});

    const float lineHeight = 34.0f;
    RectTransform* list = UiNode(Name(ShoeBoxPrefab::ChecklistNode), ui->transform(), {-210.0f, 0.0f},
                                 {520.0f, lineHeight * ShoeBoxPrefab::ChecklistBonuses.size()});
    auto tick = SpriteAssets::Load("sprites/icons/tick", 64);
    for (std::size_t i = 0; i < ShoeBoxPrefab::ChecklistBonuses.size(); ++i) {
        const float y = (static_cast<float>(ShoeBoxPrefab::ChecklistBonuses.size()) * 0.5f - 0.5f -
                         static_cast<float>(i)) * lineHeight;
        RectTransform* line = UiNode("Checklist_" + Name(ShoeBoxPrefab::ChecklistBonuses[i]), list->transform(),
                                     {0.0f, y}, {520.0f, lineHeight});
        RectTransform* icon = UiNode("Tick", line->transform(), {-240.0f, 0.0f}, {32.0f, 32.0f});
        auto* image = icon->gameObject()->AddComponent<Image>();
        image->SetSprite(tick);
        image->SetColor(ShoeBoxPrefab::TagColour);
        image->SetPreserveAspect(true);
        RectTransform* label = UiNode("Label", line->transform(), {30.0f, 0.0f}, {460.0f, lineHeight});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetFontSize(26);
        text->SetColor(ShoeBoxPrefab::PrintInk);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // Lines stay hidden until the level-complete screen fills in the bonuses that were earned.
        line->gameObject()->SetActive(false);
    }

    // Five star slots above the tag; the level-complete screen lights the design's rating.
    auto starOutline = SpriteAssets::Load("sprites/icons/star_outline", 64);
    auto star = SpriteAssets::Load("sprites/icons/star", 64);
    constexpr float starSize = 56.0f;
    RectTransform* stars = UiNode(Name(ShoeBoxPrefab::StarsNode), ui->transform(), {300.0f, 62.0f},
                                  {5 * starSize + 4 * 8.0f, starSize});
    for (int i = 0; i < 5; ++i) {
        RectTransform* slot = UiNode("Star" + std::to_string(i + 1), stars->transform(),
                                     {(static_cast<float>(i) - 2.0f) * (starSize + 8.0f), 0.0f}, {starSize, starSize});
        auto* outline = slot->gameObject()->AddComponent<Image>();
        outline->SetSprite(starOutline);
        outline->SetColor(ShoeBoxPrefab::PrintInk);
        outline->SetPreserveAspect(true);
        RectTransform* lit = UiNode(Name(ShoeBoxPrefab::LitStarNode), slot->transform(), {0.0f, 0.0f}, {starSize, starSize});
        auto* litImage = lit->gameObject()->AddComponent<Image>();
        litImage->SetSprite(star);
        litImage->SetColor(ShoeBoxPrefab::StarGold);
        litImage->SetPreserveAspect(true);
        lit->gameObject()->SetActive(false);
    }

    // The price tag: a coloured label with the price in white, punched by the screen's count-up.
    RectTransform* cost = UiNode(Name(ShoeBoxPrefab::CostContainerNode), ui->transform(), {300.0f, -38.0f},
                                 {330.0f, 110.0f});
    cost->gameObject()->AddComponent<Image>()->SetColor(ShoeBoxPrefab::TagColour);
    RectTransform* costLabel = UiNode(Name(ShoeBoxPrefab::CostLabelNode), cost->transform(), {0.0f, 0.0f},
                                      {310.0f, 100.0f});
    auto* price = costLabel->gameObject()->AddComponent<Text>();
    price->SetFontSize(60);
    price->SetColor(Color(1, 1, 1, 1));
    price->SetAlignment(TextAnchor::MiddleCenter);
    price->SetText("$0.00");
}

} // namespace

GameObject* ShoeBoxPrefab::Build(Transform* parent, const ShoeBoxDimensions& dimensions) {
    const ShoeBoxGeometry geometry = ShoeBoxGeometry::Build(dimensions);
    GameObject* root = GameObject::Create("ShoeBox", parent);
    // The animator moves this pivot, never the root, so the box stays where the scene put it.
    Transform* rootTransform = GameObject::Create(Name(ModelNode), root->transform())->transform();

    auto material = BoxMaterial();
    GameObject* body = GameObject::Create(Name(BoxMeshNode), rootTransform);
    auto* bodyRenderer = body->AddComponent<SkinnedMeshRenderer>();
    bodyRenderer->SetSharedMesh(geometry.base.ToMesh());
    bodyRenderer->SetSharedMaterial(material);

    GameObject* walls = GameObject::Create(Name(WallsNode), rootTransform);
    for (const ColliderBox& wall : geometry.wallColliders) ColliderNode(wall, walls->transform(), false);

    GameObject* mount = GameObject::Create(Name(LidMountNode), rootTransform);
    mount->transform()->SetLocalPosition(geometry.lidMountPosition);
    mount->transform()->SetLocalRotation(geometry.lidMountRotation);
    GameObject* hinge = GameObject::Create(Name(LidHingeNode), mount->transform());
    hinge->transform()->SetLocalEulerAngles({0.0f, ShoeBoxGeometry::ClosedRotation, 0.0f});
    GameObject* lid = GameObject::Create(Name(LidNode), hinge->transform());
    lid->AddComponent<MeshFilter>()->SetSharedMesh(geometry.lid.ToMesh());
    lid->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The plate's box is turned in hinge space (the hinge's axes are not the box's), and a box
    // collider is aligned with its object: it sits on a child node turned like the plate.
    ColliderNode(geometry.lidCollider, lid->transform(), false)->SetName(Name(LidPlateNode));
    // The hinge turns the lid by its transform; a kinematic body lets the physics world follow it and
    // report its hits on the shoes.
    auto* lidBody = lid->AddComponent<Rigidbody>();
    lidBody->SetIsKinematic(true);
    lidBody->SetUseGravity(false);

    ColliderNode(geometry.triggerVolume, rootTransform, true)->SetName(Name(TriggerNode));

    GameObject* kill = GameObject::Create(Name(KillBoxesNode), rootTransform);
    for (const ColliderBox& box : geometry.killBoxes) ColliderNode(box, kill->transform(), true);

    GameObject* left = GameObject::Create(Name(LeftContainerNode), rootTransform);
    left->transform()->SetLocalPosition(geometry.leftShoeSpot);
    GameObject* right = GameObject::Create(Name(RightContainerNode), rootTransform);
    right->transform()->SetLocalPosition(geometry.rightShoeSpot);

    BuildLabels(rootTransform, dimensions);

    auto* animator = root->AddComponent<Animator>();
    if (!animator->SetController(Name(AnimatorName)))
        Log::Error("ShoeBoxPrefab :: animator controller '" + Name(AnimatorName) + "' did not load");
    return root;
}

void ShoeBoxPrefab::Register() {
    Prefabs::Register(Name(PrefabName), [](Transform* parent) { return Build(parent); });
}

} // namespace Vantorra::Content
