/*
 * Makes the box from its template, puts components on the template's named nodes and links them,
 * then adds a controller with two spawn points. Build sets the order: the box is made and placed,
 * AttachBehaviours wires it, and the controller then receives the result. Within the wiring the
 * ShoeBox component comes first, because the lid messenger, the trigger volume and the labels are
 * all linked to it. The model, hinge and lid are required, while a missing label, trigger or kill
 * box node leaves the box usable with less on it.
 */
#include "content/scene/BoxingSceneBuilder.h"

#include "content/boxes/ShoeBoxPrefab.h"
#include "game/play/BoxingController.h"
#include "game/play/KillBox.h"
#include "game/play/LidCollisionMessenger.h"
#include "game/play/ShoeBox.h"
#include "game/play/ShoeBoxTriggerVolume.h"
#include "game/play/ShoeBoxUI.h"
#include "game/state/CatalogueEnums.h"
#include "ui/LevelCompleteChecklistItem.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantorra::Content {

using namespace engine;

namespace {

constexpr const char* ChecklistAnimator = "ChecklistItem";

// Passes a null root through as null, so lookups can be chained and tested once at the end: a
// missing model also gives a null hinge instead of a crash.
Transform* Node(Transform* root, const std::string& path) { return root ? root->Find(path) : nullptr; }

std::string Path(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }

// A printed line is named "Checklist_<bonus>"; an unknown name is not a bonus line.
bool BonusOfLine(const std::string& lineName, Data::RatingBonusType& bonus) {
    const std::string prefix = "Checklist_";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (lineName.rfind(prefix, 0) != 0) return false;
    const std::string name = lineName.substr(prefix.size());
    const auto& names = Data::EnumNames<Data::RatingBonusType>::names;
    // The index of the matching name becomes the enum value, so the name table must follow the
    // enumerators in order, counted from 0 without gaps. When nothing matches, the caller's bonus
    // stays untouched.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            bonus = static_cast<Data::RatingBonusType>(i);
            return true;
        }
    }
    return false;
}

void AttachLabels(Game::ShoeBox& box, Transform* model) {
    Transform* ui = Node(model, std::string(ShoeBoxPrefab::UINode));
    // Labels are optional: the error is logged and the box carries on without a ShoeBoxUI.
    if (ui == nullptr) {
        Log::Error("BoxingSceneBuilder :: the shoe box has no " + std::string(ShoeBoxPrefab::UINode) + " node");
        return;
    }
    auto* labels = ui->gameObject()->AddComponent<Game::ShoeBoxUI>();
    box.shoeBoxUI = labels;
    labels->CostLabelContainer = Node(ui, std::string(ShoeBoxPrefab::CostContainerNode));
    if (Transform* cost = Node(ui, Path(ShoeBoxPrefab::CostContainerNode, ShoeBoxPrefab::CostLabelNode)))
        labels->CostLabel = cost->gameObject()->GetComponent<Text>();
    if (Transform* stars = Node(ui, std::string(ShoeBoxPrefab::StarsNode))) {
        labels->StarsRow = stars->gameObject();
        // Stars holds the lit child of each slot in child order. A slot without one is skipped, so
        // later stars move down an index.
        for (Transform* slot : stars->Children())
            if (Transform* lit = slot != nullptr ? slot->Find(std::string(ShoeBoxPrefab::LitStarNode)) : nullptr)
                labels->Stars.emplace_back(lit->gameObject());
    }
    Transform* list = Node(ui, std::string(ShoeBoxPrefab::ChecklistNode));
    if (list == nullptr) return;
    for (Transform* lineTransform : list->Children()) {
        Data::RatingBonusType bonus{};
        // Children that are not bonus lines, such as a heading, are passed over before anything on
        // them is changed.
        if (lineTransform == nullptr || !BonusOfLine(lineTransform->gameObject()->GetName(), bonus)) continue;
        GameObject* line = lineTransform->gameObject();
        // The line wakes only once its references are set (it checks its animator when it wakes).
        line->SetActive(false);
        auto* lineAnimator = line->AddComponent<Animator>();
        // A controller that fails to load is just logged; the line still gets its item and still
        // shows.
        if (!lineAnimator->SetController(ChecklistAnimator))
            Log::Error(std::string("BoxingSceneBuilder :: animator controller '") + ChecklistAnimator + "' did not load");
        auto* item = line->AddComponent<UI::LevelCompleteChecklistItem>();
        item->animator = lineAnimator;
        item->bonusType = bonus;
        if (Transform* label = lineTransform->Find("Label")) item->label = label->gameObject()->GetComponent<Text>();
        labels->ChecklistItems.emplace_back(item);
        // Every printed line shows from the start, unticked; the screen ticks the earned ones.
        line->SetActive(true);
    }
}

} // namespace

