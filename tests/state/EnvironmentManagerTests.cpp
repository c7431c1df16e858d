// The store decorations: spawning the unlocked set with the real templates, occlusion, the appear
// effect's trip back to its pool, and the same set rebuilt after the game is reloaded.

#include "tests/state/UserDataFixture.h"

#include "content/scene/EnvironmentDecorations.h"
#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/EnvironmentManager.h"
#include "game/state/EnvironmentUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace userdatatest;
using Vantorra::Content::EnvironmentDecorations;
using Vantorra::Game::EnvironmentManager;
using Vantorra::Game::EnvironmentUpgrade;

// Wood and marble form the occlusion pair: having marble hides wood. Env_Missing names a template
// that does not exist and stands last in the unlock order, so it is what the shop offers once the
// other three are owned.
const char* kDecorations = R"({"content": [
  {"id": "Env_Plant", "unlockOrder": 1, "cost": 100, "prefab": "prefabs/environment/Env_Plant"},
  {"id": "Env_ShelfWood", "unlockOrder": 2, "cost": 200, "prefab": "prefabs/environment/Env_ShelfWood"},
  {"id": "Env_ShelfMarble", "unlockOrder": 3, "cost": 300, "prefab": "prefabs/environment/Env_ShelfMarble",
   "occludedUpgrades": [{"environmentId": "Env_ShelfWood"}]},
  {"id": "Env_Missing", "unlockOrder": 4, "cost": 0, "prefab": "prefabs/environment/NotBuilt"}
]})";

// Runs the decoration manager against a small catalogue and can restart the game in the middle of
// a test. Boot makes a new scene and refreshes the three pointers below, while the saved
// preferences carry over from one boot to the next.
class EnvironmentManagerTest : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        Boot();
    }
    // A fresh scene on the same saved preferences: what a restart of the game sees.
    void Boot() {
        // The catalogue is filled before the manager and the user data are created, and the user
        // data is handed to the game before the three frames run, so everything is in place when
        // the first frame starts.
        CreateStore();
        auto* game = CreateGameManager();
        library = Vantorra::Data::EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(kDecorations),
                                                              "EnvironmentLibrary.json");
        CreateCatalogue()->Assign(library);
        CreateAB(true);
        manager = EnvironmentDecorations::Build(nullptr);
        user = CreateUserData();
        game->userData = user;
        Step(3);
    }
    // Saves first, because the unlocks would otherwise be lost with the scene. The old engine is
    // destroyed before the new one is made, so two never exist at once. Objects and catalogue
    // entries fetched before this call must not be used after it.
    void Reboot() {
        SaveManager::Instance()->Save();
        engine.reset();
        engine = std::make_unique<::engine::Engine>();
        Boot();
    }
    // The pointer belongs to the current library, so it has to be looked up again after a reboot.
    const Vantorra::Data::EnvironmentData* Decoration(const std::string& id) { return library->FindItemById(id); }
    // Keeps the manager's own order, which the tests compare as well as the ids.
    std::vector<std::string> SpawnedIds() const {
        std::vector<std::string> ids;
        for (const auto& record : manager->SpawnedUpgrades()) ids.push_back(record.Id);
        return ids;
    }
    // A pool that does not exist yet counts as zero effects out, so this can be asked before the
    // first effect has been spawned.
    int EffectsOut() const {
        engine::SpawnPool* pool = engine::PoolManager::FindPool(EnvironmentUpgrade::PFXPool());
        return pool ? pool->SpawnedCount() : 0;
    }
    void StartLevel() { Vantorra::Game::GameManager::OnLevelStarted.Raise(nullptr, nullptr); }

    UserData* user = nullptr;
    EnvironmentManager* manager = nullptr;
    std::shared_ptr<Vantorra::Data::EnvironmentLibrary> library;
};

using Ids = std::vector<std::string>;

