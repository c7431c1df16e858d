/*
 * Places the header for the screen's shape and shows or hides it through its canvas group. Awake
 * checks the two required references, then Start does the placement once, comparing the canvas
 * ratio with a limit taken from the game's constants.
 */
#include "ui/Header.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScreen.h"
#include "game/state/ContentManager.h"
#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

namespace {

float NormalAspectRatioMin() {
    // While the content manager or its library is absent, default-constructed constants supply the
    // limit.
    if (auto* content = Data::ContentManager::Instance())
        if (auto* library = content->GameLibrary()) return library->GetConstants().normalAspectRatioMin;
    return Data::GameConstants{}.normalAspectRatioMin;
}

} // namespace

void Header::Awake() {
    MissingReferenceError::Require(static_cast<bool>(rectTransform), "rectTransform", "Header");
    MissingReferenceError::Require(static_cast<bool>(canvasGroup), "canvasGroup", "Header");
}

void Header::Start() {
    SetOffSet();
}

bool Header::IsNarrowScreen() {
    const float aspect = static_cast<float>(engine::CanvasScreen::width()) /
                         static_cast<float>(engine::CanvasScreen::height());
    return aspect < NormalAspectRatioMin();
}

void Header::SetOffSet() {
    if (!IsNarrowScreen()) return;
    engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr) return;
    // Measured before the header moves, because afterwards it would be zero. With yOffset -120 and
    // the header at y -20, drop is -100, so a follower at y -300 goes to -400.
    const float drop = yOffset - rect->anchoredPosition().y;
    rect->SetAnchoredPosition({0.0f, yOffset});
    for (auto& follower : followers)
        if (engine::RectTransform* element = follower.Get())
            element->SetAnchoredPosition(element->anchoredPosition() + engine::Vector2(0.0f, drop));
}

void Header::ToggleHeader(bool isHidden) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    group->SetAlpha(isHidden ? 0.0f : 1.0f);
    group->SetInteractable(!isHidden);
}

void Header::HideLevelProgressBar() {
    if (engine::Behaviour* bar = levelProgressBar.Get()) bar->gameObject()->SetActive(false);
}

} // namespace Vantorra::UI
