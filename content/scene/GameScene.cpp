#include "content/scene/GameScene.h"

#include "content/scene/LevelSceneBuilder.h"
#include "content/scene/StartupScene.h"
#include "content/scene/StoreSceneBuilder.h"
#include "content/boxes/ShoeBoxPrefab.h"
#include "content/brushes/BrushPrefabs.h"
#include "content/shoes/DesignReferenceSprites.h"
#include "content/shoes/ShoePrefabs.h"
#include "content/ui/DetailsScreensLayout.h"
#include "content/ui/HudPrefabs.h"
#include "content/ui/InGameScreenLayout.h"
#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "content/ui/LaceUpScreenLayout.h"
#include "content/ui/MainMenuLayout.h"
#include "content/ui/ResultScreensLayout.h"
#include "content/ui/ShoeProgressLayout.h"
#include "content/ui/UnlockFlowPopupsLayout.h"
#include "engine/render/Camera.h"
#include "framework/Save/SaveManager.h"
#include "framework/Save/SaveMetaData.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/CameraManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameFlowManager.h"
#include "game/state/GameManager.h"
#include "game/state/SalesManager.h"
#include "game/state/UserData.h"
#include "ui/NoticeBanner.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::Content {

using namespace engine;

namespace {

template <typename T> T* CreateManager(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// The backdrop's camera serves the store; the level gets a twin at the same pose that the camera rig
// switches to, so a level never renders without a camera.
Camera* BuildGameCamera(Camera* storeCamera) {
    GameObject* object = GameObject::Create(GameScene::GameCameraName);
    auto* camera = object->AddComponent<Camera>();
    if (storeCamera != nullptr) {
        camera->fieldOfView = storeCamera->fieldOfView;
        camera->nearClipPlane = storeCamera->nearClipPlane;
        camera->farClipPlane = storeCamera->farClipPlane;
        camera->clearFlags = storeCamera->clearFlags;
        object->transform()->SetPosition(storeCamera->transform()->position());
        object->transform()->SetRotation(storeCamera->transform()->rotation());
    }
    object->SetActive(false);
    return camera;
}

// Templates and generated pictures are registered before anything is built from them.
void RegisterTemplates() {
    ShoePrefabs::RegisterAll();
    ShoeBoxPrefab::Register();
    BrushPrefabs::Register();
    HudPrefabs::Register();
    DesignReferenceSprites::Register([](const std::string& colourId) {
        Data::ContentManager* content = Data::ContentManager::Instance();
        Data::ColorLibrary* colours = content ? content->ColorLibrary() : nullptr;
        const Data::ColorSetup* setup = colours ? colours->FindItemById(colourId) : nullptr;
        return setup ? setup->Color() : Color::grey();
    });
}

} // namespace

void GameScene::Build() {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("GameScene :: no current scene to build into");
        return;
    }
    RegisterTemplates();
    Scene::BuildScope scope(*scene);

    // The save store must wake before every saveable so the player state is loaded the moment it
    // registers.
    GameObject* saveObject = GameObject::Create(SaveManagerName);
    saveObject->AddComponent<SaveManager>();
    saveObject->AddComponent<SaveMetaData>();

    CreateManager<Kestrion::Utils::MainThreadDispatcher>(DispatcherName);
    CreateManager<Data::ContentManager>(ContentManagerName);
    auto* abTesting = CreateManager<Analytics::ABTestingManager>(ABTestingName);
    auto* userData = CreateManager<Game::UserData>(UserDataName);
    auto* gameManager = CreateManager<Game::GameManager>(GameManagerName);
    gameManager->abTestingManager = abTesting;
    gameManager->userData = userData;
    CreateManager<Game::GameFlowManager>(GameFlowManagerName);

