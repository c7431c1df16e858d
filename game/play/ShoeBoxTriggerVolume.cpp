/*
 * Both hooks look the box up afresh on each call and pass the collider on unchanged; once the box
 * is gone they do nothing.
 */
#include "game/play/ShoeBoxTriggerVolume.h"

#include "game/play/ShoeBox.h"

namespace Vantorra::Game {

void ShoeBoxTriggerVolume::OnTriggerEnter(engine::Collider* other) {
    if (ShoeBox* box = shoeBox.Get()) box->OnShoeColliderEntered(other);
}

void ShoeBoxTriggerVolume::OnTriggerExit(engine::Collider* other) {
    if (ShoeBox* box = shoeBox.Get()) box->OnShoeColliderExited(other);
}

} // namespace Vantorra::Game
