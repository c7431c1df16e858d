/*
 * Drives DisplayShoe through its loading calls and reads the resulting materials, textures, lace
 * state and animator values back from the spawned object. The fixture first swaps the engine's
 * asset root to a small private folder. Most tests then install a catalogue pointing at that
 * folder, spawn the store template and call Load or LoadAsSilhouette. The last two tests put the
 * real asset root back, because they build shoes from the shipped models. The asset root and the
 * material cache are shared engine state, so set-up and tear-down both change them together.
 */
#include "tests/state/StoreFixture.h"

#include "content/scene/StoreSceneBuilder.h"
#include "content/shoes/ShoePrefabs.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "game/play/Shoe.h"
#include "game/state/DisplayShoe.h"

#include <gtest/gtest.h>

namespace {

using Vantorra::Game::DisplayShoe;
using Vantorra::Game::SavedShoeTexturePaths;

// The accessories' default finish textures live in a private assets folder next to a silhouette
// material of the test's own, so no other test's cached look-up decides what is found.
class DisplayShoeTest : public storetest::StoreFixture {
protected:
    // The base set-up goes first because dataDir, on which the private folder is built, comes from
    // it. The folder is filled completely before the asset root is switched to it.
    void SetUp() override {
        StoreFixture::SetUp();
        // Kept before the switch, since it is the only record of the real folder. TearDown and the
        // tests on shipped models go back to it.
        realAssets = engine::Resources::AssetsRoot();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "textures" / "displaytest");
        std::filesystem::create_directories(assets / "materials" / "displaytest");
        std::filesystem::create_directories(assets / "animators");
        // Switching the root replaces the whole folder, so the two animator files must be present
        // under the new one. copy_file without options fails if the target already exists, so this
        // needs a data folder that is empty at each set-up.
        std::filesystem::copy_file(std::filesystem::path(realAssets) / "animators" / "DisplayShoe.json",
                                   assets / "animators" / "DisplayShoe.json");
        std::filesystem::copy_file(std::filesystem::path(realAssets) / "animators" / "Laces.json",
                                   assets / "animators" / "Laces.json");
        // The sizes act as labels: a texture 8 wide is the default metallic one and 16 wide is the
        // default normal one, so a test can tell by width which file was used.
        WritePng(assets / "textures" / "displaytest" / "metallic.png", 8);
        WritePng(assets / "textures" / "displaytest" / "normal.png", 16);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything tries to load it.
        std::ofstream(assets / "materials" / "displaytest" / "Silhouette.json")
            << R"({"shader": "Unlit", "colors": {"_Color": "#000000"}})";
        engine::Resources::SetAssetsRoot(assets.string());
        // Cleared after the switch, so that a material cached under the previous root is not
        // handed out for the same path under this one.
        engine::MaterialAssets::ClearCache();
    }
    // The root is restored and the cache emptied again, so neither the private folder nor its
    // silhouette material carries over into the next test.
    void TearDown() override {
        engine::Resources::SetAssetsRoot(realAssets);
        engine::MaterialAssets::ClearCache();
        StoreFixture::TearDown();
    }

