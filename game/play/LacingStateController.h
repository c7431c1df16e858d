#pragma once
// Marks the lacing stage: its object is the active controller while lacing, which is what
// LevelManager::IsActiveState(Lacing) reads. Lacing input itself goes through the lacing screen.

#include "engine/core/Component.h"

namespace Vantorra::Game {

class LacingStateController : public engine::Behaviour {};

} // namespace Vantorra::Game
