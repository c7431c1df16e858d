#include "content/scene/GameScene.h"

#include "content/scene/EnvironmentDecorations.h"
#include "content/scene/LevelSceneBuilder.h"
#include "content/scene/StartupScene.h"
#include "content/scene/StoreSceneBuilder.h"
#include "content/boxes/ShoeBoxPrefab.h"
#include "content/brushes/BrushPrefabs.h"
#include "content/shoes/DesignReferenceSprites.h"
#include "content/shoes/ShoePrefabs.h"
#include "content/ui/AccessoriesScreensLayout.h"
#include "content/ui/ChallengeScreensLayout.h"
#include "content/ui/DetailsScreensLayout.h"
#include "content/ui/HudPrefabs.h"
#include "content/ui/InGameScreenLayout.h"
#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "content/ui/LaceUpScreenLayout.h"
#include "content/ui/MainMenuLayout.h"
#include "content/ui/ResultScreensLayout.h"
#include "content/ui/ShoeProgressLayout.h"
#include "content/ui/SystemScreensLayout.h"
#include "ui/DebugMenuScreen.h"
#include "game/state/CatalogueHooks.h"
#include "content/ui/ShareCardLayout.h"
#include "engine/core/Application.h"
#include "content/ui/UnlockFlowPopupsLayout.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "framework/Logging/LoggingManager.h"
#include "framework/Save/SaveManager.h"
#include "framework/UI/Layout/UIWorldSpaceAnchor.h"
#include "framework/Save/SaveMetaData.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/CameraManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/AnalyticsManager.h"
#include "game/state/ChallengeManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameFlowManager.h"
#include "game/state/GameManager.h"
#include "game/state/SalesManager.h"
#include "game/state/UserData.h"
#include "ui/NoticeBanner.h"
#include "ui/RewardedAdAvailability.h"
#include "ui/MainMenuScreen.h"
#include "ui/UIManager.h"
#include "content/ui/MediationDebuggerLayout.h"
#include "content/ui/RewardedAdViewLayout.h"
#include "engine/assets/Resources.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PelloraAdMediator.h"
#include "services/publisher/PLAPIManager.h"
#include "services/publisher/PLAnalyticsManager.h"
#include "services/publisher/PLAttributionProvider.h"
#include "services/publisher/PLLocalAnalyticsProvider.h"
#include "services/publisher/PLAudioAdsManager.h"
#include "services/publisher/PLAudioAdProvider.h"
#include "content/ui/AudioAdViewLayout.h"
#include "services/publisher/PLBiddingProvider.h"
#include "services/publisher/PLCorvaneRC.h"
#include "services/publisher/CrosspromoLocalController.h"
#include "services/publisher/LocalisationUtils.h"
#include "services/publisher/PLCVCrosspromoManager.h"
#include "services/publisher/PLCrosspromoManager.h"
#include "services/publisher/PLDebugMediationExample.h"
#include "services/publisher/PLDesktopNotifications.h"
#include "services/publisher/PLMMPManager.h"
#include "services/publisher/PLMediationManager.h"
#include "services/publisher/PLMediationProvider.h"
#include "services/publisher/PLNotificationCSV.h"
#include "services/publisher/PLNotificationManager.h"
#include "services/publisher/PLRemoteConfigManager.h"
#include "services/publisher/PLGDPR.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "services/publisher/PLTrackingAutorizationManager.h"
#include "services/publisher/PLTrackingPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace Vantorra::Content {

using namespace engine;

