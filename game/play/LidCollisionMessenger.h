#pragma once
// Sits on the shoe box lid's collider and tells the box when a shoe runs into the lid, so a lid that
// is closing stops where it is instead of pushing through the shoe.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vantorra::Game {

class ShoeBox;

class LidCollisionMessenger : public engine::Behaviour {
public:
    /// The box the lid belongs to; ShoeBox::Load points it at itself.
    engine::Ref<ShoeBox> shoeBox;

    /// A collision that starts with an object carrying a Shoe interrupts the box's lid movement, once
    /// the box has been opened (before that the lid has no movement to stop).
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace Vantorra::Game
