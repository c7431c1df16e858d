#pragma once
// Puts a scroll view back to its start whenever it is shown: the top (or bottom) and the left edge.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ResetScrollRect : public engine::Behaviour {
public:
    bool resetToTop = true;
    /// The scroll view; taken from this object when not set.
    engine::Ref<engine::ScrollRect> m_ScrollRect;

    void OnEnable() override { ResetScroll(); }
    /// Vertical position 1 (top) or 0 (bottom), horizontal position 0 (left).
    void ResetScroll();
};