    // Writes an opaque grey square; a size of 8 gives 64 pixels. Binary mode matters because text
    // mode on Windows would alter newline bytes inside the PNG data.
    static void WritePng(const std::filesystem::path& file, int size) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(size * size),
                                            engine::Color32{90, 90, 90, 255});
        const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(size, size, pixels);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    /// The store catalogue with the test's silhouette material and default finish textures.
    void StartWithTestCatalogue() {
        StartStore();
        using namespace Vantorra::Data;
        auto* content = ContentManager::Instance();
        // The standard store levels are reused and only the silhouette constant is changed, so the
        // rest of the store data stays as other store tests see it.
        auto levels = nlohmann::ordered_json::parse(storetest::kStoreLevels);
        levels["constants"]["shoeSilhouetteMaterial"] = "materials/displaytest/Silhouette";
        content->Assign(LevelLibrary::FromJson(levels, "LevelLibrary.json"));
        // The texture paths carry no extension, although the files on disk end in .png.
        content->Assign(AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(R"({"constants": {
                "defaultBrushMetallicTexture": "textures/displaytest/metallic",
                "defaultBrushNormalTexture": "textures/displaytest/normal"},
              "lacesAccessoryData": [{"id": "Laces_White"}]})"),
                                                     "AccessoriesLibrary.json"));
    }

    // Gives null both when the template cannot be instantiated and when it carries no DisplayShoe.
    // Each test that uses it calls StartWithTestCatalogue first.
    DisplayShoe* Spawn() {
        engine::GameObject* shoe = engine::Prefabs::Instantiate(storetest::kStorePrefab);
        return shoe ? shoe->GetComponent<DisplayShoe>() : nullptr;
    }

    // The renderer list is optional, so this needs a shoe whose list is set and not empty. Only
    // the first body renderer is looked at, and Laces does the same for the lace list.
    static engine::Renderer* Body(DisplayShoe* shoe) { return (*shoe->renderers)[0].Get(); }
    static engine::Renderer* Laces(DisplayShoe* shoe) { return shoe->laceRenderers[0].Get(); }

    std::string realAssets;
    std::filesystem::path assets;
};

TEST_F(DisplayShoeTest, ASilhouetteShelfShoeGetsItsOwnMaterialBackBeforeTheDesignGoesOn) {
    StartWithTestCatalogue();
    WriteTexture("design.png", 4);
    DisplayShoe* shoe = Spawn();
    ASSERT_NE(shoe, nullptr);
    // Taken before the silhouette is applied, because afterwards the renderer no longer refers to
    // this material.
    const auto own = Body(shoe)->sharedMaterial();

    shoe->LoadAsSilhouette(true);
    // Compares pointers, so it also relies on MaterialAssets handing back the same cached object
    // for the same path.
    EXPECT_EQ(Body(shoe)->sharedMaterial(), engine::MaterialAssets::Load("materials/displaytest/Silhouette"));
    EXPECT_EQ(shoe->defaultMaterial(), own);

    SavedShoeTexturePaths paths;
    paths.AlbedoFilePath = "design.png";
    shoe->Load(paths, nullptr, true);

    const auto shown = Body(shoe)->material();
    // The silhouette is #000000, so red can only come from the shoe's own material having been put
    // back before the design was applied.
    EXPECT_EQ(shown->color(), engine::Color(1, 0, 0, 1)) << "the body's own red, not the silhouette";
    ASSERT_NE(shoe->texture(), nullptr);
    EXPECT_EQ(shown->GetTexture(DisplayShoe::MainTex), shoe->texture());
}

TEST_F(DisplayShoeTest, ADesignWithOnlyAnAlbedoFileShowsTheDefaultFinish) {
    StartWithTestCatalogue();
    WriteTexture("albedo.png", 4);
    WriteTexture("metal.png", 2);
    // An empty path and a path to a file that does not exist must both fall back to the default,
    // width 8. Only the existing file, width 2, replaces it.
    const struct Case {
        const char* metallicFile;
        int metallicWidth; // 8: the catalogue default
    } cases[] = {{"", 8}, {"missing.png", 8}, {"metal.png", 2}};
    for (const Case& c : cases) {
        DisplayShoe* shoe = Spawn();
        // The normal path is empty in every row, so the normal map has to be the 16-wide default
        // even when a custom metallic file is found.
        shoe->Load(SavedShoeTexturePaths{"albedo.png", c.metallicFile, ""}, nullptr, false);
        const auto material = Body(shoe)->material();
        ASSERT_NE(material->GetTexture(DisplayShoe::MetallicGlossMap), nullptr) << c.metallicFile;
        EXPECT_EQ(material->GetTexture(DisplayShoe::MetallicGlossMap)->width(), c.metallicWidth)
            << c.metallicFile;
        ASSERT_NE(material->GetTexture(DisplayShoe::NormalMap), nullptr) << c.metallicFile;
        EXPECT_EQ(material->GetTexture(DisplayShoe::NormalMap)->width(), 16) << c.metallicFile;
        // The albedo is 4 wide, which differs from 2, 8 and 16, so a texture placed in the wrong
        // slot would show up as a wrong width.
        EXPECT_EQ(material->GetTexture(DisplayShoe::MainTex)->width(), 4) << c.metallicFile;
    }
}

