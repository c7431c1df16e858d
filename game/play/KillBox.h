#pragma once
// Marks a trigger volume below or around the play area: a boxing shoe that falls into one counts as
// boxed wherever it ended up (the shoe's own trigger hook does the counting).

#include "engine/core/Component.h"

namespace Vantorra::Game {

class KillBox : public engine::Behaviour {
public:
    KillBox() = default;
};

} // namespace Vantorra::Game
