#include "app/AutoplayTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace app {

bool AutoplayTap::Busy(engine::InputSystem& input) {
    if (liftAt) {
        input.InjectTouchUp(finger, liftAt->x, liftAt->y);
        liftAt.reset();
        return true;
    }
    if (cooldown > 0) {
        --cooldown;
        return true;
    }
    return false;
}

void AutoplayTap::At(engine::InputSystem& input, const engine::Vector2& point) {
    input.InjectTouchDown(finger, point.x, point.y);
    liftAt = point;
    cooldown = pause;
}

bool AutoplayTap::Button(engine::InputSystem& input, engine::Button* button) {
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable() ||
        button->transform()->localScale().x < 0.99f)
        return false;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    At(input, engine::RectTransformUtility::GetScreenRect(*rect, nullptr).center());
    return true;
}

engine::Button* AutoplayTap::Find(engine::Transform* root, const char* path) {
    engine::Transform* node = root != nullptr ? root->Find(path) : nullptr;
    return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
}

} // namespace app
