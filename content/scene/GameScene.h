#pragma once
// The main scene of the game: the managers in the order start-up depends on (the logger, the save store,
// then the dispatcher, the catalogue, the A/B flags, the player state, the game manager, the screen
// registry and the camera rig), then the store's backdrop, then the level's part of the scene.
//
// Everything is created inside one build scope, so the references between managers are all set before
// the first of them wakes, and they wake in creation order.

#include <nlohmann/json.hpp>

namespace Vantorra::Content {

class GameScene {
public:
    /// Names of the scene's fixed objects (tests and tools look them up by name).
    static constexpr const char* LoggingManagerName = "LoggingManager";
    static constexpr const char* SaveManagerName = "SaveManager";
    static constexpr const char* DispatcherName = "MainThreadDispatcher";
    static constexpr const char* ContentManagerName = "ContentManager";
    static constexpr const char* ABTestingName = "ABTestingManager";
    static constexpr const char* UserDataName = "UserData";
    static constexpr const char* GameManagerName = "GameManager";
    static constexpr const char* GameFlowManagerName = "GameFlowManager";
    static constexpr const char* ChallengeManagerName = "ChallengeManager";
    static constexpr const char* UIManagerName = "UIManager";
    static constexpr const char* CameraManagerName = "CameraManager";
    static constexpr const char* StoreName = "Store";
    static constexpr const char* GameCameraName = "Game Camera";
    static constexpr const char* AdsManagerName = "AdsManager";
    /// The notification texts (CSV text asset).
    static constexpr const char* NotificationTextsPath = "Pellora/Notifications";

    /// Fills the current scene; called once per run by the run loop. A part of the backdrop that
    /// fails to build is logged and the rest is still built.
    static void Build();

    /// The player's balance for the run report; null while there is no player state.
    static nlohmann::ordered_json CurrencyReport();
    /// Every completed design, normal levels then VIP levels, each as {"levelId", "id", "rating",
    /// "price"}; null while there is no player state.
    static nlohmann::ordered_json CompletedDesignsReport();
};

} // namespace Vantorra::Content
