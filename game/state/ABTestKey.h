#pragma once
// One remote-config key of the game's A/B flags and its default.

#include "game/state/BoolEnum.h"

#include <string>

namespace Vantorra::Analytics {

struct ABTestKey {
    /// The remote-config key.
    std::string key;
    /// The default registered for the key ("default" is a reserved word here).
    BoolEnum defaultValue = BoolEnum::False;

    /// True when the default is True.
    bool DefaultValue() const { return defaultValue == BoolEnum::True; }
};

} // namespace Vantorra::Analytics
