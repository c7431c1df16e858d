/*
 * Checks every registered shoe template against ShoePrefabs::Geometry, and the animator
 * controllers against the parameter and state names that code looks up in them. The parameterised
 * tests run once per id in ShoePrefabs::ModelIds, so a new model is covered as soon as it is
 * listed. The two plain tests at the end need no scene: one walks the catalogue JSON for prefab
 * names, the other loads the controllers directly.
 */
#include "tests/play/ShoeTestScene.h"

#include "game/play/ShoeColliderMessenger.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/paint/Paintable.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Vantorra::Content::ShoePrefabs;
using Vantorra::Game::Shoe;

// The scene fixture is not a parameterised one, so the parameter, a model id, comes in through
// WithParamInterface.
class ShoePrefab : public shoetests::ShoeScene, public ::testing::WithParamInterface<std::string> {};

// Looks at direct children only. In a set their order does not matter, and children that share a
// name count once.
std::set<std::string> ChildNames(engine::Transform* parent) {
    std::set<std::string> names;
    for (engine::Transform* child : parent->Children()) names.insert(child->gameObject()->GetName());
    return names;
}

TEST_P(ShoePrefab, PaintingTemplateIsComplete) {
    const std::string modelId = GetParam();
    // Starts before the spawn, so that errors from instantiating the template and from its first
    // frame are both caught.
    engine::LogCapture capture;
    Shoe* shoe = SpawnShoe(modelId);
    ASSERT_NE(shoe, nullptr);
    Step();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_GT(shoe->transform()->position().z, 0.0f) << "in front of the camera";
    EXPECT_NE(shoe->animator(), nullptr);
    EXPECT_NE(shoe->shoeRigidbody(), nullptr);
    EXPECT_EQ(shoe->gameObject()->layer(), engine::LayerMask::NameToLayer(Shoe::ShoeLayerName));

    const auto& geometry = ShoePrefabs::Geometry(modelId);
    ASSERT_EQ(shoe->sections.size(), geometry.sections.size());
    std::set<std::string> colourIds;
    for (const auto& colour : content->ColorLibrary()->Content()) colourIds.insert(colour->Id());
    for (const auto& section : shoe->sections) {
        const std::string name = section->gameObject()->GetName();
        // A section and its visible mesh are two objects paired only by name: the section carries
        // the collider and paint components, its twin under renderMeshContainer the renderer and
        // animator. Renaming one without the other breaks the pair.
        engine::Transform* renderMesh = shoe->renderMeshContainer->Find(name);
        ASSERT_NE(renderMesh, nullptr) << name;
        auto* renderer = renderMesh->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(section->RenderMeshAnimator(), renderMesh->gameObject()->GetComponent<engine::Animator>()) << name;
        auto* paintable = section->gameObject()->GetComponent<engine::Paintable>();
        // The twin's renderer has to be the single extra one, so that paint applied to the section
        // appears on the mesh the player sees.
        ASSERT_EQ(paintable->otherRenderers.size(), 1u);
        EXPECT_EQ(paintable->otherRenderers.front().Get(), renderer);
        ASSERT_NE(section->meshCollider(), nullptr) << name;
        EXPECT_NE(section->meshCollider()->sharedMesh(), nullptr) << name;
        EXPECT_NE(section->albedoPaintable(), nullptr);
        EXPECT_NE(section->metallicPaintable(), nullptr);
        EXPECT_NE(section->normalPaintable(), nullptr);
        // The same 1024 is the default size limit when a saved design is loaded, so the two have
        // to change together.
        EXPECT_EQ(section->albedoPaintable()->current()->width(), 1024);
        // A colour id outside the library would have no palette object, and the lookup for it
        // would give null.
        EXPECT_EQ(colourIds.count(section->color.colorId), 1u) << name << " wants " << section->color.colorId;
    }

    ASSERT_FALSE(shoe->boxingColliders().empty());
    EXPECT_EQ(shoe->boxingColliders().size(), geometry.boxingColliders.size());
    for (const auto& collider : shoe->boxingColliders()) {
        EXPECT_EQ(collider->transform()->parent(), shoe->lpColliderContainer.Get());
        EXPECT_NE(collider->gameObject()->GetComponent<Vantorra::Game::ShoeColliderMessenger>(), nullptr);
    }

    EXPECT_EQ(shoe->HasLaces(), geometry.laced);
    if (geometry.laced) {
        // Builds paths from "Pivot/Eyelets/Left/Eyelet_L0" to "Pivot/Eyelets/Right/Eyelet_R3",
        // four eyelets a side.
        for (const char* row : {"Eyelets/Left/Eyelet_L", "Eyelets/Right/Eyelet_R"})
            for (int i = 0; i < 4; ++i) {
                const std::string path = "Pivot/" + std::string(row) + std::to_string(i);
                EXPECT_NE(shoe->transform()->Find(path), nullptr) << path;
            }
        EXPECT_EQ(shoe->bowRenderers.size(), geometry.bows.size());
        const Vantorra::Game::LaceStyle style = ShoePrefabs::LaceStyleFor(modelId);
        EXPECT_TRUE(style.Valid());
        // The order visits each of the eight eyelets, 0 to 7, exactly once, and is the same for
        // every laced model.
        EXPECT_EQ(style.Eyelets(), (std::vector<int>{4, 1, 6, 3, 7, 2, 5, 0}));
    }
}

