/*
 * Scales each frame's turn by the frame time, so the frame rate does not change the speed.
 */
#include "game/play/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Vantorra::Game {

void Rotator::Update() {
    transform()->Rotate(rotateAxis * rotateSpeed * engine::Time::deltaTime(), true);
}

} // namespace Vantorra::Game
