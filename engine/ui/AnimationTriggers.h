#pragma once
// Trigger names a Selectable with the Animation transition fires per state.

#include <string>

namespace engine {

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

} // namespace engine
