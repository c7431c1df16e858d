#pragma once
// A synthesised sound described as data: layers of oscillators, each with an ADSR envelope, an
// optional pitch sweep, a note sequence (arpeggios, bass lines, chords), a low-pass filter and a
// tremolo. Recipes are read from JSON and rendered once, at load, to a mono buffer at SampleRate.
//
// JSON form (every field optional unless said; times in seconds, frequencies in Hz):
//   { "duration": 0.3 (required), "volume": 1, "loop": false, "seed": 1,
//     "layers": [ { "wave": "sine|square|triangle|saw|noise", "frequency": 440 or "note": "A4",
//                   "volume": 1, "start": 0, "length": to the end, "duty": 0.5 (square),
//                   "sweep": semitones glided over each note (exponential),
//                   "envelope": { "attack": 0.005, "decay": 0, "sustain": 1, "release": 0.05 },
//                   "lowpass": cutoff (0 = off), "lowpassEnd": cutoff reached at the layer's end,
//                   "tremolo": { "rate": Hz, "depth": 0..1 },
//                   "sequence": { "step": seconds, "notes": ["C4", "E4 G4", "-", "x", "G3:2"] } } ] }
// In a sequence each entry lasts one step ("G3:2" lasts two); several space-separated pitches sound
// together, "-" is a rest and "x" plays the layer's own frequency (handy for noise hits). Each note
// gets the whole envelope: attack/decay/sustain while it lasts, then its release after it.
// A looping recipe folds the tails that run past `duration` back onto its start, so it loops
// without a seam; a one-shot recipe cuts them and ends with a short fade.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SynthRecipe {
public:
    static constexpr int SampleRate = 48000;

    enum class Waveform { Sine, Square, Triangle, Saw, Noise };

    struct Envelope {
        float attack = 0.005f;
        float decay = 0.0f;
        float sustain = 1.0f; // level 0..1 held after the decay
        float release = 0.05f;
    };

    struct Note {
        std::vector<float> frequencies; // empty for a rest
        int steps = 1;
    };

    struct Layer {
        Waveform wave = Waveform::Sine;
        float frequency = 440.0f;
        float volume = 1.0f;
        float start = 0.0f;
        float length = 0.0f; // 0: until the recipe's end
        float duty = 0.5f;
        float sweepSemitones = 0.0f;
        Envelope envelope;
        float lowpass = 0.0f;
        float lowpassEnd = 0.0f; // 0: same as lowpass
        float tremoloRate = 0.0f;
        float tremoloDepth = 0.0f;
        float step = 0.0f;
        std::vector<Note> sequence; // when not empty, replaces the single note at `frequency`
    };

    float duration = 0.2f;
    float volume = 1.0f;
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<Layer> layers;

    /// Reads a recipe; `where` is the JSON pointer of `value`, used in errors. Throws AudioAssetError
    /// naming the offending field. Fields listed in `extraKeys` are accepted and ignored (the mixer
    /// keeps sound-group settings next to the recipe).
    static SynthRecipe FromJson(const nlohmann::ordered_json& value, const std::string& where,
                                const std::vector<std::string>& extraKeys = {});

    /// Frequency of a note name such as "A4" (440), "C#5", "Eb3"; throws std::invalid_argument.
    static float NoteFrequency(const std::string& name);

    /// Renders round(duration x SampleRate) mono samples; deterministic for a given recipe.
    std::vector<float> Render() const;
};

} // namespace engine
