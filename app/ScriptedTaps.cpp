/*
 * Plays the target list one entry at a time, keeping its place in next, settled and liftAt. A
 * frame does one thing: it lifts the finger put down before, hands an open entry to Opener, or
 * looks up the current target and counts how long it has been available. The lookup is repeated
 * each frame, so the press lands where the target is at that moment, not where it was first seen.
 */
#include "app/ScriptedTaps.h"

#include "app/AutoplayTap.h"

#include "game/play/CameraManager.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <utility>

namespace app {

namespace {

constexpr const char* ShelfPrefix = "shelf:";

std::optional<engine::Vector2> ShelfPoint(const std::string& levelId) {
    Vantorra::Game::StoreManager* store = Vantorra::Game::StoreManager::Instance();
    if (store == nullptr) return std::nullopt;
    auto* cameras = Vantorra::Managers::CameraManager::Instance();
    engine::Camera* camera = cameras != nullptr ? cameras->CurrentMainCamera() : engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    for (const auto& shelf : store->Shelves()) {
        // The first active shelf with this id decides the answer: if it has no collider or is not
        // in front of the camera, no later shelf is tried.
        if (!shelf || shelf->LevelId() != levelId || !shelf->gameObject()->activeInHierarchy()) continue;
        const engine::Collider* collider = shelf->tapCollider.Get();
        if (collider == nullptr) return std::nullopt;
        const engine::Vector3 screen = camera->WorldToScreenPoint(collider->bounds().center);
        if (screen.z <= 0.0f) return std::nullopt;
        return engine::Vector2(screen.x, screen.y);
    }
    return std::nullopt;
}

std::optional<engine::Vector2> ObjectPoint(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    if (auto* button = object->GetComponent<engine::Button>(); button != nullptr && !AutoplayTap::Pressable(button))
        return std::nullopt;
    return engine::RectTransformUtility::GetScreenRect(*rect, nullptr).center();
}

} // namespace

ScriptedTaps::ScriptedTaps(std::vector<std::string> list) : targets(std::move(list)) {}

std::optional<engine::Vector2> ScriptedTaps::PressPoint(const std::string& target) {
    // Searching back from position 0 can only match at the start, so this is a prefix test;
    // "shelf:abc" passes on "abc".
    if (target.rfind(ShelfPrefix, 0) == 0) return ShelfPoint(target.substr(std::char_traits<char>::length(ShelfPrefix)));
    return ObjectPoint(target);
}

void ScriptedTaps::RunFrame(engine::InputSystem& input) {
    // The lift takes a frame of its own and reuses the pressed point, because the press may have
    // moved or closed the target.
    if (liftAt) {
        input.InjectTouchUp(FingerId, liftAt->x, liftAt->y);
        liftAt.reset();
        return;
    }
    if (next >= targets.size()) return;
    if (targets[next].rfind(OpenPrefix, 0) == 0) {
        const std::string name = targets[next].substr(std::char_traits<char>::length(OpenPrefix));
        // The count is kept when Opener refuses, so from the 30th frame on it is asked again every
        // frame until it accepts.
        if (++settled < SettleFrames) return;
        if (Opener && Opener(name)) {
            engine::Log::Info("tap: opened '" + name + "'");
            settled = 0;
            ++next;
        }
        return;
    }
    const std::optional<engine::Vector2> point = PressPoint(targets[next]);
    // One frame without a point restarts the count, so the 30 frames must be consecutive.
    if (!point) {
        settled = 0;
        return;
    }
    if (++settled < SettleFrames) return;
    engine::Log::Info("tap: pressing '" + targets[next] + "'");
    input.InjectTouchDown(FingerId, point->x, point->y);
    liftAt = point;
    settled = 0;
    ++next;
}

} // namespace app
