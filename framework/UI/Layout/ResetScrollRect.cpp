/*
 * Finds the scroll view on first use and keeps it for later resets; with none on the object,
 * nothing is scrolled.
 */
#include "framework/UI/Layout/ResetScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

void ResetScrollRect::ResetScroll() {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (scroll == nullptr) return;
    scroll->SetVerticalNormalizedPosition(resetToTop ? 1.0f : 0.0f);
    scroll->SetHorizontalNormalizedPosition(0.0f);
}
