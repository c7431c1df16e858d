#pragma once
// A completed-design milestone and the install-attribution event token reported when it is reached.

#include <string>

namespace Vantorra::Game {

struct ShoeUnlockToken {
    /// Completed-design count (normal levels only) at which the token is reported.
    int numOfShoesUnlocked = 0;
    /// Attribution event token.
    std::string token;
};

} // namespace Vantorra::Game