namespace {

template <typename T> T* CreateManager(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// The backdrop's camera serves the store; the level gets a twin at the same pose that the camera rig
// switches to, so a level never renders without a camera. The twin hangs from a rig at that pose whose
// "Pivot" the game camera animator moves between the painting pose and the boxing pose, which looks
// down into the box from above its front.
Camera* BuildGameCamera(Camera* storeCamera, Animator*& rigAnimator) {
    GameObject* rig = GameObject::Create(std::string(GameScene::GameCameraName) + "Rig");
    GameObject* pivot = GameObject::Create("Pivot", rig->transform());
    GameObject* object = GameObject::Create(GameScene::GameCameraName, pivot->transform());
    auto* camera = object->AddComponent<Camera>();
    if (storeCamera != nullptr) {
        camera->fieldOfView = storeCamera->fieldOfView;
        camera->nearClipPlane = storeCamera->nearClipPlane;
        camera->farClipPlane = storeCamera->farClipPlane;
        camera->clearFlags = storeCamera->clearFlags;
        rig->transform()->SetPosition(storeCamera->transform()->position());
        rig->transform()->SetRotation(storeCamera->transform()->rotation());
    }
    rigAnimator = rig->AddComponent<Animator>();
    rigAnimator->SetController("GameCamera");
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

// The publisher's modules, each on its own kept object as a lazily made one would be. They wake
// before the game's managers, so the hubs have their handlers when the A/B flags ask for values.
void BuildPublisherModules() {
    CreateManager<Pellora::PLNotificationManager>("~Pellora.PLNotificationManager");
    CreateManager<Pellora::PLDesktopNotifications>("~Pellora.PLDesktopNotifications");
    auto* texts = CreateManager<Pellora::PLNotificationCSV>("~Pellora.PLNotificationCSV");
    if (auto csv = engine::Resources::LoadText(GameScene::NotificationTextsPath)) texts->notifsCsvFile = *csv;
    else Log::Warning(std::string("GameScene :: no notification texts at ") + GameScene::NotificationTextsPath);
    CreateManager<Pellora::PLAnalyticsManager>("~Pellora.PLAnalyticsManager");
    CreateManager<Pellora::PLLocalAnalyticsProvider>("~Pellora.PLLocalAnalyticsProvider");
    CreateManager<Pellora::PLAPIManager>("~Pellora.PLAPIManager");
    CreateManager<Pellora::PLRemoteConfigManager>("~Pellora.PLRemoteConfigManager");
    CreateManager<Pellora::PLCorvaneRC>("~Pellora.PLCorvaneRC");
    CreateManager<Pellora::PLMMPManager>("~Pellora.PLMMPManager");
    CreateManager<Pellora::PLAttributionProvider>("~Pellora.PLAttributionProvider");
    // Consent: the sequence's main module, the tracking prompt and the privacy panel. The services
    // below start when it ends.
    CreateManager<Pellora::PLTrackingAutorizationManager>("~Pellora.PLTrackingAutorizationManager");
    CreateManager<Pellora::PLTrackingPrompt>("~Pellora.PLTrackingPrompt");
    SystemScreensLayout::BuildConsentPrompts();
    Pellora::PLGDPR::UpdatedGDPRFlag = []() -> std::optional<bool> {
        const Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
        if (ab == nullptr || !ab->Initialized()) return std::nullopt;
        return ab->UpdatedGDPR();
    };
    CreateManager<Pellora::PLMediationManager>("~Pellora.PLMediationManager");
    CreateManager<Pellora::PLMediationProvider>("~Pellora.PLMediationProvider");
    CreateManager<Pellora::PLBiddingProvider>("~Pellora.PLBiddingProvider");
    CreateManager<Pellora::PLCrosspromoManager>("~Pellora.PLCrosspromoManager");
    CreateManager<Pellora::PLCVCrosspromoManager>("~Pellora.PLCVCrosspromoManager");
    CreateManager<Pellora::PLAudioAdsManager>("~Pellora.PLAudioAdsManager");
    CreateManager<Pellora::PLAudioAdProvider>("~Pellora.PLAudioAdProvider");
    CreateManager<Pellora::PLAudioMixerHandler>("PLAudioMixerHandler");
    AudioAdViewLayout::Install();
#ifndef NDEBUG
    // The developer's ad panel exists in debug builds only.
    CreateManager<Pellora::PLDebugMediationExample>("PLDebugMediationExample");
#endif
}

// The cross-promotion provider shows the main menu's thumbnail; its clips choose by the player's
// country and the partner flag.
void WireCrossPromotion(UI::UIManager& registry) {
    UI::MainMenuScreen* menu = registry.MainMenuScreen();
    GameObject* thumbnail = menu ? menu->crossPromoThumbnail.Get() : nullptr;
    if (auto* provider = Pellora::PLCVCrosspromoManager::Current()) provider->CrossPromoThumbnail = thumbnail;
    auto* controller = thumbnail ? thumbnail->GetComponent<Pellora::CrosspromoLocalController>() : nullptr;
    if (controller == nullptr) {
        Log::Warning("GameScene :: the main menu has no cross-promotion thumbnail");
        return;
    }
    // The country the consent sequence looked up (it settles before cross-promotion starts), asked
    // again only when that look-up gave none; without a country, regular clips play.
    controller->countryLookup = [](std::function<void(std::optional<std::string>)> answer) {
        const Pellora::Location& known = Pellora::PLTrackingAutorization::location;
        if (!known.IsUnknown()) {
            answer(known.countryCode);
            return;
        }
        Pellora::LocalisationUtils::GetLocalisationCode([answer = std::move(answer)](Pellora::Location location) {
            answer(location.IsUnknown() ? std::nullopt : std::optional<std::string>(location.countryCode));
        });
    };
    controller->partnerFlag = [] {
        Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
        return ab != nullptr && ab->BrisbelCrossPromo();
    };
}

// The game's analytics and the level numbers whose completion attribution hears of.
void BuildAnalytics() {
    CreateManager<Analytics::AnalyticsManager>("AnalyticsManager");
    auto* tracking = CreateManager<Analytics::AttributionLevelTracking>("AttributionLevelTracking");
    for (int level : {1, 3, 5, 10, 20, 30})
        tracking->levelTrackingData.push_back({level, "level_" + std::to_string(level) + "_completed"});
    CreateManager<Analytics::ProgressionAnalyticsBootstrap>("ProgressionAnalyticsBootstrap");
}

// The game's ad mediator, installed into the game manager's rewarded show and the rewarded buttons'
// availability.
void BuildAds(Game::GameManager& gameManager) {
    GameObject* object = GameObject::Create(GameScene::AdsManagerName);
    auto* mediator = object->AddComponent<Ads::PelloraAdMediator>();
    // Our ad network has a debugger panel of its own.
    mediator->doesSupportVisualDebugging = true;
    object->AddComponent<Ads::AdsManager>()->adMediator = mediator;
    RewardedAdViewLayout::Install();
    MediationDebuggerLayout::Install();
    gameManager.SetRewardedAdShow([](Game::GameManager::RewardedAdCloseCallback onClose,
                                     Game::GameManager::RewardClaimedCallback onReward) {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        Ads::AdMediator* active = ads ? ads->AdMediator() : nullptr;
        if (active == nullptr) {
            if (onClose) onClose(Ads::ShowResult::Failed);
            return;
        }
        active->ShowRewardedAd(std::move(onClose), std::move(onReward));
    });
    UI::RewardedAdAvailability::SetSource([] {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        Ads::AdMediator* active = ads ? ads->AdMediator() : nullptr;
        return active != nullptr && active->IsRewardedAdLoaded();
    });
    // A static event with a static forwarder: installed once per process.
    static const bool forwarded = [] {
        Ads::AdMediator::OnRewardedAdAvailabilityChanged.Add(
            [](bool available) { UI::RewardedAdAvailability::OnRewardedAdAvailabilityChanged.Raise(available); });
        return true;
    }();
    (void)forwarded;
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

    // The logger wakes first so the start-up of everything else lands in the run's log files.
    CreateManager<Kestrion::Logging::LoggingManager>(LoggingManagerName);

    // The save store must wake before every saveable so the player state is loaded the moment it
    // registers.
    GameObject* saveObject = GameObject::Create(SaveManagerName);
    saveObject->AddComponent<SaveManager>();
    saveObject->AddComponent<SaveMetaData>();

    CreateManager<Kestrion::Utils::MainThreadDispatcher>(DispatcherName);
    BuildPublisherModules();
    BuildAnalytics();
    CreateManager<Data::ContentManager>(ContentManagerName);
    auto* abTesting = CreateManager<Analytics::ABTestingManager>(ABTestingName);
    auto* userData = CreateManager<Game::UserData>(UserDataName);
    auto* gameManager = CreateManager<Game::GameManager>(GameManagerName);
    gameManager->abTestingManager = abTesting;
    gameManager->userData = userData;
    CreateManager<Game::GameFlowManager>(GameFlowManagerName);
    BuildAds(*gameManager);
    CreateManager<Game::ChallengeManager>(ChallengeManagerName);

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
        WireCrossPromotion(registry);
        UnlockFlowPopupsLayout::BuildInto(registry, screens);
        DetailsScreensLayout::BuildInto(registry, screens);
        ShoeProgressLayout::BuildInto(registry, screens);
        AccessoriesScreensLayout::BuildInto(registry, screens);
        ChallengeScreensLayout::BuildInto(registry, screens);
        SystemScreensLayout::BuildInto(registry, screens, engine::Application::isDebugBuild());
        // The catalogue reads the developer menu's shoe switch (always off in a release build).
        Data::CatalogueHooks::AreShoesIllegal = [] { return UI::DebugMenuScreen::AreShoesIllegal(); };
        ShareCardLayout::BuildInto(uiObject->transform(), *gameManager);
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
    Animator* gameCameraAnimator = nullptr;
    cameras->gameCamera = BuildGameCamera(storeCamera, gameCameraAnimator);
    cameras->gameCameraAnimator = gameCameraAnimator;
    cameras->leftBound = storeScene.leftBound;
    // Interface markers over 3D points follow the rig's camera in use.
    Kestrion::UI::Utils::UIWorldSpaceAnchor::CurrentMainCamera = [] {
        const Managers::CameraManager* rig = Managers::CameraManager::Instance();
        return rig ? rig->CurrentMainCamera() : Camera::main();
    };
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
    const LevelSceneBuilder::Rig rig = LevelSceneBuilder::Build();
    // The decorations stand around the level's shoe and go off with the level in the store.
    EnvironmentDecorations::Build(rig.level != nullptr ? rig.level->transform() : nullptr);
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
