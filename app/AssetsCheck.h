#pragma once
// The start-up check of the assets folder: the game refuses to run without its catalogue rather than
// open an empty store.

#include <optional>
#include <string>

namespace app {

/// Why the assets folder `root` cannot run the game (a missing folder, or the first missing
/// catalogue file or data folder), or none when it holds everything the game loads at start.
std::optional<std::string> AssetsProblem(const std::string& root);

/// The message printed when the start-up check fails: the problem, where the game looked and how to
/// point it at the assets.
std::string AssetsProblemMessage(const std::string& problem);

} // namespace app
