#pragma once
// A laced test shoe in front of a camera: two rows of four eyelets ("Eyelet_L0".., "Eyelet_R0"..) far
// enough apart on screen that their markers never overlap, a laces animator with the shipped laces
// controller, a burst component on every eyelet, and the LacesController wired to them. The lacing
// screen fixture adds the UI hub, a screen stack with a HUD below, the lacing screen from its layout,
// an event system, an input system and the level manager, and drives one finger through both.

#include "content/scene/LevelSceneBuilder.h"
#include "content/ui/LaceUpScreenLayout.h"
#include "framework/UI/ScreenManager.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "game/play/EyeletIndicator.h"
#include "game/play/LaceUpParticleHelper.h"
#include "game/play/LacesController.h"
#include "game/play/LevelManager.h"
#include "game/state/ContentManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/GameAssets.h"
#include "ui/LaceUpScreen.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace lacingtest {

using Vantorra::EyeletIndicator;
using Vantorra::LacesController;
using Vantorra::LaceUpScreen;

constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 1920;
constexpr float ShoeDepth = 0.95f;
constexpr float Frame = 1.0f / 60.0f;

/// What a test shoe is made of; a test may break any part before the controller wakes.
struct ShoeParts {
    bool withAnimator = true;
    bool withStyle = true;
    int leftCount = 4;
    int rightCount = 4;
    std::vector<int> order{4, 1, 6, 3, 7, 2, 5, 0};
};

class LacesFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetResolution(ScreenWidth, ScreenHeight);
        engine::CanvasScreen::SetSize(ScreenWidth, ScreenHeight);
        Vantorra::Content::LaceUpScreenLayout::Register();
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
    }

    /// World position of eyelet `index` (left row on top, 4 cm apart across).
    static engine::Vector3 EyeletPosition(bool left, int index) {
        return engine::Vector3(-0.06f + 0.04f * static_cast<float>(index), left ? 0.03f : -0.03f, ShoeDepth);
    }

    /// Builds the shoe inside one build scope so the controller wakes with every reference set.
    LacesController* BuildShoe(const ShoeParts& parts = {}) {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        shoe = engine::GameObject::Create("TestShoe");
        engine::Transform* left = engine::GameObject::Create("Left", shoe->transform())->transform();
        engine::Transform* right = engine::GameObject::Create("Right", shoe->transform())->transform();
        auto* controller = shoe->AddComponent<LacesController>();
        for (int side = 0; side < 2; ++side) {
            const bool isLeft = side == 0;
            const int count = isLeft ? parts.leftCount : parts.rightCount;
            for (int i = 0; i < count; ++i) {
                engine::GameObject* eyelet = engine::GameObject::Create(
                    std::string("Eyelet_") + (isLeft ? "L" : "R") + std::to_string(i), isLeft ? left : right);
                eyelet->transform()->SetPosition(EyeletPosition(isLeft, i));
                eyelet->AddComponent<Vantorra::LaceUpParticleHelper>();
                (isLeft ? controller->leftEyelets : controller->rightEyelets)
                    .emplace_back(eyelet->transform());
            }
        }
        if (parts.withAnimator) {
            engine::GameObject* laces = engine::GameObject::Create("Laces", shoe->transform());
            animator = laces->AddComponent<engine::Animator>();
            animator->SetController("Laces");
            controller->lacesAnimator = animator;
        }
        if (parts.withStyle) {
            auto style = std::make_shared<Vantorra::Game::LaceStyle>();
            style->eyeletOrder = parts.order;
            controller->style = style;
        }
        return controller;
    }

    float LaceParameter() const { return animator->GetFloat(LacesController::LaceProgressParam); }
    static std::string NameOf(const engine::Transform* eyelet) {
        return eyelet != nullptr ? eyelet->gameObject()->GetName() : std::string("<none>");
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* shoe = nullptr;
    engine::Animator* animator = nullptr;
};

