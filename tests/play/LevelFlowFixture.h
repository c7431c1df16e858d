#pragma once
// The level's part of the game scene as the game builds it (real shoe templates, the shipped
// catalogue, a camera at the origin looking down +z), a dispatcher, and a private data folder for the
// design textures. Records the order in which the level's stage events are raised.

#include "content/scene/LevelSceneBuilder.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/LevelManager.h"
#include "game/play/ShoeTextureManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/GameAssets.h"

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace leveltest {

using Vantorra::Game::LevelManager;
using GameState = Vantorra::Game::LevelManager::GameState;

class LevelFlowFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(testsupport::GameAssetsFound());
        previousDataPath = engine::Application::persistentDataPath();
        static int counter = 0;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("level-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::Screen::SetResolution(540, 960);

        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
        dispatcher = engine::GameObject::Create("MainThreadDispatcher")
                         ->AddComponent<Kestrion::Utils::MainThreadDispatcher>();
        content = engine::GameObject::Create("ContentManager")->AddComponent<Vantorra::Data::ContentManager>();
        rig = Vantorra::Content::LevelSceneBuilder::Build();
        level = rig.levelManager;
        RecordEvents();
    }

    void TearDown() override {
        subscriptions.clear();
        SceneFixture::TearDown();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    Vantorra::Data::LevelData* Level(const std::string& id) const {
        return content->LevelLibrary()->GetLevelFromId(id);
    }
    Vantorra::Data::DesignData* Design(const std::string& levelId, std::size_t index) const {
        Vantorra::Data::LevelData* record = Level(levelId);
        return record != nullptr && index < record->designs.size() ? record->designs[index].get() : nullptr;
    }
    /// Loads the level and design as the game manager does, then lets the new objects start.
    void Load(const std::string& levelId, std::size_t designIndex = 0) {
        level->LoadLevel(Level(levelId), Design(levelId, designIndex));
        Step();
    }
    /// Submission as the in-game screen does it, with the post-level ad step's continuation run at
    /// once; then the frames the capture needs.
    void Submit() {
        level->PreFinishPainting();
        level->FinishPainting();
        Step(5);
    }

    /// The one stage whose controller object is active, or nothing; fails the test when several are.
    std::optional<GameState> ActiveStage() const {
        std::optional<GameState> active;
        for (GameState state : {GameState::Painting, GameState::Lacing, GameState::Boxing}) {
            if (!level->IsActiveState(state)) continue;
            EXPECT_FALSE(active.has_value()) << "more than one stage controller is active";
            active = state;
        }
        return active;
    }

    bool DataFileExists(const std::string& name) const { return std::filesystem::exists(dataFolder / name); }

    std::filesystem::path dataFolder;
    Kestrion::Utils::MainThreadDispatcher* dispatcher = nullptr;
    Vantorra::Data::ContentManager* content = nullptr;
    Vantorra::Content::LevelSceneBuilder::Rig rig;
    LevelManager* level = nullptr;
    std::vector<std::string> events;

private:
    void RecordEvents() {
        auto note = [this](const char* name) { return [this, name](auto&&...) { events.emplace_back(name); }; };
        subscriptions.emplace_back(LevelManager::OnStartPainting, note("StartPainting"));
        subscriptions.emplace_back(LevelManager::OnPaintUpdated, note("PaintUpdated"));
        subscriptions.emplace_back(LevelManager::OnFinishPainting, note("FinishPainting"));
        subscriptions.emplace_back(LevelManager::OnStartLacing, note("StartLacing"));
        subscriptions.emplace_back(LevelManager::OnFinishLacing, note("FinishLacing"));
        subscriptions.emplace_back(LevelManager::OnStartBoxing, note("StartBoxing"));
        subscriptions.emplace_back(LevelManager::OnFinishBoxing, note("FinishBoxing"));
        subscriptions.emplace_back(LevelManager::OnBoxComplete, note("BoxComplete"));
    }

    std::string previousDataPath;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace leveltest
