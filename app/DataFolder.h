#pragma once
// The data folder must be able to hold a save before a session starts: a session played into a
// folder that cannot keep it would be lost at exit without a word.

#include <string>

namespace app {

/// Creates `folder` when missing and proves it can be written (a probe file is created, synced and
/// removed). False with `error` set to a sentence naming the folder and the system's reason when
/// the folder is empty, is a file, cannot be created or cannot be written.
bool PrepareDataFolder(const std::string& folder, std::string& error);

} // namespace app
