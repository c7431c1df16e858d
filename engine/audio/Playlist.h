#pragma once
// Music played clip after clip, in order, starting again after the last. A playlist of one clip
// loops it without a gap.

#include <string>
#include <vector>

namespace engine {

struct Playlist {
    std::string name;
    /// Names of clips registered with the mixer (recipe names), played in this order.
    std::vector<std::string> clips;
    /// Bus the music plays on; created on first use if missing.
    std::string bus = "Music";
    /// Linear gain of every clip.
    float volume = 1.0f;
};

} // namespace engine
