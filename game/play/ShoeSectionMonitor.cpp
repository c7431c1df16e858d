/*
 * Turns each completed read-back into one call of the hooked callback; the check is needed because
 * calling an empty std::function throws.
 */
#include "game/play/ShoeSectionMonitor.h"

namespace Vantorra::Game {

void ShoeSectionMonitor::HandleComplete(int boost) {
    (void)boost;
    if (OnSectionUpdated) OnSectionUpdated();
}

} // namespace Vantorra::Game
