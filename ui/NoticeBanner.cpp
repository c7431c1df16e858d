/*
 * Shows notice texts in a strip and hides it after a countdown: the subscription made in Awake
 * feeds Show, which fills the label and resets the time that Update counts down. The stored text
 * doubles as the state, with empty meaning idle.
 */
#include "ui/NoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/Utils/PlayerNotice.h"

namespace Vantorra::UI {

void NoticeBanner::Awake() {
    // The handler captures this, so OnDestroy has to end the subscription.
    subscription = engine::Subscription(Kestrion::Utils::PlayerNotice::OnNotice,
                                        [this](const std::string& text) { Show(text); });
    if (engine::GameObject* strip = panel.Get()) strip->SetActive(false);
}

void NoticeBanner::OnDestroy() {
    subscription.Reset();
}

void NoticeBanner::Show(const std::string& text) {
    shown = text;
    remaining = ShowSeconds;
    if (engine::Text* target = label.Get()) target->SetText(text);
    if (engine::GameObject* strip = panel.Get()) strip->SetActive(true);
    // Drawn over every screen, also those opened after it was built: the last child of its canvas.
    transform()->SetAsLastSibling();
}

void NoticeBanner::Update() {
    if (shown.empty()) return;
    // Unscaled time lets the notice expire even while game time is paused.
    remaining -= engine::Time::unscaledDeltaTime();
    if (remaining > 0.0f) return;
    shown.clear();
    if (engine::GameObject* strip = panel.Get()) strip->SetActive(false);
}

} // namespace Vantorra::UI
