/*
 * Spreads one tap over several frames: At or Button puts the finger down, and a later Busy or Lift
 * takes it up at the same point. Callers ask Busy first and act when it returns false, otherwise a
 * new press could overwrite a lift still owed.
 */
#include "app/AutoplayTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRaycaster.h"

#include <vector>

namespace app {

bool AutoplayTap::Lift(engine::InputSystem& input) {
    if (!liftAt) return false;
    input.InjectTouchUp(finger, liftAt->x, liftAt->y);
    liftAt.reset();
    return true;
}

// With a pause of 2, a tap in frame 10 is lifted in 11, frames 12 and 13 count down, and 14 is
// free.
bool AutoplayTap::Busy(engine::InputSystem& input) {
    if (Lift(input)) return true;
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

std::optional<engine::Vector2> AutoplayTap::Centre(const engine::Button& button) {
    auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return engine::RectTransformUtility::GetScreenRect(*rect, nullptr).center();
}

bool AutoplayTap::Pressable(const engine::Button* button) {
    // A scale below 0.99 means the button is still growing or shrinking.
    if (button == nullptr || !button->isActiveAndEnabled() || !button->IsInteractable() ||
        button->transform()->localScale().x < 0.99f)
        return false;
    const std::optional<engine::Vector2> centre = Centre(*button);
    if (!centre) return false;
    // The event system sends the press to what the front-most hit is part of: the button itself,
    // or a label or icon inside it.
    std::vector<engine::RaycastResult> hits;
    engine::UIRaycaster::RaycastAll(*centre, hits);
    const engine::GameObject* front = hits.empty() ? nullptr : hits.front().gameObject.Get();
    return front != nullptr && front->transform()->IsChildOf(button->transform());
}

bool AutoplayTap::Button(engine::InputSystem& input, engine::Button* button) {
    if (!Pressable(button)) return false;
    // Pressable has already found a centre, so the value can be taken without another test.
    At(input, *Centre(*button));
    return true;
}

engine::Button* AutoplayTap::Find(engine::Transform* root, const char* path) {
    // A null root or an unknown path gives null, which Pressable accepts as not pressable.
    engine::Transform* node = root != nullptr ? root->Find(path) : nullptr;
    return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
}

} // namespace app
