#pragma once
// Writes small video files for the player's tests: every frame one flat colour, so a test can tell
// from any pixel which frame the player shows.

#include "engine/math/Color32.h"

#include <string>
#include <vector>

namespace testsupport {

/// Encodes one frame per colour at `fps` frames per second into `path` (VP9 in WebM; FFV1 in
/// Matroska where no VP9 encoder is built in). False with the reason in `error`.
bool WriteFlatColourClip(const std::string& path, const std::vector<engine::Color32>& colours, int width, int height,
                         int fps, std::string& error);

} // namespace testsupport