Game::ShoeBox* BoxingSceneBuilder::AttachBehaviours(GameObject* boxRoot) {
    if (boxRoot == nullptr) return nullptr;
    Transform* root = boxRoot->transform();
    Transform* model = Node(root, std::string(ShoeBoxPrefab::ModelNode));
    Transform* hinge = Node(model, Path(ShoeBoxPrefab::LidMountNode, ShoeBoxPrefab::LidHingeNode));
    Transform* lid = hinge ? hinge->Find(std::string(ShoeBoxPrefab::LidNode)) : nullptr;
    // All three nodes are checked before the first component is added, so a failed call leaves the
    // box root as it was.
    if (model == nullptr || hinge == nullptr || lid == nullptr) {
        Log::Error("BoxingSceneBuilder :: the shoe box template lacks its model, hinge or lid");
        return nullptr;
    }
    auto* box = boxRoot->AddComponent<Game::ShoeBox>();
    box->lidRotateTransform = hinge;
    // The animator is looked up on the root, not added here, so the template has to bring it.
    box->animator = boxRoot->GetComponent<Animator>();
    if (Transform* mesh = Node(model, std::string(ShoeBoxPrefab::BoxMeshNode)))
        box->boxMeshRenderer = mesh->gameObject()->GetComponent<Renderer>();
    box->leftShoeContainer = Node(model, std::string(ShoeBoxPrefab::LeftContainerNode));
    box->rightShoeContainer = Node(model, std::string(ShoeBoxPrefab::RightContainerNode));

    // The link runs both ways: the messenger knows its box, and the box knows its messenger.
    auto* messenger = lid->gameObject()->AddComponent<Game::LidCollisionMessenger>();
    messenger->shoeBox = box;
    box->lidCollisionMessenger = messenger;

    if (Transform* inside = Node(model, std::string(ShoeBoxPrefab::TriggerNode)))
        inside->gameObject()->AddComponent<Game::ShoeBoxTriggerVolume>()->shoeBox = box;
    else
        Log::Error("BoxingSceneBuilder :: the shoe box has no trigger volume; no shoe will count as inside");

    // Each direct child becomes a kill box; the node that groups them does not.
    if (Transform* kills = Node(model, std::string(ShoeBoxPrefab::KillBoxesNode)))
        for (Transform* kill : kills->Children())
            if (kill != nullptr) kill->gameObject()->AddComponent<Game::KillBox>();

    AttachLabels(*box, model);
    return box;
}

// Worked example with a box 0.3 long, 0.2 deep and 0.1 high, walls of 0.01 and an inner height of
// 0.09: the left offset is x -0.12, y 0.1 + 0.02 + 0.045 = 0.165, z -0.1 - 0.045 - 0.02 = -0.165.
// Added to BoxPosition that gives (-0.12, -0.075, 0.835).
Vector3 BoxingSceneBuilder::SpawnPosition(bool left, const ShoeBoxDimensions& box) {
    const float side = left ? -1.0f : 1.0f;
    const float insideDepth = box.depth - 2.0f * box.wall;
    return BoxPosition + Vector3(side * 0.4f * box.length, box.height + CarryClearance + 0.5f * box.InnerHeight(),
                                 -0.5f * box.depth - 0.25f * insideDepth - CarryClearance);
}

BoxingSceneBuilder::Rig BoxingSceneBuilder::Build(Transform* levelRoot) {
    Rig rig;
    // One set of dimensions serves both the box and the spawn points; using different ones would
    // break the clearances SpawnPosition works out.
    const ShoeBoxDimensions dimensions;
    GameObject* boxRoot = ShoeBoxPrefab::Build(levelRoot, dimensions);
    boxRoot->transform()->SetLocalPosition(BoxPosition);
    // This is null when a required node is missing. The controller is still built then, with a
    // null shoeBox.
    rig.shoeBox = AttachBehaviours(boxRoot);

    GameObject* controllerObject = GameObject::Create(ControllerName, levelRoot);
    auto* controller = controllerObject->AddComponent<Game::BoxingController>();
    controller->shoeBox = rig.shoeBox;
    GameObject* left = GameObject::Create(LeftSpawnName, controllerObject->transform());
    // The position is in level space but set relative to the controller object, so it holds as
    // long as that object stays unmoved under the level root.
    left->transform()->SetLocalPosition(SpawnPosition(true, dimensions));
    GameObject* right = GameObject::Create(RightSpawnName, controllerObject->transform());
    right->transform()->SetLocalPosition(SpawnPosition(false, dimensions));
    controller->leftShoeSpawn = left->transform();
    controller->rightShoeSpawn = right->transform();
    rig.controller = controller;
    return rig;
}

} // namespace Vantorra::Content
