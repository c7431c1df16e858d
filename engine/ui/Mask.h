#pragma once
// Clips the children of its object to its rect (the renderer scissors them; raycasts outside the
// rect miss them). The object's own graphic is drawn only when showMaskGraphic is set.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return showGraphic; }
    void SetShowMaskGraphic(bool value) { showGraphic = value; }

private:
    bool showGraphic = true;
};

} // namespace engine
