#pragma once
// A named sound the game plays (a button click, a paint loop): one or more clips, one picked at random
// per play, routed to a bus.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct SoundGroup {
    /// Name the game plays it by.
    std::string name;
    /// Variations; each play picks one at random. A group without clips plays nothing.
    std::vector<std::shared_ptr<const AudioClip>> clips;
    /// Bus it is mixed into; created on first use if the mixer does not have it yet.
    std::string bus = "SFX";
    /// Linear gain applied to every play, on top of the volume passed to Play.
    float baseVolume = 1.0f;
    /// Each play's pitch is multiplied by a random factor in [1 - v, 1 + v]; 0 = none.
    float pitchVariation = 0.0f;
    /// Each play's volume is multiplied by a random factor in [1 - v, 1]; 0 = none.
    float volumeVariation = 0.0f;
    /// Looping plays last until stopped or faded out.
    bool loop = false;
};

} // namespace engine