TEST_F(DisplayShoeTest, AStoreShoeNeverShowsLacesWhateverTheLaceMaterial) {
    StartWithTestCatalogue();
    auto laceMaterial = std::make_shared<engine::Material>("Standard");
    // In all four rows the laces are shown exactly when the shoe is not a store shoe; being a
    // silhouette makes no difference.
    const struct Case {
        bool isStoreShoe;
        bool silhouette;
        bool lacesShown;
    } cases[] = {{true, false, false}, {false, false, true}, {true, true, false}, {false, true, true}};
    for (const Case& c : cases) {
        DisplayShoe* shoe = Spawn();
        if (c.silhouette) {
            shoe->LoadAsSilhouette(c.isStoreShoe);
        } else {
            shoe->Load(SavedShoeTexturePaths{}, laceMaterial, c.isStoreShoe);
            // The lace material is assigned even when the laces stay hidden, so visibility rests
            // on the renderer being enabled and not on a missing material.
            EXPECT_EQ(Laces(shoe)->sharedMaterial(), laceMaterial);
        }
        EXPECT_EQ(Laces(shoe)->enabled(), c.lacesShown) << c.isStoreShoe << c.silhouette;
        // The animator has to agree with the renderer: shown laces are fully laced, with progress
        // 1, and hidden ones are at 0.
        EXPECT_EQ(shoe->laceAnimator->GetBool(DisplayShoe::Bool_DisplayAll), c.lacesShown);
        EXPECT_EQ(shoe->laceAnimator->GetFloat(DisplayShoe::Blend_LaceProgress), c.lacesShown ? 1.0f : 0.0f);
    }
}

TEST_F(DisplayShoeTest, NoPathsKeepTheTexturesAlreadyShownAndLogAnError) {
    StartWithTestCatalogue();
    WriteTexture("albedo.png", 4);
    DisplayShoe* shoe = Spawn();
    // Gives the shoe a texture first, so that the later comparison is about a design already on
    // show.
    shoe->Load(SavedShoeTexturePaths{"albedo.png", "", ""}, nullptr, true);
    const auto before = shoe->texture();
    engine::LogCapture capture;

    // A null paths pointer is a different case from an empty paths object: it is reported as an
    // error and leaves the current design alone.
    shoe->Load(nullptr, nullptr, true);

    EXPECT_EQ(shoe->texture(), before);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "texturePaths is null on DisplayShoe: StoreShoe"));
}

TEST_F(DisplayShoeTest, WakingWithoutAnAnimatorOrRendererListFails) {
    engine::LogCapture capture;
    // Neither an Animator nor renderers are added, and the missing animator is the error looked
    // for here.
    engine::GameObject::Create("Bare")->AddComponent<DisplayShoe>();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "No unlockedShoeAnimator on gameobject DisplayShoe: Bare."));

    {
        // The build scope allows the list to be reset before the component wakes. The Animator is
        // added so that waking gets past the first check and reaches the one for the renderer
        // list.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* object = engine::GameObject::Create("NoList");
        object->AddComponent<engine::Animator>();
        object->AddComponent<DisplayShoe>()->renderers.reset();
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "No renderers assigned to DisplayShoe object: NoList."));
}

