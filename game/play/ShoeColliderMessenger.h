#pragma once
// Put on each boxing collider of a shoe so that whatever touches the collider can find the shoe.

#include "engine/core/Component.h"

namespace Vantorra::Game {

class Shoe;

class ShoeColliderMessenger : public engine::Behaviour {
public:
    ShoeColliderMessenger() = default;

    /// The owning shoe (null once it is destroyed).
    Game::Shoe* Shoe() const { return owner.Get(); }
    /// The owner may be picked up; false without an owner.
    bool CanControl() const;
    /// Sets the owner.
    void Load(Game::Shoe* shoe);

private:
    engine::Ref<Game::Shoe> owner;
};

} // namespace Vantorra::Game
