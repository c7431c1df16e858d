#pragma once
// A fresh engine with a screen of known size, one overlay canvas and an event system, plus helpers to
// build rect elements and drive a pointer frame by frame.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IUICameraProjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace uitest {

using namespace engine;

/// Orthographic camera looking along +z from `position`; `halfHeight` world units fill half the screen.
class OrthoProjector : public IUICameraProjector {
public:
    OrthoProjector(Vector3 position, float halfHeight) : position(position), halfHeight(halfHeight) {}
    Vector3 WorldToScreenPoint(const Vector3& w) const override {
        const float sw = static_cast<float>(CanvasScreen::width()),
                    sh = static_cast<float>(CanvasScreen::height());
        const float halfWidth = halfHeight * sw / sh;
        return Vector3((w.x - position.x) / halfWidth * sw * 0.5f + sw * 0.5f,
                       (w.y - position.y) / halfHeight * sh * 0.5f + sh * 0.5f, w.z - position.z);
    }
    Vector3 ScreenToWorldPoint(const Vector3& s) const override {
        const float sw = static_cast<float>(CanvasScreen::width()),
                    sh = static_cast<float>(CanvasScreen::height());
        const float halfWidth = halfHeight * sw / sh;
        return Vector3(position.x + (s.x - sw * 0.5f) / (sw * 0.5f) * halfWidth,
                       position.y + (s.y - sh * 0.5f) / (sh * 0.5f) * halfHeight, position.z + s.z);
    }
    Ray ScreenPointToRay(const Vector2& s) const override {
        return Ray(ScreenToWorldPoint(Vector3(s.x, s.y, 0)), Vector3::forward());
    }
    Quaternion rotation() const override { return Quaternion::identity(); }

    Vector3 position;
    float halfHeight;
};

class UiFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CanvasScreen::SetSize(1000, 800);
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        CanvasScreen::SetSize(1080, 1920);
    }

    RectTransform* CanvasRect() const { return canvas->rectTransform(); }

    /// A rect under `parent` (the canvas when nullptr) with the given placement.
    RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                            Vector2 pivot = Vector2(0.5f, 0.5f)) {
        GameObject* go = GameObject::Create(name, parent ? parent : CanvasRect());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    /// A rect placed by its lower-left corner in canvas units, with an Image so raycasts hit it.
    RectTransform* MakeBox(const std::string& name, RectTransform* parent, float x, float y, float w,
                           float h) {
        RectTransform* rt =
            MakeRect(name, parent, Vector2(0, 0), Vector2(0, 0), Vector2(x, y), Vector2(w, h), Vector2(0, 0));
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }

    /// One frame: the pointer sample, then the engine frame.
    void PointerFrame(Vector2 position, bool down, int pointerId = 0) {
        eventSystem->ProcessPointer(pointerId, position, down);
        Step();
    }
    /// Press at `from`, move to `to` in `steps` frames, release there.
    void DragFrames(Vector2 from, Vector2 to, int steps) {
        PointerFrame(from, true);
        for (int i = 1; i <= steps; ++i)
            PointerFrame(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), true);
        PointerFrame(to, false);
    }

    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

} // namespace uitest