TEST_F(DisplayShoeTest, PulseAndSpinDriveTheShoesOwnAnimator) {
    StartWithTestCatalogue();
    DisplayShoe* shoe = Spawn();
    shoe->PulseShoe(true);
    shoe->SpinShoe(true);
    EXPECT_TRUE(shoe->unlockedShoeAnimator()->GetBool(DisplayShoe::Bool_Pulse));
    EXPECT_TRUE(shoe->unlockedShoeAnimator()->GetBool(DisplayShoe::Bool_Spin));
    // Spin is checked on and then off, so a setter that ignored its argument would fail.
    shoe->SpinShoe(false);
    EXPECT_FALSE(shoe->unlockedShoeAnimator()->GetBool(DisplayShoe::Bool_Spin));
}

// Uses the shipped shoe models, so it runs over the real assets folder.
TEST_F(DisplayShoeTest, SetUpAsDisplayShoeStripsAPaintingShoeDownToWhatIsShown) {
    // The private folder holds no shoe models, so the real root has to be back before the
    // templates are registered and built.
    engine::Resources::SetAssetsRoot(realAssets);
    using Vantorra::Content::ShoePrefabs;
    ShoePrefabs::RegisterAll();
    engine::GameObject* root = nullptr;
    DisplayShoe* display = nullptr;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        root = ShoePrefabs::BuildPaintingShoe("Shoe_Runner", nullptr);
        display = root->AddComponent<DisplayShoe>();
    }
    Step();
    // Counted on the built shoe before stripping, so the expected sizes follow the model instead
    // of being fixed numbers.
    const std::size_t bodyRenderers =
        root->transform()
            ->Find(ShoePrefabs::PivotName + "/" + ShoePrefabs::RenderMeshContainerName)
            ->gameObject()
            ->GetComponentsInChildren<engine::Renderer>(true)
            .size();
    const std::size_t bows =
        root->transform()->Find(ShoePrefabs::PivotName + "/" + ShoePrefabs::BowsName)->childCount();

    display->SetUpAsDisplayShoe();

    EXPECT_EQ(root->GetComponent<Vantorra::Game::Shoe>(), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Rigidbody>(), nullptr);
    // Goes through the whole hierarchy for each name, so a leftover at any depth is found.
    for (const char* gone : {"LPContainer", "PaintLODContainer", "FX", "FakeShadow"})
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            EXPECT_NE(t->gameObject()->GetName(), gone);
    ASSERT_TRUE(display->renderers.has_value());
    EXPECT_EQ(display->renderers->size(), bodyRenderers);
    // Without this, a model with no body renderers would pass the comparison above as 0 equals 0.
    EXPECT_GT(bodyRenderers, 0u);
    // One renderer for the laces plus one for each bow: with two bows the list must hold three.
    EXPECT_EQ(display->laceRenderers.size(), 1 + bows);
    EXPECT_EQ(root->layer(), engine::LayerMask::NameToLayer(DisplayShoe::ShoeLayerName));
}

TEST_F(DisplayShoeTest, TheShippedDisplayTemplatesCarryADisplayShoe) {
    engine::Resources::SetAssetsRoot(realAssets);
    using Vantorra::Content::ShoePrefabs;
    // Registration comes after the root is restored and before the first Instantiate, which looks
    // the template up by name.
    Vantorra::Content::StoreSceneBuilder::RegisterDisplayShoes();
    engine::GameObject* shoe = engine::Prefabs::Instantiate(ShoePrefabs::DisplayPrefabName("Shoe_Runner"));
    ASSERT_NE(shoe, nullptr);
    DisplayShoe* display = shoe->GetComponent<DisplayShoe>();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->renderers->empty());
    EXPECT_FALSE(display->laceRenderers.empty());
    EXPECT_NE(display->laceAnimator.Get(), nullptr);

    // Boxing shows the finished design on the painting template.
    engine::GameObject* painting = engine::Prefabs::Instantiate(ShoePrefabs::PaintingPrefabName("Shoe_Runner"));
    ASSERT_NE(painting, nullptr);
    ASSERT_NE(painting->GetComponent<DisplayShoe>(), nullptr);
    EXPECT_FALSE(painting->GetComponent<DisplayShoe>()->renderers->empty());
}

} // namespace