    GameObject* uiObject = GameObject::Create(UIManagerName);
    uiObject->AddComponent<RectTransform>();
    uiObject->AddComponent<Canvas>();
    uiObject->AddComponent<UI::UIManager>();
    // The level HUD (and, when nothing made one yet, the screen stack it lives on).
    InGameScreenLayout::BuildInto(*uiObject->GetComponent<UI::UIManager>());
    LaceUpScreenLayout::BuildInto(*uiObject->GetComponent<UI::UIManager>());
    ResultScreensLayout::BuildInto(*uiObject->GetComponent<UI::UIManager>());
    {
        UI::UIManager& registry = *uiObject->GetComponent<UI::UIManager>();
        Transform* screens = registry.ScreenManager() ? registry.ScreenManager()->transform() : nullptr;
        MainMenuLayout::BuildInto(registry, screens);
        UnlockFlowPopupsLayout::BuildInto(registry, screens);
        DetailsScreensLayout::BuildInto(registry, screens);
        ShoeProgressLayout::BuildInto(registry, screens);
    }

    // The store: the start-up stage gives the camera, lights and sky; the shelves take the place of
    // its turning shoe.
    StartupScene::Build();
    GameObject* store = GameObject::Create(StoreName);
    if (GameObject* stage = scene->FindByName("Display Stage")) Object::DestroyImmediate(stage);
    // The menus carry their own titles; the start-up overlay would sit over the level's HUD.
    if (GameObject* overlay = scene->FindByName("Overlay Canvas")) Object::DestroyImmediate(overlay);
    const StoreScene storeScene = StoreSceneBuilder::Build(store);
    gameManager->storeObject = store;
    gameManager->salesManager = storeScene.salesManager;

    GameObject* mainCamera = scene->FindByName("Main Camera");
    Camera* storeCamera = mainCamera ? mainCamera->GetComponent<Camera>() : nullptr;
    auto* cameras = CreateManager<Managers::CameraManager>(CameraManagerName);
    cameras->storeCamera = storeCamera;
    cameras->gameCamera = BuildGameCamera(storeCamera);
    cameras->leftBound = storeScene.leftBound;
    cameras->rightBound = storeScene.rightBound;

    // Problems the player must hear about show in a strip over every screen.
    {
        RectTransform* bannerRect = StoreLayoutKit::Stretch("Notice Banner", uiObject->transform());
        auto* banner = bannerRect->gameObject()->AddComponent<UI::NoticeBanner>();
        Image* strip = StoreLayoutKit::Panel("Panel", bannerRect, {0.5f, 1.0f},
                                             {0.0f, -(LayoutBlocks::HeaderHeight + 110.0f)}, {1020.0f, 200.0f},
                                             Color(0.62f, 0.12f, 0.12f, 0.96f));
        Text* label = StoreLayoutKit::Label("Text", strip->transform(), {0.0f, 0.0f}, {960.0f, 180.0f}, 40, "");
        label->SetColor(Color::white());
        label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        strip->gameObject()->SetActive(false);
        banner->panel = strip->gameObject();
        banner->label = label;
    }

    // level rig
    LevelSceneBuilder::Build();
    // The level's part of the scene (level manager, stage controllers, paintable shoe container) is
    // built here, after the store, with one call.
}

nlohmann::ordered_json GameScene::CurrencyReport() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    if (user == nullptr) return nullptr;
    return user->CurrentCurrency();
}

nlohmann::ordered_json GameScene::CompletedDesignsReport() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = game ? game->UserData() : nullptr;
    if (user == nullptr) return nullptr;
    nlohmann::ordered_json designs = nlohmann::ordered_json::array();
    for (const auto* levels : {&user->GetCompletedLevels(), &user->GetCompletedVIPLevels()}) {
        for (const Game::UserLevelSaveData& level : *levels) {
            for (const Game::UserLevelDesignData& design : level.Designs) {
                designs.push_back({{"levelId", level.LevelID},
                                   {"id", design.DesignID},
                                   {"rating", design.Rating},
                                   {"price", design.Price}});
            }
        }
    }
    return designs;
}

} // namespace Vantorra::Content
