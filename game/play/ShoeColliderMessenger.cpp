/*
 * Holds a reference to the owning shoe and asks it on each call whether it can be picked up, so no
 * answer is cached here.
 */
#include "game/play/ShoeColliderMessenger.h"

#include "game/play/Shoe.h"

namespace Vantorra::Game {

bool ShoeColliderMessenger::CanControl() const {
    const Game::Shoe* shoe = owner.Get();
    return shoe != nullptr && shoe->CanControl();
}

void ShoeColliderMessenger::Load(Game::Shoe* shoe) { owner = shoe; }

} // namespace Vantorra::Game
