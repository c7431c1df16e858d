/*
 * Turns a JSON recipe into checked settings and those settings into samples. FromJson rejects
 * unknown fields and passes each layer to ParseLayer, which resolves notes to frequencies, so
 * Render works on plain numbers and never sees text. Render lists a layer's notes as timed events,
 * adds their oscillators into a buffer of the layer's own, filters and modulates that buffer, then
 * mixes it into the output. Errors carry a path that grows with each nesting level, such as where
 * + "/layers/0/envelope".
 */
#include "engine/audio/SynthRecipe.h"

#include "engine/audio/AudioAssetError.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
constexpr float MaxSeconds = 120.0f;
constexpr float MaxFrequency = 20000.0f;

SynthRecipe::Waveform ParseWave(const std::string& text, const std::string& where) {
    if (text == "sine") return SynthRecipe::Waveform::Sine;
    if (text == "square") return SynthRecipe::Waveform::Square;
    if (text == "triangle") return SynthRecipe::Waveform::Triangle;
    if (text == "saw") return SynthRecipe::Waveform::Saw;
    if (text == "noise") return SynthRecipe::Waveform::Noise;
    throw AudioAssetError(where, "unknown wave '" + text + "' (sine, square, triangle, saw, noise)");
}

// Splits one sequence entry into its pitches and the step count after the last colon. "E4 G4:2"
// gives two frequencies and steps = 2. "-" adds no frequency, so "-:3" is a rest three steps long.
SynthRecipe::Note ParseNote(const std::string& entry, float ownFrequency, const std::string& where) {
    SynthRecipe::Note note;
    std::string pitches = entry;
    const auto colon = entry.rfind(':');
    if (colon != std::string::npos) {
        pitches = entry.substr(0, colon);
        const std::string count = entry.substr(colon + 1);
        std::size_t used = 0;
        int steps = 0;
        try {
            steps = std::stoi(count, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character it can't use, so comparing used with the full length
        // rejects "2x". An empty count, as in "C4:", gets past that test with 0 == 0 but fails on
        // steps < 1.
        if (used != count.size() || steps < 1 || steps > 256)
            throw AudioAssetError(where, "bad step count in '" + entry + "'");
        note.steps = steps;
    }
    std::istringstream words(pitches);
    std::string word;
    while (words >> word) {
        if (word == "-") continue;
        if (word == "x") {
            note.frequencies.push_back(ownFrequency);
            continue;
        }
        try {
            note.frequencies.push_back(SynthRecipe::NoteFrequency(word));
        } catch (const std::invalid_argument&) {
            throw AudioAssetError(where, "unknown note '" + word + "'");
        }
    }
    return note;
}

SynthRecipe::Layer ParseLayer(const Json& value, const std::string& where) {
    AudioAssetError::RequireKeys(value, where,
                                 {"wave", "frequency", "note", "volume", "start", "length", "duty", "sweep",
                                  "envelope", "lowpass", "lowpassEnd", "tremolo", "sequence"});
    SynthRecipe::Layer layer;
    layer.wave = ParseWave(AudioAssetError::String(value, where, "wave", "sine"), where + "/wave");
    layer.frequency = AudioAssetError::Number(value, where, "frequency", 440.0f, 1.0f, MaxFrequency);
    // A note name overrides "frequency" when both are given. This must be settled before the
    // sequence is read, because ParseNote copies layer.frequency for every "x".
    if (value.contains("note")) {
        const std::string name = AudioAssetError::String(value, where, "note", "");
        try {
            layer.frequency = SynthRecipe::NoteFrequency(name);
        } catch (const std::invalid_argument&) {
            throw AudioAssetError(where + "/note", "unknown note '" + name + "'");
        }
    }
    layer.volume = AudioAssetError::Number(value, where, "volume", 1.0f, 0.0f, 4.0f);
    layer.start = AudioAssetError::Number(value, where, "start", 0.0f, 0.0f, MaxSeconds);
    layer.length = AudioAssetError::Number(value, where, "length", 0.0f, 0.0f, MaxSeconds);
    layer.duty = AudioAssetError::Number(value, where, "duty", 0.5f, 0.01f, 0.99f);
    layer.sweepSemitones = AudioAssetError::Number(value, where, "sweep", 0.0f, -96.0f, 96.0f);
    layer.lowpass = AudioAssetError::Number(value, where, "lowpass", 0.0f, 0.0f, MaxFrequency);
    layer.lowpassEnd = AudioAssetError::Number(value, where, "lowpassEnd", 0.0f, 0.0f, MaxFrequency);
    // Render filters only when lowpass is above 0 and divides by it for the sweep, so an end
    // cutoff alone would have no effect.
    if (layer.lowpassEnd > 0.0f && layer.lowpass <= 0.0f)
        throw AudioAssetError(where + "/lowpassEnd", "needs a starting 'lowpass'");
    if (auto it = value.find("envelope"); it != value.end()) {
        const std::string at = where + "/envelope";
        AudioAssetError::RequireKeys(*it, at, {"attack", "decay", "sustain", "release"});
        layer.envelope.attack = AudioAssetError::Number(*it, at, "attack", 0.005f, 0.0f, MaxSeconds);
        layer.envelope.decay = AudioAssetError::Number(*it, at, "decay", 0.0f, 0.0f, MaxSeconds);
        layer.envelope.sustain = AudioAssetError::Number(*it, at, "sustain", 1.0f, 0.0f, 1.0f);
        layer.envelope.release = AudioAssetError::Number(*it, at, "release", 0.05f, 0.0f, MaxSeconds);
    }
    if (auto it = value.find("tremolo"); it != value.end()) {
        const std::string at = where + "/tremolo";
        AudioAssetError::RequireKeys(*it, at, {"rate", "depth"});
        layer.tremoloRate = AudioAssetError::Number(*it, at, "rate", 0.0f, 0.0f, 1000.0f);
        layer.tremoloDepth = AudioAssetError::Number(*it, at, "depth", 0.0f, 0.0f, 1.0f);
    }
    if (auto it = value.find("sequence"); it != value.end()) {
        const std::string at = where + "/sequence";
        AudioAssetError::RequireKeys(*it, at, {"step", "notes"});
        layer.step = AudioAssetError::Number(*it, at, "step", 0.0f, 0.001f, MaxSeconds);
        auto notes = it->find("notes");
        if (!it->contains("step")) throw AudioAssetError(at, "missing 'step'");
        if (notes == it->end() || !notes->is_array() || notes->empty())
            throw AudioAssetError(at + "/notes", "expected a non-empty array of note texts");
        for (std::size_t i = 0; i < notes->size(); ++i) {
            const std::string noteAt = at + "/notes/" + std::to_string(i);
            if (!(*notes)[i].is_string()) throw AudioAssetError(noteAt, "expected a note text");
            layer.sequence.push_back(ParseNote((*notes)[i].get<std::string>(), layer.frequency, noteAt));
        }
    }
    return layer;
}

// Deterministic white noise so a recipe always renders the same samples.
struct NoiseSource {
    // Must never be 0: the shifts and xors would keep it there and Next would return -1 forever.
    // The constructor therefore replaces a zero seed.
    std::uint32_t state;
    explicit NoiseSource(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state to the range -1..1, matching the other waveforms.
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// Level at t seconds into a note that is still held; Render handles the release. With attack 0.1,
// decay 0.2 and sustain 0.5, t = 0.2 is halfway through the decay and gives 1 - 0.5 * 0.5 = 0.75.
// A zero attack or decay fails its comparison, so neither division sees a zero.
float EnvelopeLevel(const SynthRecipe::Envelope& env, double t) {
    if (t < env.attack) return static_cast<float>(t / env.attack);
    t -= env.attack;
    if (t < env.decay) return static_cast<float>(1.0 - (1.0 - env.sustain) * (t / env.decay));
    return env.sustain;
}

// Expects phase as a fraction of a cycle in 0..1, which Render ensures by wrapping it. Noise
// ignores phase and duty and advances the generator instead, so its result depends on how many
// calls came before.
float Oscillator(SynthRecipe::Waveform wave, double phase, float duty, NoiseSource& noise) {
    switch (wave) {
    case SynthRecipe::Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case SynthRecipe::Waveform::Square:
        return phase < duty ? 1.0f : -1.0f;
    case SynthRecipe::Waveform::Triangle:
        // Starts at +1, falls to -1 at phase 0.5 and climbs back.
        return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case SynthRecipe::Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    case SynthRecipe::Waveform::Noise:
        return noise.Next();
    }
    return 0.0f;
}

} // namespace

// Counts semitones on the MIDI scale, where A4 is 69, and converts with twelve equal steps per
// octave. "A4" gives 12 * 5 + 9 = 69 and so 440 Hz; "C4" gives 60, about 261.6 Hz. Accidentals may
// cross the octave: "Cb4" is 59, the same as "B3". The letter may be in either case, but a flat is
// a lower-case b.
float SynthRecipe::NoteFrequency(const std::string& name) {
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2) throw std::invalid_argument("note");
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("note");
    int semitone = offsets[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one digit must remain, so "C#" and "C10" are both refused.
    if (pos >= name.size() || pos + 1 < name.size() || name[pos] < '0' || name[pos] > '9')
        throw std::invalid_argument("note");
    const int octave = name[pos] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

SynthRecipe SynthRecipe::FromJson(const Json& value, const std::string& where,
                                  const std::vector<std::string>& extraKeys) {
    if (!value.is_object()) throw AudioAssetError(where, "expected a recipe object");
    static constexpr std::string_view own[] = {"duration", "volume", "loop", "seed", "layers"};
    for (auto it = value.begin(); it != value.end(); ++it) {
        const bool known = std::find(std::begin(own), std::end(own), it.key()) != std::end(own) ||
                           std::find(extraKeys.begin(), extraKeys.end(), it.key()) != extraKeys.end();
        if (!known) throw AudioAssetError(where + "/" + it.key(), "unknown field '" + it.key() + "'");
    }
    SynthRecipe recipe;
    if (!value.contains("duration")) throw AudioAssetError(where, "missing 'duration'");
    recipe.duration = AudioAssetError::Number(value, where, "duration", 0.2f, 0.001f, MaxSeconds);
    recipe.volume = AudioAssetError::Number(value, where, "volume", 1.0f, 0.0f, 4.0f);
    recipe.loop = AudioAssetError::Bool(value, where, "loop", false);
    recipe.seed =
        static_cast<std::uint32_t>(AudioAssetError::Number(value, where, "seed", 1.0f, 0.0f, 1.0e9f));
    auto layers = value.find("layers");
    if (layers == value.end() || !layers->is_array() || layers->empty())
        throw AudioAssetError(where + "/layers", "expected a non-empty array of layers");
    for (std::size_t i = 0; i < layers->size(); ++i)
        recipe.layers.push_back(ParseLayer((*layers)[i], where + "/layers/" + std::to_string(i)));
    return recipe;
}

std::vector<float> SynthRecipe::Render() const {
    const auto total = static_cast<std::size_t>(std::lround(static_cast<double>(duration) * SampleRate));
    std::vector<float> out(total, 0.0f);
    // Besides saving work, this keeps n % total in the loop fold from dividing by zero.
    if (total == 0) return out;
    const double rate = SampleRate;

    for (std::size_t layerIndex = 0; layerIndex < layers.size(); ++layerIndex) {
        const Layer& layer = layers[layerIndex];
        const Envelope& env = layer.envelope;
        // Mixes the layer index into the seed so that noise layers of one recipe don't repeat the
        // same samples. The unsigned arithmetic may wrap.
        NoiseSource noise(seed * 2654435761u + static_cast<std::uint32_t>(layerIndex) * 40503u);

        struct Event {
            double start;
            double gate;
            std::vector<float> frequencies;
        };
        std::vector<Event> events;
        if (layer.sequence.empty()) {
            double gate = layer.length;
            if (gate <= 0.0) {
                // A one-shot layer releases in time to finish by the end; a loop holds to the end and
                // its release is folded onto the start.
                gate = duration - layer.start - (loop ? 0.0 : env.release);
                gate = std::max(gate, 0.001);
            }
            events.push_back({layer.start, gate, {layer.frequency}});
        } else {
            double t = layer.start;
            for (const Note& note : layer.sequence) {
                const double gate = static_cast<double>(layer.step) * note.steps;
                if (!note.frequencies.empty()) events.push_back({t, gate, note.frequencies});
                // Time moves on for rests too, which keeps later notes in place. A sequence
                // ignores layer.length and may run past the duration.
                t += gate;
            }
        }

        double end = 0.0;
        for (const Event& e : events)
            end = std::max(end, e.start + e.gate + env.release);
        const auto firstSample = static_cast<std::size_t>(std::lround(layer.start * rate));
        const auto lastSample = static_cast<std::size_t>(std::ceil(end * rate)) + 1;
        if (firstSample >= lastSample) continue;
        // Indexed from the recipe's start, not the layer's, so buffer[n] lines up with out[n].
        // Samples before firstSample stay zero and the later passes skip them.
        std::vector<float> buffer(lastSample, 0.0f);

        for (const Event& e : events) {
            const auto s0 = static_cast<std::size_t>(std::lround(e.start * rate));
            const auto count = static_cast<std::size_t>(std::ceil((e.gate + env.release) * rate));
            // The release falls from the level actually reached, so a note let go early doesn't
            // jump. With attack 0.1 and gate 0.05 it starts from 0.5.
            const float gateLevel = EnvelopeLevel(env, e.gate);
            // Noise has no pitch, so a chord entry would only stack more noise. Pitched voices are
            // added without scaling, so a chord is louder than a single note.
            const std::size_t voices = layer.wave == Waveform::Noise ? 1 : e.frequencies.size();
            for (std::size_t v = 0; v < voices; ++v) {
                double phase = 0.0;
                for (std::size_t n = 0; n < count && s0 + n < buffer.size(); ++n) {
                    const double tau = static_cast<double>(n) / rate;
                    float level;
                    if (tau < e.gate) {
                        level = EnvelopeLevel(env, tau);
                    } else {
                        level = env.release > 0.0f
                                    ? gateLevel * static_cast<float>(1.0 - (tau - e.gate) / env.release)
                                    : 0.0f;
                        if (level <= 0.0f) break;
                    }
                    buffer[s0 + n] += level * Oscillator(layer.wave, phase, layer.duty, noise);
                    // The glide reaches 1 at the end of the gate and stays there, so the release
                    // keeps the final pitch. A 440 Hz note with a sweep of 12 is at about 622 Hz
                    // halfway and 880 Hz at the end.
                    const double glide = std::min(tau / e.gate, 1.0);
                    const double freq = e.frequencies[v] * std::pow(2.0, layer.sweepSemitones * glide / 12.0);
                    // Phase is accumulated sample by sample because the frequency may change under
                    // a sweep; computing it as frequency times time would bend the pitch wrongly.
                    // The wrap below keeps it in the range Oscillator expects.
                    phase += freq / rate;
                    phase -= std::floor(phase);
                }
            }
        }

        const double span = std::max(static_cast<double>(lastSample - firstSample), 1.0);
        if (layer.lowpass > 0.0f) {
            // Two one-pole stages: a soft 12 dB/octave slope, swept exponentially when an end is given.
            const double from = layer.lowpass;
            const double to = layer.lowpassEnd > 0.0f ? layer.lowpassEnd : layer.lowpass;
            double y1 = 0.0;
            double y2 = 0.0;
            for (std::size_t n = firstSample; n < buffer.size(); ++n) {
                const double progress = static_cast<double>(n - firstSample) / span;
                // Equal times give equal ratios: from 8000 to 500 Hz the cutoff is 2000 Hz at the
                // midpoint.
                const double cutoff = from * std::pow(to / from, progress);
                // Share of the remaining distance each stage covers per sample, about 0.12 for
                // 1000 Hz. The cutoff is capped at 0.45 of the sample rate, just under half.
                const double a =
                    1.0 - std::exp(-2.0 * std::numbers::pi * std::min(cutoff, rate * 0.45) / rate);
                y1 += a * (buffer[n] - y1);
                y2 += a * (y1 - y2);
                buffer[n] = static_cast<float>(y2);
            }
        }
        if (layer.tremoloDepth > 0.0f && layer.tremoloRate > 0.0f) {
            for (std::size_t n = firstSample; n < buffer.size(); ++n) {
                const double tau = static_cast<double>(n - firstSample) / rate;
                // Runs from 0 up to 1 and back, so the tremolo starts at full level. At rate 4 and
                // depth 0.5 the first dip, to half level, comes after 0.125 s.
                const double wobble = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * layer.tremoloRate * tau);
                buffer[n] *= static_cast<float>(1.0 - layer.tremoloDepth * wobble);
            }
        }
        for (std::size_t n = firstSample; n < buffer.size(); ++n) {
            // At 0.3 s total is 14400, so a loop adds sample 15000 to position 600. The modulo
            // also wraps tails longer than the whole loop, and adding preserves what is already
            // there.
            if (n < total)
                out[n] += buffer[n] * layer.volume;
            else if (loop)
                out[n % total] += buffer[n] * layer.volume;
        }
    }

    for (float& s : out)
        s *= volume;
    if (!loop) {
        // A short fade so a cut tail never ends on a click.
        const std::size_t fade = std::min<std::size_t>(total, SampleRate / 500);
        for (std::size_t i = 0; i < fade; ++i)
            out[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

} // namespace engine