TEST_F(EnvironmentManagerTest, UnlocksSpawnWithTheirEffectAndHideWhatTheyOcclude) {
    user->AddCurrency(1000);
    manager->UnlockUpgrade(Decoration("Env_Plant"));
    EXPECT_EQ(SpawnedIds(), Ids{"Env_Plant"});
    // 1000 less the plant's cost of 100.
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), 900.0f);
    EXPECT_EQ(EffectsOut(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(EffectsOut(), 0); // the burst ended and went back to its pool

    manager->UnlockUpgrade(Decoration("Env_ShelfWood"));
    // Taken while the wooden shelf is still the newest record. Once marble hides it, the record is
    // gone from the list, but the pooled object can still be checked through this pointer.
    engine::GameObject* wood = manager->SpawnedUpgrades().back().SpawnedObject.Get();
    manager->UnlockUpgrade(Decoration("Env_ShelfMarble"));
    EXPECT_EQ(SpawnedIds(), (Ids{"Env_Plant", "Env_ShelfMarble"}));
    EXPECT_FALSE(wood->activeSelf()); // returned to the pool

    // Unlocking again changes and charges nothing; a level start with nothing new spawns nothing.
    const float balance = user->CurrentCurrency();
    // The same object must still be there afterwards, which shows that the plant was neither
    // spawned again nor replaced.
    engine::GameObject* plant = manager->SpawnedUpgrades().front().SpawnedObject.Get();
    manager->UnlockUpgrade(Decoration("Env_Plant"));
    StartLevel();
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), balance);
    EXPECT_EQ(manager->SpawnedUpgrades().front().SpawnedObject.Get(), plant);
    // Lets the marble shelf's effect finish, so that the count of zero below speaks only for the
    // wooden shelf coming back.
    StepSeconds(2.0f);

    // Removing the marble shelves shows the wooden ones again at once, without an effect.
    manager->DebugRemoveUpgrade(Decoration("Env_ShelfMarble"));
    // The wooden shelf was hidden but stayed unlocked, so it returns without a new purchase and is
    // added at the end of the list.
    EXPECT_EQ(SpawnedIds(), (Ids{"Env_Plant", "Env_ShelfWood"}));
    EXPECT_EQ(EffectsOut(), 0);
}

TEST_F(EnvironmentManagerTest, AReloadRebuildsTheSameSetAtTheFirstLevelStart) {
    user->AddCurrency(1000);
    // The plant is unlocked last although it comes first in the catalogue. The expected order
    // after the reload, marble then plant, therefore shows that the set is rebuilt in the order of
    // unlocking.
    manager->UnlockUpgrade(Decoration("Env_ShelfWood"));
    manager->UnlockUpgrade(Decoration("Env_ShelfMarble"));
    manager->UnlockUpgrade(Decoration("Env_Plant"));
    Reboot();
    StartLevel();
    EXPECT_EQ(SpawnedIds(), (Ids{"Env_ShelfMarble", "Env_Plant"}));
    // Decorations restored from the save appear without the effect that a new unlock gets.
    EXPECT_EQ(EffectsOut(), 0);
    // Compared by pointer against the library made by the second boot, so the manager must be
    // reading the current catalogue.
    EXPECT_EQ(manager->GetNextShopUpgrade(), Decoration("Env_Missing"));
    for (const auto& record : manager->SpawnedUpgrades())
        EXPECT_EQ(record.SpawnedObject->transform()->parent(), manager->transform());
}

