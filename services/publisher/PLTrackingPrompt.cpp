/*
 * Puts the tracking question to the player and passes the choice on. `showing` pairs each rise of
 * the shared prompt count with one fall, on the answer or on destruction.
 */
#include "services/publisher/PLTrackingPrompt.h"

#include "engine/core/GameObject.h"

namespace Pellora {

void PLTrackingPrompt::ShowPrompt() {
    if (!viewBuilder) {
        LogWarning("No tracking dialog to ask with - tracking is not allowed for this run");
        ATTAnswered(false);
        return;
    }
    Log("Asking the player");
    showing = true;
    ++PLTrackingAutorization::promptsWaitingForPlayer;
    ++PLTrackingAutorization::promptsShown;
    view = viewBuilder(*this);
}

void PLTrackingPrompt::Answer(bool allowed) {
    if (!showing) return;
    showing = false;
    --PLTrackingAutorization::promptsWaitingForPlayer;
    if (engine::GameObject* root = view.Get()) engine::Object::Destroy(root);
    view = nullptr;
    PlayerAnswered(allowed);
}

void PLTrackingPrompt::OnDestroy() {
    // Destroyed while still asking: without this the count would stay above zero and hold back the
    // consent timeout.
    if (showing) {
        showing = false;
        --PLTrackingAutorization::promptsWaitingForPlayer;
    }
    PLATTAbstract::OnDestroy();
}

} // namespace Pellora
