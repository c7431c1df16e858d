/*
 * Forwards an on/off request from the tester through the icon to an animator flag.
 */
#include "framework/UI/Widgets/LoadingIcon.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Kestrion::UI {

void LoadingIcon::SetActive(bool isActive) {
    // Found on first use and kept; while none is found, each call looks again.
    if (_animator == nullptr) _animator = gameObject()->GetComponent<engine::Animator>();
    if (_animator != nullptr) _animator->SetBool("Active", isActive);
}

} // namespace Kestrion::UI

void LoadingTester::StartLoad() {
    if (Kestrion::UI::LoadingIcon* icon = loadingIcon.Get()) icon->SetActive(true);
}

void LoadingTester::StopLoad() {
    if (Kestrion::UI::LoadingIcon* icon = loadingIcon.Get()) icon->SetActive(false);
}
