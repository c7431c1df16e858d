#pragma once
// What the level hands the lacing screen when it opens it.

#include "engine/core/Object.h"

namespace Vantorra {

class LacesController;

struct LaceUpScreenData {
    /// The laces controller of the shoe being laced.
    engine::Ref<Vantorra::LacesController> LacesController;
};

} // namespace Vantorra