TEST_F(EnvironmentManagerTest, UnknownIdsAndMissingTemplatesAreSkipped) {
    user->AddCurrency(1000);
    manager->UnlockUpgrade(Decoration("Env_Plant"));
    manager->DebugUnlockUpgrade(Decoration("Env_Missing"));
    // An id the catalogue lost since the save was written.
    user->UnlockNewUpgrade(nullptr, true);
    // Only the id matters here: the entry is a local that is in no library, so the user data ends
    // up with an id the catalogue cannot resolve.
    Vantorra::Data::EnvironmentData stray;
    stray.SetId("Env_Gone");
    user->UnlockNewUpgrade(&stray, true);
    // Starts after the unlocks, so both warnings have to come from the level start.
    engine::LogCapture capture;
    StartLevel();
    EXPECT_EQ(SpawnedIds(), Ids{"Env_Plant"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Env_Gone' is not in the catalogue"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Env_Missing' has no template"));

    // With everything unlocked, including the entry without a template, the shop has nothing
    // further to offer.
    manager->UnlockAllUpgrades();
    EXPECT_EQ(manager->GetNextShopUpgrade(), nullptr);
    manager->DespawnAllUnlockedEnvironments();
    EXPECT_TRUE(manager->SpawnedUpgrades().empty());
}

TEST_F(EnvironmentManagerTest, ALoopingAppearEffectStillGoesBackToItsPool) {
    engine::Prefabs::Register("test/LoopingSparkle", [](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("LoopingSparkle", parent);
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        // A looping system does not end by itself. One cycle of 0.5 seconds plus the longest
        // particle life of 0.3 makes 0.8 seconds, so the 1.5 seconds waited below are well past a
        // single run.
        particles->main.looping = true;
        particles->main.duration = 0.5f;
        particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat::Between(0.2f, 0.3f);
        particles->emission.rateOverTime = 50.0f;
        return object;
    });
    auto* upgrade = engine::GameObject::Create("Decoration")->AddComponent<EnvironmentUpgrade>();
    upgrade->spawnVFXPrefab = "test/LoopingSparkle";
    // An offset that Load must clear; starting at zero would prove nothing.
    upgrade->transform()->SetLocalPosition({1, 2, 3});
    upgrade->Load(true);
    EXPECT_EQ(upgrade->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(EffectsOut(), 1);
    StepSeconds(1.5f);
    EXPECT_EQ(EffectsOut(), 0);

    // An effect still running when its decoration is put away goes back with it.
    upgrade->Load(true);
    EXPECT_EQ(EffectsOut(), 1);
    // No time passes between this and the check, so the effect has to go back as part of the
    // deactivation and not when its run ends.
    upgrade->gameObject()->SetActive(false);
    EXPECT_EQ(EffectsOut(), 0);
    engine::Prefabs::Unregister("test/LoopingSparkle");
}

// Does without the fixture: the templates need an engine and their registration, but no store,
// user data or manager.
TEST(EnvironmentDecorationsTest, EveryTemplateIsARealModelAtItsAnchor) {
    ::engine::Engine engine;
    EnvironmentDecorations::Register();
    for (const auto& entry : EnvironmentDecorations::Templates()) {
        SCOPED_TRACE(entry.prefab);
        engine::GameObject* root = engine::Prefabs::Instantiate(entry.prefab);
        ASSERT_NE(root, nullptr);
        auto* upgrade = root->GetComponent<EnvironmentUpgrade>();
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->spawnVFXPrefab, EnvironmentDecorations::AppearEffectPrefab);
        engine::Transform* model = root->transform()->Find(EnvironmentDecorations::ModelName);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->localPosition(), EnvironmentDecorations::AnchorPosition(entry.anchor));
        int triangles = 0;
        for (engine::MeshFilter* filter : root->GetComponentsInChildren<engine::MeshFilter>()) {
            ASSERT_NE(filter->sharedMesh(), nullptr);
            // Three indices make one triangle, so 36 indices count as 12.
            triangles += static_cast<int>(filter->sharedMesh()->triangles().size() / 3);
            const engine::Bounds bounds = filter->sharedMesh()->bounds();
            // Catches empty and broken meshes: a size of zero fails the second test, and so does
            // NaN on any axis, since comparing NaN is false.
            EXPECT_TRUE(std::isfinite(bounds.size().x) && bounds.size().magnitude() > 0.0f);
        }
        // A plain box has 12 triangles, two on each of six faces, so more than 12 means the model
        // is not just a single box.
        EXPECT_GT(triangles, 12);
    }
}

} // namespace
