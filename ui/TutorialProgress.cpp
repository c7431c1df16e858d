/*
 * Decides whether a one-time hint may show and records it as seen, fetching the player state
 * afresh on each call.
 */
#include "ui/TutorialProgress.h"

#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include <algorithm>

namespace Vantorra::UI::TutorialProgress {

Game::UserData* PlayerState() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game != nullptr ? game->UserData() : nullptr;
}

bool HasSeen(const std::string& tutorialId) {
    const Game::UserData* user = PlayerState();
    if (user == nullptr) return false;
    const auto& seen = user->CompletedTutorials();
    return std::find(seen.begin(), seen.end(), tutorialId) != seen.end();
}

// HasSeen also answers false without a player state, so that case is ruled out separately;
// otherwise the hint would show there.
bool MayShow(const std::string& tutorialId) { return PlayerState() != nullptr && !HasSeen(tutorialId); }

void MarkSeen(const std::string& tutorialId) {
    if (Game::UserData* user = PlayerState()) user->SetTutorialCompleted(tutorialId);
}

} // namespace Vantorra::UI::TutorialProgress
