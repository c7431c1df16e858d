#pragma once
// Which one-time hints the player has seen, as the player state records them (a list of tutorial
// ids). A scene without a player state (tools, bare test scenes) has nothing that could remember a
// hint, so it shows none: a hint would otherwise come back on every level.

#include <string>

namespace Vantorra::Game {
class UserData;
}

namespace Vantorra::UI::TutorialProgress {

/// The game manager's player state, or null.
Game::UserData* PlayerState();
/// True when the player state lists `tutorialId`.
bool HasSeen(const std::string& tutorialId);
/// True when a hint may show: there is a player state and it does not list `tutorialId`.
bool MayShow(const std::string& tutorialId);
/// Records `tutorialId` in the player state (saved at once); nothing without one.
void MarkSeen(const std::string& tutorialId);

} // namespace Vantorra::UI::TutorialProgress