// The display template has to look like the painting one but carry no Shoe, rigidbody or mesh
// collider. It has its own animator with pulse and spin parameters.
TEST_P(ShoePrefab, DisplayTemplateShowsTheSameBodyWithoutThePaintingParts) {
    const std::string modelId = GetParam();
    engine::LogCapture capture;
    engine::GameObject* display = engine::Prefabs::Instantiate(ShoePrefabs::DisplayPrefabName(modelId));
    ASSERT_NE(display, nullptr);
    Step();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(display->GetComponent<Shoe>(), nullptr);
    EXPECT_EQ(display->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(display->GetComponentInChildren<engine::MeshCollider>(true), nullptr);
    auto* animator = display->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("Bool_Pulse"));
    EXPECT_TRUE(animator->HasParameter("Bool_Spin"));

    engine::Transform* body = display->transform()->Find("Pivot/" + ShoePrefabs::RenderMeshContainerName);
    ASSERT_NE(body, nullptr);
    // The painting shoe is spawned only as the reference for the section names. Comparing whole
    // sets catches both missing and extra parts.
    Shoe* shoe = SpawnShoe(modelId);
    std::set<std::string> sectionNames;
    for (const auto& section : shoe->sections) sectionNames.insert(section->gameObject()->GetName());
    EXPECT_EQ(ChildNames(body), sectionNames);
    for (engine::Transform* child : body->Children())
        EXPECT_NE(child->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    // Find gives null for a missing path, so this one line checks both ways: laced models must
    // have the object and unlaced ones must not.
    EXPECT_EQ(display->transform()->Find("Pivot/Laces") != nullptr, ShoePrefabs::Geometry(modelId).laced);
}

// The model id becomes the test name suffix. GoogleTest wants only letters, digits and underscores
// there, and no duplicates, so ids have to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryModel, ShoePrefab, ::testing::ValuesIn(ShoePrefabs::ModelIds()),
                         [](const auto& info) { return info.param; });

TEST(ShoePrefabNames, EveryShoePrefabTheCatalogueNamesIsRegistered) {
    // No scene fixture runs for this test, so it has to register the templates itself.
    ShoePrefabs::RegisterAll();
    int checked = 0;
    for (const char* library : {"Content/LevelLibrary", "Content/LevelLibrary_Old", "Content/GameLibrary"}) {
        const auto json = engine::Resources::LoadJson(library);
        ASSERT_TRUE(json.has_value()) << library;
        // A stack of nodes still to visit takes the place of recursion. It holds pointers into
        // `json`, which must stay unchanged while the walk goes on.
        std::vector<const nlohmann::ordered_json*> pending{&*json};
        while (!pending.empty()) {
            const nlohmann::ordered_json* node = pending.back();
            pending.pop_back();
            if (node->is_object()) {
                for (const char* key : {"paintingPrefab", "shopPrefab"})
                    if (node->contains(key) && (*node)[key].is_string()) {
                        const std::string name = (*node)[key].get<std::string>();
                        // An empty name means that no prefab is set. This skips just that key, and
                        // the node's children are still visited.
                        if (name.empty()) continue;
                        EXPECT_TRUE(engine::Prefabs::Has(name)) << library << ": " << name;
                        ++checked;
                    }
                // Plain values are pushed as well. They match neither branch when popped and
                // simply drop out.
                for (const auto& item : node->items()) pending.push_back(&item.value());
            } else if (node->is_array()) {
                for (const auto& item : *node) pending.push_back(&item);
            }
        }
    }
    // Without this, renaming the keys in the catalogue would leave the test passing with nothing
    // checked.
    EXPECT_GT(checked, 0);
}

TEST(ShoeAnimators, ControllersCarryEveryParameterTheShoeUses) {
    struct Case {
        std::string controller;
        std::vector<std::string> parameters;
        std::vector<std::string> states;
    };
    // The names for the shoe and its sections come from their own constants, so renaming one there
    // fails here until the controller asset follows.
    const std::vector<Case> cases = {
        {ShoePrefabs::ShoeController,
         {Shoe::Trig_Lacing, Shoe::Trig_Despawn, Shoe::Trig_DesignComplete, Shoe::Trig_Spin, Shoe::Trig_Sharing,
          Shoe::Bool_Straight, Shoe::Bool_ShadowVisible},
         {Shoe::Shoe_Despawn_State}},
        {ShoePrefabs::RenderMeshController,
         {Vantorra::Game::ShoeSection::Bool_Highlighted, Vantorra::Game::ShoeSection::Bool_Dimmed},
         {}},
        {ShoePrefabs::DisplayShoeController, {"Bool_Pulse", "Bool_Spin"}, {}},
        {ShoePrefabs::LacesController, {"Blend_LaceProgress", "Bool_DisplayAll"}, {}},
    };
    for (const Case& c : cases) {
        auto controller = engine::AnimatorController::Load(c.controller);
        ASSERT_NE(controller, nullptr) << c.controller;
        // Index 0 is a valid hit and a negative one means not found, hence the comparison with
        // zero.
        for (const std::string& p : c.parameters)
            EXPECT_GE(controller->FindParameter(engine::Animator::StringToHash(p)), 0) << c.controller << " " << p;
        for (const std::string& s : c.states) {
            // Asserted rather than expected, because the index is used on the state array right
            // after.
            const int state = controller->FindState(0, s);
            ASSERT_GE(state, 0) << s;
            // Despawning waits for the length of this state, so a state of nearly no length would
            // make the shoe vanish at once.
            EXPECT_GT(controller->layers[0].states[state].Length(), 0.1f) << s;
        }
    }
}

} // namespace
