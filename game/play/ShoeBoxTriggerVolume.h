#pragma once
// The inside of the shoe box. Its trigger collider sits on a child of the box, and trigger hooks only
// reach the collider's own object, so this relays what enters and leaves to the box.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vantorra::Game {

class ShoeBox;

class ShoeBoxTriggerVolume : public engine::Behaviour {
public:
    /// The box told about every collider that enters or leaves.
    engine::Ref<ShoeBox> shoeBox;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace Vantorra::Game