class LaceUpScreenFixture : public LacesFixture {
protected:
    void SetUp() override {
        LacesFixture::SetUp();
        ASSERT_TRUE(testsupport::GameAssetsFound());
        input.SetScreenSize(ScreenWidth, ScreenHeight);
        input.MakeCurrent();
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            engine::GameObject::Create("MainThreadDispatcher")
                ->AddComponent<Kestrion::Utils::MainThreadDispatcher>();
            engine::GameObject::Create("ContentManager")->AddComponent<Vantorra::Data::ContentManager>();
            level = Vantorra::Content::LevelSceneBuilder::Build().levelManager;

            engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
            uiObject->AddComponent<engine::RectTransform>();
            canvas = uiObject->AddComponent<engine::Canvas>();
            ui = uiObject->AddComponent<Vantorra::UI::UIManager>();

            engine::GameObject* stackObject = engine::GameObject::Create("Screens", uiObject->transform());
            auto* stackRect = stackObject->AddComponent<engine::RectTransform>();
            stackRect->SetAnchorMin({0, 0});
            stackRect->SetAnchorMax({1, 1});
            stackRect->SetSizeDelta({0, 0});
            screens = stackObject->AddComponent<Kestrion::UI::ScreenManager>();
            ui->screenManager = screens;

            engine::GameObject* hudObject = engine::GameObject::Create("HUD", stackObject->transform());
            hudObject->AddComponent<engine::RectTransform>();
            hud = hudObject->AddComponent<Kestrion::UI::UIScreen<void>>();
            screens->openAtStart = hud;

            screen = Vantorra::Content::LaceUpScreenLayout::BuildInto(*ui, stackObject->transform());
            eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        }
        Step();
    }

    /// Opens the lacing screen for `controller` and waits until its markers have spawned.
    void OpenAndWaitForMarkers(LacesController* controller) {
        auto data = std::make_shared<Vantorra::LaceUpScreenData>();
        data->LacesController = controller;
        screen->Load(data, true);
        StepFrames(screen->openDelay + 0.4f);
    }

    /// Screen pixels of a marker's target.
    engine::Vector2 ScreenOf(const EyeletIndicator* marker) const {
        return screen->RectToScreen(marker->TargetPos);
    }

    void StepFrames(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            PointerFrame();
    }

    /// One frame with the finger where it is (or away).
    void PointerFrame() {
        input.BeginFrame(clock += Frame);
        if (fingerDown) eventSystem->ProcessPointer(0, finger, true);
        Step(1, Frame);
    }
    void Press(engine::Vector2 at) {
        finger = at;
        input.BeginFrame(clock += Frame);
        input.InjectTouchDown(0, at.x, at.y);
        fingerDown = true;
        eventSystem->ProcessPointer(0, at, true);
        Step(1, Frame);
    }
    /// Moves the finger to `to` in `steps` frames, in a straight line.
    void MoveTo(engine::Vector2 to, int steps = 8) {
        const engine::Vector2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            input.BeginFrame(clock += Frame);
            input.InjectTouchMove(0, finger.x, finger.y);
            eventSystem->ProcessPointer(0, finger, true);
            Step(1, Frame);
        }
    }
    /// Lifts the finger; `tellEventSystem` false leaves the event system unaware (a lost release).
    void Lift(bool tellEventSystem = true) {
        input.BeginFrame(clock += Frame);
        input.InjectTouchUp(0, finger.x, finger.y);
        if (tellEventSystem) {
            eventSystem->ProcessPointer(0, finger, false);
            eventSystem->RemovePointer(0);
        }
        fingerDown = false;
        Step(1, Frame);
    }
    /// Drags from the current marker through every following one, without lifting.
    void LaceAll() {
        Press(ScreenOf(screen->CurrentIndicator()));
        for (int guard = 0; guard < 16 && !screen->IsCompleting() && screen->NextIndicator() != nullptr;
             ++guard)
            MoveTo(ScreenOf(screen->NextIndicator()));
    }

    engine::InputSystem input;
    Vantorra::Game::LevelManager* level = nullptr;
    Vantorra::UI::UIManager* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    Kestrion::UI::ScreenManager* screens = nullptr;
    Kestrion::UI::UIScreen<void>* hud = nullptr;
    LaceUpScreen* screen = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    engine::Vector2 finger;
    bool fingerDown = false;
    float clock = 0.0f;
};

} // namespace lacingtest
