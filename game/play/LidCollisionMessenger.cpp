#include "game/play/LidCollisionMessenger.h"

#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Vantorra::Game {

void LidCollisionMessenger::OnCollisionEnter(const engine::Collision& collision) {
    ShoeBox* box = shoeBox.Get();
    if (box == nullptr) return;
    // The shoe's colliders sit on children of its root, where the Shoe is; the collision names the
    // body's object when there is one, so both places are looked at.
    engine::GameObject* other = collision.gameObject;
    bool isShoe = other != nullptr && other->GetComponent<Shoe>() != nullptr;
    if (!isShoe && collision.collider != nullptr)
        isShoe = collision.collider->gameObject()->GetComponentInParent<Shoe>() != nullptr;
    if (isShoe) box->InterruptLidMovement();
}

} // namespace Vantorra::Game
