#pragma once
// Shared bits of the rig and feedback tests: animator controllers that only carry parameters (the
// rigs' poses are assets; the tests look at the parameters the rigs set), and a scene with the
// player state the haptics and sound settings are read from.

#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace rigtest {

/// A controller with one idle state and the given parameters ("bool", "trigger" or "float").
inline std::shared_ptr<const engine::AnimatorController>
ParameterController(const std::vector<std::pair<std::string, std::string>>& parameters) {
    nlohmann::ordered_json json;
    json["name"] = "RigTest";
    json["parameters"] = nlohmann::ordered_json::array();
    for (const auto& [name, type] : parameters)
        json["parameters"].push_back({{"name", name}, {"type", type}});
    json["layers"] = nlohmann::ordered_json::array(
        {{{"name", "Base Layer"}, {"states", nlohmann::ordered_json::array({{{"name", "Idle"}}})}}});
    return engine::AnimatorController::FromJson(json, "RigTest.json");
}

/// An animator on its own object, with the parameters given.
inline engine::Animator* MakeAnimator(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& parameters,
                                      engine::Transform* parent = nullptr) {
    engine::Animator* animator = engine::GameObject::Create(name, parent)->AddComponent<engine::Animator>();
    animator->SetController(ParameterController(parameters));
    return animator;
}

/// A scene holding a game manager with a player state, as the haptics and sound settings need.
class PlayerStateFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Game");
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            userData = root->AddComponent<Vantorra::Game::UserData>();
            gameManager = root->AddComponent<Vantorra::Game::GameManager>();
            gameManager->userData = userData;
        }
    }

    Vantorra::Game::UserData* userData = nullptr;
    Vantorra::Game::GameManager* gameManager = nullptr;
};

} // namespace rigtest
