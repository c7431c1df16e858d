#pragma once
// A sample of the tally effect: a button adds hearts that fly into the counter.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/Tally/TallyParticleHelper.h"

namespace Kestrion::UI {

class TallyExampleScript : public engine::Behaviour {
public:
    /// The helper the hearts fly through; not owned.
    engine::Ref<TallyParticleHelper> tallyParticleHelper;
    /// How many hearts one AddHearts emits.
    int heartAmount = 10;

    /// Emits heartAmount hearts and lets each arrival add one to the counter.
    void AddHearts();
};

} // namespace Kestrion::UI
