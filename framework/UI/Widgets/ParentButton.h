#pragma once
// A button that also tints its child graphics (images and plain labels under it) with its state
// colours, fading each to the new colour over the colour set's fade duration. The button's own
// graphics, images named "Highlight" and inactive graphics keep their colours. A fade of duration 0
// (or less) lands on the target colour at once.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <vector>

class ParentButton : public engine::Button {
public:
    void Update() override;

    /// The colour the children take for `state` (highlighted, pressed, disabled; normal otherwise).
    engine::Color ColorFor(SelectionState state) const;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    struct Fade {
        engine::Ref<engine::Graphic> graphic;
        engine::Color start;
        engine::Color target;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    void StepFades(float dt);
    std::vector<Fade> fades;
};
