/*
 * Emits before attracting, because an attraction that finds no live particle on its first pass
 * ends at once.
 */
#include "framework/Tally/TallyExampleScript.h"

#include "framework/Tally/TallyParticleHelper.h"

namespace Kestrion::UI {

void TallyExampleScript::AddHearts() {
    if (!tallyParticleHelper) return;
    tallyParticleHelper->EmitParticles(heartAmount);
    tallyParticleHelper->AttractParticles(nullptr, nullptr, true);
}

} // namespace Kestrion::UI
