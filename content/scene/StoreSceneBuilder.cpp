/*
 * Builds the shoe store from boxes, sprites and components, with sizes and counts taken from a
 * StoreLayout. The layout is either passed in or derived from the level libraries, and the
 * shelves, pan bounds, decoration anchors and room are then placed from it along the x axis at a
 * fixed step. Build registers the shoe and effect prefabs first, then creates the objects and
 * returns the few pointers the caller has to wire up. Shelves refer to the unlock effect by its
 * prefab name only, so that name and its registration have to stay in step.
 */
#include "content/scene/StoreSceneBuilder.h"

#include "content/shoes/ShoePrefabs.h"
#include "game/play/Rotator.h"
#include "game/state/DisplayShoe.h"
#include "game/state/SalesManager.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"
#include "ui/ShoeShelfCompletedDesignElement.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <exception>

namespace Vantorra::Content {

using namespace engine;

namespace {

// Each shipped variant of the level library; the store needs enough shelves for the largest.
const char* const kLevelLibraries[] = {"Content/LevelLibrary", "Content/LevelLibrary_Old",
                                       "Content/LevelLibrary_Linear", "Content/LevelLibrary_Old_Linear"};

// A box of `size` centred on the origin, with flat normals per face.
std::shared_ptr<Mesh> BoxMesh(const Vector3& size) {
    // Corners are reached from the centre, so the code works with half sizes.
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Vector3> vertices;
    std::vector<Vector3> vertexNormals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    // Corners are not shared between faces, because a shared vertex could hold only one normal.
    // The box ends up with 6 x 4 = 24 vertices and 12 triangles.
    for (const Vector3& n : normals) {
        // Two axes spanning the face, ordered so the winding faces outwards.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // With u lying in the face, u x (n x u) gives n again, so going round the corners from u
        // towards v turns the same way about the normal on the six faces. For n = (0, 0, 1), u is
        // (0, 1, 0) and v is (-1, 0, 0). Swapping the operands would flip the triangles.
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre(n.x * h.x, n.y * h.y, n.z * h.z);
        const Vector3 du(u.x * h.x, u.y * h.y, u.z * h.z);
        const Vector3 dv(v.x * h.x, v.y * h.y, v.z * h.z);
        // Taken before the four corners are added, so the indices below refer to this face; the
        // third face starts at 8.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(centre - du - dv);
        vertices.push_back(centre + du - dv);
        vertices.push_back(centre + du + dv);
        vertices.push_back(centre - du + dv);
        for (int i = 0; i < 4; ++i)
            vertexNormals.push_back(n);
        uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(vertexNormals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Material> PlainMaterial(const Color& colour) {
    // A new material per call, so recolouring one part later leaves the others alone.
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(colour);
    material->SetFloat("_Glossiness", 0.2f);
    return material;
}

std::shared_ptr<Sprite> Icon(const std::string& name) {
    // A missing icon costs only its picture: the error is logged and the caller gets null, which
    // it has to expect.
    try {
        return SpriteAssets::Load(SpriteAssets::IconPrefix + name);
    } catch (const std::exception& error) {
        Log::Error("StoreSceneBuilder :: icon '" + name + "' could not be loaded: " + error.what());
        return nullptr;
    }
}

GameObject* SpriteObject(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite,
                         const Vector3& localPosition, float scale) {
    // The position and the uniform scale are relative to the parent; the sprite may be null when
    // its icon failed to load.
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    object->transform()->SetLocalScale(Vector3(scale, scale, scale));
    object->AddComponent<SpriteRenderer>()->SetSprite(std::move(sprite));
    return object;
}

// The shelf's own look: a plinth under the shoe, pips in front, a lock, the sale label above.
Game::ShoeShelf* BuildShelf(const std::string& name, Transform* parent, const Vector3& position,
                            Data::DisplayType displayType, const StoreLayout& layout) {
    // The static meshes in this function are made for the first shelf and shared by later ones, so
    // changing one at run time would change it on other shelves too. Materials are made per shelf.
    static const std::shared_ptr<Mesh> plinth = BoxMesh(Vector3(0.36f, 0.04f, 0.22f));
    static const std::shared_ptr<Mesh> specialPlinth = BoxMesh(Vector3(0.4f, 0.06f, 0.26f));

    GameObject* shelfObject = GameObject::Create(name, parent);
    shelfObject->transform()->SetPosition(position);
    auto* shelf = shelfObject->AddComponent<Game::ShoeShelf>();
    shelf->displayType = displayType;

    const bool special = displayType == Data::DisplayType::Special;
    GameObject* plinthObject = GameObject::Create("Plinth", shelfObject->transform());
    // The special plinth is 0.02 thicker and sits 0.01 lower, which puts both tops at -0.055, the
    // same level under the shoe. A change to either thickness has to move this offset by half as
    // much.
    plinthObject->transform()->SetLocalPosition(Vector3(0, special ? -0.085f : -0.075f, 0));
    plinthObject->AddComponent<MeshFilter>()->SetSharedMesh(special ? specialPlinth : plinth);
    plinthObject->AddComponent<MeshRenderer>()->SetSharedMaterial(
        PlainMaterial(special ? Color(0.93f, 0.78f, 0.35f, 1) : Color(0.96f, 0.95f, 0.92f, 1)));

    // The display unit the plinth tops: a cabinet down to the floor and a lamp hood over the shoe.
    static const std::shared_ptr<Mesh> cabinet = BoxMesh(Vector3(0.34f, StoreLayout::CabinetHeight, 0.2f));
    static const std::shared_ptr<Mesh> hood = BoxMesh(Vector3(0.22f, 0.025f, 0.08f));
    static const std::shared_ptr<Mesh> bulb = BoxMesh(Vector3(0.16f, 0.008f, 0.05f));
    GameObject* cabinetObject = GameObject::Create("Cabinet", shelfObject->transform());
    // The first number is the plinth's underside: -0.075 - 0.02 = -0.095, or -0.085 - 0.03 =
    // -0.115 for the special one. Half the cabinet's height below that makes the two meet. A
    // normal cabinet then ends at -0.34, exactly the floor; a special one reaches 0.02 into the
    // floor slab.
    cabinetObject->transform()->SetLocalPosition(
        Vector3(0, (special ? -0.115f : -0.095f) - StoreLayout::CabinetHeight * 0.5f, 0.005f));
    cabinetObject->AddComponent<MeshFilter>()->SetSharedMesh(cabinet);
    cabinetObject->AddComponent<MeshRenderer>()->SetSharedMaterial(
        PlainMaterial(special ? Color(0.42f, 0.30f, 0.52f, 1) : Color(0.55f, 0.38f, 0.26f, 1)));
    GameObject* hoodObject = GameObject::Create("LampHood", shelfObject->transform());
    hoodObject->transform()->SetLocalPosition(Vector3(0, 0.19f, 0.02f));
    hoodObject->AddComponent<MeshFilter>()->SetSharedMesh(hood);
    hoodObject->AddComponent<MeshRenderer>()->SetSharedMaterial(PlainMaterial(Color(0.18f, 0.19f, 0.22f, 1)));
    GameObject* bulbObject = GameObject::Create("LampGlow", hoodObject->transform());
    // Relative to the hood, whose underside is at -0.0125. The bulb spans -0.018 to -0.010, so it
    // is sunk slightly into the hood and shows 0.0055 below it.
    bulbObject->transform()->SetLocalPosition(Vector3(0, -0.014f, 0));
    bulbObject->AddComponent<MeshFilter>()->SetSharedMesh(bulb);
    bulbObject->AddComponent<MeshRenderer>()->SetSharedMaterial(PlainMaterial(Color(1.0f, 0.95f, 0.75f, 1)));

    // The whole shoe and its plinth take taps, so a tap need not hit the shoe itself.
    auto* collider = shelfObject->AddComponent<BoxCollider>();
    // Covers -0.12 to 0.08 in height, from just under the special plinth to well below the lamp
    // hood. At the default spacing of 0.45 the width of 0.38 leaves a gap of 0.07 between
    // neighbouring shelves, so a tap cannot fall on two of them.
    collider->SetCenter(Vector3(0, -0.02f, 0));
    collider->SetSize(Vector3(0.38f, 0.2f, 0.24f));
    shelf->tapCollider = collider;

    GameObject* pips = GameObject::Create(StoreSceneBuilder::PipsName, shelfObject->transform());
    pips->transform()->SetLocalPosition(Vector3(0, -0.075f, -0.115f));
    // Loaded once per shelf and shared by its pips.
    const std::shared_ptr<Sprite> filled = Icon("pip_filled");
    const std::shared_ptr<Sprite> empty = Icon("pip_empty");
    const float pipStep = 0.035f;
    for (int i = 0; i < layout.designSlots; ++i) {
        // Centres the row on the shelf for odd and even counts alike. Four slots give -0.0525,
        // -0.0175, 0.0175 and 0.0525; a single slot gives 0.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(layout.designSlots - 1)) * pipStep;
        GameObject* pip =
            SpriteObject("Pip_" + std::to_string(i), pips->transform(), empty, Vector3(x, 0, 0), 0.02f);
        // A pip without both sprites would refuse to wake; it stays a plain hollow dot.
        if (!filled || !empty) continue;
        auto* element = pip->AddComponent<UI::ShoeShelfCompletedDesignElement>();
        element->shoeIcon = pip->GetComponent<SpriteRenderer>();
        element->completedSprite = filled;
        element->uncompletedSprite = empty;
        // Both sprites are the same for the whole row, so the list ends up holding either one
        // element per design slot or none at all.
        shelf->shoeElements.emplace_back(element);
    }
    shelf->shoeElementsContainer = pips;

    // Slightly nearer the camera than the pips, since the camera stands on the negative z side of
    // the shelves.
    shelf->lockedIcon = SpriteObject(StoreSceneBuilder::LockName, shelfObject->transform(), Icon("lock"),
                                     Vector3(0, 0, -0.12f), 0.05f);

    // The label is scaled to zero by the shelf animator between sales.
    GameObject* label = GameObject::Create(StoreSceneBuilder::SaleValueName, shelfObject->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(300, 80));
    label->transform()->SetLocalPosition(Vector3(0, 0.1f, 0));
    auto* canvas = label->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    GameObject* textObject = GameObject::Create("Text", label->transform());
    auto* textRect = textObject->AddComponent<RectTransform>();
    textRect->SetSizeDelta(Vector2(300, 80));
    // Brings 300 x 80 canvas units down to 0.18 x 0.048 metres. The factor sits on the text and
    // not on the label, whose own scale belongs to the animator and would overwrite it.
    textObject->transform()->SetLocalScale(Vector3(0.0006f, 0.0006f, 0.0006f));
    auto* text = textObject->AddComponent<Text>();
    text->SetFontSize(56);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(0.16f, 0.55f, 0.25f, 1));
    shelf->saleValue = text;

    GameObject* fx = GameObject::Create(StoreSceneBuilder::UnlockFxName, shelfObject->transform());
    fx->transform()->SetLocalPosition(Vector3(0, 0.02f, -0.1f));
    shelf->unlockPfxContainer = fx->transform();
    // Only the prefab's name is stored; RegisterUnlockEffect supplies the template behind it.
    shelf->unlockPfx = StoreSceneBuilder::UnlockPfxPrefab;

    // Animators bind their tracks to children when the controller is set, so it comes last.
    auto* animator = shelfObject->AddComponent<Animator>();
    // A new child that the controller should animate has to be created above this call.
    animator->SetController(StoreSceneBuilder::ShelfController);
    shelf->shelfAnimator = animator;
    return shelf;
}

// The room around the shelves: a wooden floor, a back wall with a skirting board and a strip of
// wall shelving behind each display, so the store reads as a shop rather than shoes in the sky.
void BuildRoom(Transform* root, const StoreLayout& layout, int lastShelf) {
    // The room runs 1.2 past the first and last shelf. Seven shelves at the default step give -1.2
    // to 3.9, so a width of 5.1 centred on 1.35.
    const float left = layout.firstShelf.x - 1.2f;
    const float right = layout.firstShelf.x + layout.shelfSpacing * static_cast<float>(lastShelf) + 1.2f;
    const float width = right - left;
    const float centreX = (left + right) * 0.5f;
    // FloorBelowShoe is negative, so adding it goes down: -0.02 - 0.34 = -0.36 by default.
    const float floorY = layout.firstShelf.y + StoreLayout::FloorBelowShoe;
    Transform* room = GameObject::Create("Room", root)->transform();
    auto part = [room](const std::string& name, const Vector3& size, const Vector3& position, const Color& colour) {
        GameObject* object = GameObject::Create(name, room);
        // Positions here are in world space, unlike the local ones used inside a shelf, so they
        // can be taken straight from the layout.
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh(size));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(PlainMaterial(colour));
        return object;
    };
    const float wallZ = layout.firstShelf.z + 0.45f;
    // Lowered by half its thickness so that the upper surface, and not the middle of the slab,
    // lies at floorY.
    part("Floor", Vector3(width, 0.02f, 2.4f), Vector3(centreX, floorY - 0.01f, layout.firstShelf.z),
         Color(0.72f, 0.55f, 0.40f, 1));
    // Half of the 1.6 height is added so the wall stands on the floor.
    part("BackWall", Vector3(width, 1.6f, 0.02f), Vector3(centreX, floorY + 0.8f, wallZ), Color(0.86f, 0.90f, 0.86f, 1));
    // Its back is sunk 0.005 into the wall and its front stands out by 0.025, so the two front
    // faces do not coincide.
    part("Skirting", Vector3(width, 0.05f, 0.03f), Vector3(centreX, floorY + 0.025f, wallZ - 0.02f),
         Color(0.30f, 0.33f, 0.38f, 1));
    // Behind each display: a backboard and two wall planks.
    for (int i = 0; i <= lastShelf; ++i) {
        // Same step as the shelves in Build; the two have to agree for the boards to stand behind
        // the displays.
        const float x = layout.firstShelf.x + layout.shelfSpacing * static_cast<float>(i);
        const std::string suffix = "_" + std::to_string(i + 1);
        // The board's back stays 0.0025 clear of the wall's front face, so the surfaces do not
        // flicker against each other.
        part("Backboard" + suffix, Vector3(0.4f, 0.62f, 0.015f), Vector3(x, layout.firstShelf.y + 0.12f, wallZ - 0.02f),
             Color(0.97f, 0.96f, 0.93f, 1));
        // The planks come at 0.33 and 0.49 above the shoe's position, clear of the lamp hood at
        // 0.19.
        for (int plank = 0; plank < 2; ++plank)
            part("WallShelf" + suffix + "_" + std::to_string(plank + 1), Vector3(0.4f, 0.015f, 0.09f),
                 Vector3(x, layout.firstShelf.y + 0.33f + 0.16f * static_cast<float>(plank), wallZ - 0.07f),
                 Color(0.55f, 0.38f, 0.26f, 1));
    }
}

Transform* BoundAt(const std::string& name, Transform* parent, float x, const StoreLayout& layout) {
    GameObject* bound = GameObject::Create(name, parent);
    // Only x differs between the two bounds, so panning from one to the other keeps the camera's
    // height and depth.
    bound->transform()->SetPosition(Vector3(x, layout.cameraHeight, layout.cameraDepth));
    return bound->transform();
}

} // namespace

StoreLayout StoreSceneBuilder::LayoutFromCatalogue() {
    StoreLayout layout;
    // Running maxima over the libraries, taken separately: the shelf count may come from one
    // library and the special count from another, so the layout has room for either.
    int normal = 0;
    int special = 0;
    int slots = 0;
    for (const char* path : kLevelLibraries) {
        // Inside the loop, so a library that cannot be parsed is logged and the next one is still
        // read.
        try {
            std::optional<nlohmann::ordered_json> library = Resources::LoadJson(path);
            if (!library || !library->is_object()) continue;
            const auto levels = library->find("normalLevelData");
            if (levels == library->end() || !levels->is_array()) continue;
            int specials = 0;
            for (const auto& level : *levels) {
                // A level without a display type counts as normal. A type that is not a string
                // makes value throw, which ends the reading of this library.
                if (level.is_object() && level.value("displayType", std::string("Normal")) == "Special")
                    ++specials;
                if (level.is_object() && level.contains("designs") && level["designs"].is_array())
                    slots = std::max(slots, static_cast<int>(level["designs"].size()));
            }
            // The whole array counts here, entries marked Special included. These two lines follow
            // the loop, so a library that throws part way adds nothing to the shelf counts.
            normal = std::max(normal, static_cast<int>(levels->size()));
            special = std::max(special, specials);
            // The constant can only raise the pip count: levels with at most 4 designs and a
            // constant of 5 give 5 pips. A value that is not an integer is ignored.
            if (const auto constants = library->find("constants");
                constants != library->end() && constants->is_object() &&
                constants->contains("levelDesignCount") &&
                (*constants)["levelDesignCount"].is_number_integer())
                slots = std::max(slots, (*constants)["levelDesignCount"].get<int>());
        } catch (const std::exception& error) {
            Log::Error(std::string("StoreSceneBuilder :: ") + path +
                       " could not be read for the shelf count: " + error.what());
        }
    }
    if (normal > 0) layout.normalShelves = normal;
    // Tests normal and not special on purpose of the zero case: libraries that were read but hold
    // no special level give no special shelf, while the default of 1 stays only when no levels
    // were found.
    if (normal > 0) layout.specialShelves = special;
    if (slots > 0) layout.designSlots = slots;
    return layout;
}

StoreScene StoreSceneBuilder::Build(GameObject* storeRoot, const StoreLayout& layout) {
    StoreScene scene;
    // The returned scene then holds only null pointers, so a caller has to check them before
    // wiring.
    if (storeRoot == nullptr) {
        Log::Error("StoreSceneBuilder :: no store object to build into");
        return scene;
    }
    // Both registrations come before the first shelf, so the names are known by the time something
    // spawns them.
    RegisterDisplayShoes();
    RegisterUnlockEffect();

    Transform* root = storeRoot->transform();
    Transform* shelvesParent = GameObject::Create(ShelvesName, root)->transform();
    for (int i = 0; i < layout.normalShelves; ++i) {
        const Vector3 position =
            layout.firstShelf + Vector3(layout.shelfSpacing * static_cast<float>(i), 0, 0);
        BuildShelf("Shelf_" + std::to_string(i + 1), shelvesParent, position, Data::DisplayType::Normal,
                   layout);
    }

    // Special shelves stand after the normal ones, in hierarchy as on the floor.
    auto* store = storeRoot->AddComponent<Game::StoreManager>();
    Transform* specialParent = GameObject::Create(SpecialShelvesName, root)->transform();
    for (int i = 0; i < layout.specialShelves; ++i) {
        const Vector3 position =
            layout.firstShelf +
            Vector3(layout.shelfSpacing * static_cast<float>(layout.normalShelves + i), 0.0f, 0.0f);
        Game::ShoeShelf* shelf = BuildShelf("SpecialShelf_" + std::to_string(i + 1), specialParent, position,
                                            Data::DisplayType::Special, layout);
        store->specialShelves.emplace_back(shelf);
    }
    scene.storeManager = store;

    // An index, not a count. The clamp turns the -1 of an empty layout into 0, and both bounds
    // then fall on the first shelf's position.
    const int lastShelf = std::max(0, layout.normalShelves + layout.specialShelves - 1);
    scene.leftBound = BoundAt(BoundsLeftName, root, layout.firstShelf.x, layout);
    scene.rightBound =
        BoundAt(BoundsRightName, root,
                layout.firstShelf.x + layout.shelfSpacing * static_cast<float>(lastShelf), layout);

    // Decorations bought for the store go between and behind the shelves.
    Transform* anchors = GameObject::Create(EnvironmentAnchorsName, root)->transform();
    for (int i = 0; i <= lastShelf; ++i) {
        GameObject* anchor = GameObject::Create("Anchor_" + std::to_string(i + 1), anchors);
        // Half a step to the right of its shelf and 0.35 behind it, which is 0.1 in front of the
        // back wall's centre. The last anchor therefore lies beyond the last shelf but still
        // inside the room's margin.
        anchor->transform()->SetPosition(
            layout.firstShelf + Vector3(layout.shelfSpacing * (static_cast<float>(i) + 0.5f), -0.1f, 0.35f));
    }

    BuildRoom(root, layout, lastShelf);

    GameObject* sales = GameObject::Create(SalesManagerName);
    scene.salesManager = sales->AddComponent<Game::SalesManager>();
    return scene;
}

Game::DisplayShoe* StoreSceneBuilder::AttachDisplayShoe(GameObject* displayRoot) {
    // Passes a failed template build on as null.
    if (displayRoot == nullptr) return nullptr;
    auto* display = displayRoot->AddComponent<Game::DisplayShoe>();
    std::vector<Ref<Renderer>> body;
    const std::string pivot = ShoePrefabs::PivotName + "/";
    // The parts are looked up by path below the pivot. A part that is not found is skipped, and
    // its list simply stays shorter or empty.
    if (Transform* meshes = displayRoot->transform()->Find(pivot + ShoePrefabs::RenderMeshContainerName))
        for (Renderer* renderer : meshes->gameObject()->GetComponentsInChildren<Renderer>(true))
            body.emplace_back(renderer);
    display->renderers = std::move(body);
    if (Transform* laces = displayRoot->transform()->Find(pivot + ShoePrefabs::LacesName)) {
        // The laces object contributes at most one renderer, and it goes in before those of the
        // bows, which share the same list.
        if (auto* renderer = laces->gameObject()->GetComponent<Renderer>())
            display->laceRenderers.emplace_back(renderer);
        display->laceAnimator = laces->gameObject()->GetComponent<Animator>();
    }
    if (Transform* bows = displayRoot->transform()->Find(pivot + ShoePrefabs::BowsName))
        for (Renderer* renderer : bows->gameObject()->GetComponentsInChildren<Renderer>(true))
            display->laceRenderers.emplace_back(renderer);
    return display;
}

void StoreSceneBuilder::RegisterDisplayShoes() {
    const std::vector<std::string>& models = ShoePrefabs::ModelIds();
    // The first model stands for the rest in this check. It has to come before the loop, which
    // registers the same painting names itself and would make the test true.
    if (!models.empty() && !Prefabs::Has(ShoePrefabs::PaintingPrefabName(models.front())))
        ShoePrefabs::RegisterAll();
    for (const std::string& modelId : models) {
        // The id is captured by value because the callback may run long after this function has
        // returned.
        Prefabs::Register(ShoePrefabs::DisplayPrefabName(modelId), [modelId](Transform* parent) {
            GameObject* root = ShoePrefabs::BuildDisplayShoe(modelId, parent);
            AttachDisplayShoe(root);
            return root;
        });
        // Boxing spawns the painting template and shows the finished design on it.
        Prefabs::Register(ShoePrefabs::PaintingPrefabName(modelId), [modelId](Transform* parent) {
            GameObject* root = ShoePrefabs::BuildPaintingShoe(modelId, parent);
            // The same wiring as for the display template, so code that shows a design can treat
            // both alike.
            AttachDisplayShoe(root);
            return root;
        });
    }
}

void StoreSceneBuilder::RegisterUnlockEffect() {
    Prefabs::Register(UnlockPfxPrefab, [](Transform* parent) {
        GameObject* root = GameObject::Create("ShelfUnlock", parent);
        // The icon is loaded when the template is built, not when it is registered. The star and
        // not the root carries the rotator, which leaves the root's own pose to whoever places the
        // effect.
        GameObject* star = SpriteObject("Star", root->transform(), Icon("star"), Vector3::zero(), 0.04f);
        auto* spin = star->AddComponent<Game::Rotator>();
        spin->rotateSpeed = 90.0f;
        spin->rotateAxis = Vector3(0, 0, 1);
        return root;
    });
}

} // namespace Vantorra::Content
