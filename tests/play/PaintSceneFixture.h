#pragma once
// A painting scene for brush and selection tests: an orthographic camera looking along +z (one world
// unit = 100 pixels on a 1000 x 1000 screen, world origin at the screen centre), touch input driven
// frame by frame, and box "shoe" sections to cast against.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/paint/Paintable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/play/ShoeSection.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace painttest {

class PaintSceneFixture : public testsupport::SceneFixture {
protected:
    static constexpr float FrameTime = 0.0625f; // exact in binary, so hold times add up exactly
    static constexpr int ScreenSize = 1000;

    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetResolution(ScreenSize, ScreenSize);
        input.SetScreenSize(ScreenSize, ScreenSize);
        input.MakeCurrent();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
    }

    /// Pixel of a world x or y on the test screen.
    static float Pixel(float world) { return static_cast<float>(ScreenSize) * 0.5f + world * 100.0f; }

    /// One frame; the pointer events are applied at its start.
    void Frame() {
        clock += FrameTime;
        input.BeginFrame(clock);
        if (pending == Pending::Down) input.InjectTouchDown(0, pointerX, pointerY);
        if (pending == Pending::Move) input.InjectTouchMove(0, pointerX, pointerY);
        if (pending == Pending::Up) input.InjectTouchUp(0, pointerX, pointerY);
        pending = Pending::None;
        Step(1, FrameTime);
    }
    void Down(float worldX, float worldY) { Queue(Pending::Down, worldX, worldY); }
    void MoveTo(float worldX, float worldY) { Queue(Pending::Move, worldX, worldY); }
    void Up() { pending = Pending::Up; }

    /// A section: a 2 x 2 x 2 box centred at (x, y, 2) with a paintable whose enabled flag shows
    /// whether the section takes paint.
    Vantorra::Game::ShoeSection* Section(const std::string& name, float x, float y = 0.0f) {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(engine::Vector3(x, y, 2.0f));
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2.0f, 2.0f, 2.0f));
        go->AddComponent<engine::Paintable>();
        return go->AddComponent<Vantorra::Game::ShoeSection>();
    }
    static bool TakesPaint(Vantorra::Game::ShoeSection* section) {
        return section->gameObject()->GetComponent<engine::Paintable>()->enabled();
    }

    engine::InputSystem input;
    engine::Camera* camera = nullptr;
    // Sections without paint channels log their absence; tests are not about that.
    engine::LogCapture quietLog;

private:
    enum class Pending { None, Down, Move, Up };
    void Queue(Pending kind, float worldX, float worldY) {
        pending = kind;
        pointerX = Pixel(worldX);
        pointerY = Pixel(worldY);
    }
    Pending pending = Pending::None;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    float clock = 0.0f;
};

} // namespace painttest
