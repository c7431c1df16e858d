#pragma once
// A loaded player state over a small store catalogue: levels with the sell frequencies the sales
// tests price against, one special-shelf level, a locked and a fake level, and a light display
// template ("test/StoreShoe") whose body material is red. The idle-sales component exists from the
// start, so the offline earnings of start-up are valued with it.

#include "tests/state/UserDataFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/DisplayShoe.h"
#include "game/state/SalesManager.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace storetest {

using Vantorra::Game::UserData;

// In list order: the shelves take them in this order.
inline const char* kStoreLevels = R"({
  "constants": {"shoeSilhouetteMaterial": "materials/shoes/Silhouette"},
  "normalLevelData": [
    {"id": "Shoe_Ten", "name": "Ten", "sellFrequency": 60, "shopPrefab": "test/StoreShoe",
     "designs": [{"id": "T1", "designType": "Guided"}, {"id": "T2", "designType": "FreeStyle"}]},
    {"id": "Shoe_Special", "name": "Special One", "sellFrequency": 60, "displayType": "Special",
     "specialShelfLevel": true, "designsToUnlock": 50, "shopPrefab": "test/StoreShoe", "designs": [{"id": "S1"}]},
    {"id": "Shoe_Penny", "name": "Penny", "sellFrequency": 200, "shopPrefab": "test/StoreShoe",
     "designs": [{"id": "P1", "designType": "FreeStyle"}]},
    {"id": "Shoe_Locked", "name": "Locked", "sellFrequency": 60, "designsToUnlock": 5, "shopPrefab": "test/StoreShoe",
     "designs": [{"id": "L1", "designType": "Guided"}]},
    {"id": "Shoe_Zero", "name": "Zero", "sellFrequency": 0, "shopPrefab": "test/StoreShoe", "designs": [{"id": "Z1"}]},
    {"id": "Shoe_Fake", "isFakeData": true}
  ],
  "vipLevelData": []
})";

inline const char* kStorePrefab = "test/StoreShoe";

class StoreFixture : public userdatatest::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        previousDataPath = engine::Application::persistentDataPath();
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("store-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        engine::Prefabs::Register(kStorePrefab,
                                  [](engine::Transform* parent) { return BuildStoreShoe(parent); });
    }
    void TearDown() override {
        UserDataFixture::TearDown();
        Vantorra::Game::SalesManager::OnSalesUpdated.Clear();
        engine::Prefabs::Unregister(kStorePrefab);
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dataDir);
    }

    /// A display shoe with one red body renderer and one lace renderer with its own animator.
    static engine::GameObject* BuildStoreShoe(engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("StoreShoe", parent);
        engine::GameObject* pivot = engine::GameObject::Create("Pivot", root->transform());
        engine::GameObject* body = engine::GameObject::Create("Body", pivot->transform());
        auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>();
        auto red = std::make_shared<engine::Material>("Standard");
        red->name = "Red";
        red->SetColor(engine::Color(1, 0, 0, 1));
        bodyRenderer->SetSharedMaterial(red);
        engine::GameObject* laces = engine::GameObject::Create("Laces", pivot->transform());
        auto* laceRenderer = laces->AddComponent<engine::MeshRenderer>();
        root->AddComponent<engine::Animator>()->SetController("DisplayShoe");
        auto* display = root->AddComponent<Vantorra::Game::DisplayShoe>();
        display->renderers = std::vector<engine::Ref<engine::Renderer>>{bodyRenderer};
        display->laceRenderers = {laceRenderer};
        auto* laceAnimator = laces->AddComponent<engine::Animator>();
        laceAnimator->SetController("Laces");
        display->laceAnimator = laceAnimator;
        return root;
    }

    Vantorra::Data::ContentManager* CreateStoreCatalogue() {
        using namespace Vantorra::Data;
        auto* content = CreateCatalogue();
        content->Assign(
            LevelLibrary::FromJson(nlohmann::ordered_json::parse(kStoreLevels), "LevelLibrary.json"));
        return content;
    }

    /// Save store, game manager, store catalogue, A/B values (with the given flags), the sales
    /// component and the player state, stepped until the player state is loaded.
    UserData* StartStore(bool subsRework = false, bool idleBonuses = false) {
        CreateStore();
        game = CreateGameManager();
        CreateStoreCatalogue();
        ab = CreateAB(true);
        ab->SetSubsRework(subsRework);
        ab->SetIdleBonuses(idleBonuses);
        sales = engine::GameObject::Create("SalesManager")->AddComponent<Vantorra::Game::SalesManager>();
        game->salesManager = sales;
        user = CreateUserData();
        game->userData = user;
        // Long enough for the game manager's start-up too, so it is over before a test's store exists.
        Step(6);
        return user;
    }

    /// Records a completed design at `price`, with no design held at its previous price.
    void Complete(const std::string& levelId, const std::string& designId, float price,
                  const std::string& albedoFile = {}) {
        Vantorra::Game::LevelCompleteData data;
        data.LevelId = levelId;
        data.DesignId = designId;
        data.Rating = 3;
        data.TexturePaths.AlbedoFilePath = albedoFile;
        user->SetLevelCompleted(data);
        user->SetDesignPrice(levelId, designId, price);
        user->SetHoldSaleItem(std::nullopt);
    }

    /// Writes a `size` x `size` PNG named `fileName` into the persistent data folder.
    void WriteTexture(const std::string& fileName, int size) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(size * size),
                                            engine::Color32{10, 200, 30, 255});
        const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(size, size, pixels);
        std::ofstream(dataDir / fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    Vantorra::Game::GameManager* game = nullptr;
    Vantorra::Analytics::ABTestingManager* ab = nullptr;
    Vantorra::Game::SalesManager* sales = nullptr;
    UserData* user = nullptr;
    std::filesystem::path dataDir;

private:
    std::string previousDataPath;
};

} // namespace storetest
