#pragma once
// The game's single mixer: buses that mute and take volumes, named snapshots with timed transitions,
// named sound groups, and music playlists. All of it is main-thread logic advanced by Update once per
// frame; the backend only plays voices (on a device's audio thread, or counted in time without one).
//
// Volumes: bus volumes and snapshots are in decibels (0 dB = full, MixerSnapshot::SilentDb = silent)
// and transitions interpolate linearly in decibels. Play volumes, group base volumes and fades are
// linear gains. A play's output gain = play volume x group base x random variation x fade x bus gain,
// and a muted bus gives gain 0 while its sounds keep running (unmuting resumes them where they are).

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerSnapshot.h"
#include "engine/audio/Playlist.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundHandle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
public:
    /// With `tryDevice`, opens the SDL output; when that fails (no device, no driver) logs a warning
    /// and falls back to the silent backend, as it does without `tryDevice`. Buses "SFX" and "Music"
    /// exist from the start.
    static std::unique_ptr<AudioMixer> Create(bool tryDevice);

    /// Uses the given backend (tests pass a NullAudioBackend they keep a pointer to).
    explicit AudioMixer(std::unique_ptr<AudioBackend> backend);
    /// Stops every voice; handles read invalid from here on.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The backend in use ("Null" or "SDL" by Name()).
    AudioBackend& Backend() { return *backend; }

    /// Reads a recipe file: "sounds" (name -> synth recipe plus optional group fields "bus",
    /// "baseVolume", "pitchVariation", "volumeVariation"; a recipe's "loop" also makes its group loop),
    /// optional "bus" (default bus of the file's sounds), "playlists" (name -> array of sound names, or
    /// an object with "clips", "bus", "volume") and "snapshots" (name -> {bus: dB}). Each sound is
    /// rendered and registered both as a clip and as a one-clip group of its name; later files replace
    /// earlier entries of the same name. On a missing or malformed file nothing of it is kept, an error
    /// naming the file and the JSON position (line and column, or the field's JSON pointer) is logged,
    /// and the result is false.
    bool LoadRecipes(const std::string& path);

    // Buses ------------------------------------------------------------------------------------------

    /// Adds a bus at 0 dB, unmuted; an existing bus is left as it is.
    void CreateBus(const std::string& name);
    bool HasBus(const std::string& name) const;
    /// Silences a bus (created if missing); its sounds keep playing silently.
    void Mute(const std::string& bus);
    /// Lifts a bus's mute (created if missing).
    void Unmute(const std::string& bus);
    /// False for a bus that does not exist.
    bool IsMuted(const std::string& bus) const;
    /// Sets a bus's volume in dB at once (created if missing); cancels a transition's hold on that bus.
    void SetBusVolumeDb(const std::string& bus, float db);
    /// Volume in dB; SilentDb for an unknown bus.
    float BusVolumeDb(const std::string& bus) const;
    /// Linear gain of the bus's volume, ignoring mute (0 at or below SilentDb).
    float BusVolume(const std::string& bus) const;

    // Snapshots --------------------------------------------------------------------------------------

    /// Registers (or replaces) a snapshot; buses it names are created.
    void AddSnapshot(MixerSnapshot snapshot);
    bool HasSnapshot(const std::string& name) const;
    /// Moves the buses the snapshot names from their current volumes to its volumes over `seconds` of
    /// Update time (<= 0: at once), replacing any transition under way. Unknown name: warning, false.
    bool TransitionTo(const std::string& snapshotName, float seconds);
    /// Snapshot last transitioned to ("" before any).
    const std::string& CurrentSnapshot() const { return currentSnapshot; }
    bool IsTransitioning() const { return transition.has_value(); }

    // Clips and sound groups -------------------------------------------------------------------------

    /// Registers a clip by name for playlists (replacing one of the same name).
    void AddClip(const std::string& name, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;
    /// Registers (or replaces) a sound group; its bus is created. Plays of a replaced group go on.
    void AddSoundGroup(SoundGroup group);
    /// The group, or null; the pointer is valid until the group is replaced.
    const SoundGroup* FindSoundGroup(const std::string& name) const;
    /// Names of all groups, sorted.
    std::vector<std::string> SoundGroupNames() const;

    /// Plays the group `name` at linear `volume` and `pitch` factor, after `delaySeconds` of Update
    /// time (0 = now). An unknown group or one without clips logs a warning (once per name) and gives
    /// an invalid handle.
    SoundHandle Play(const std::string& name, float volume = 1.0f, float pitch = 1.0f,
                     float delaySeconds = 0.0f);
    /// Fades every play of the group (playing or waiting) to silence over `seconds`, then ends them.
    /// Plays still waiting for their delay are dropped at once; `seconds` <= 0 stops them all now.
    void FadeOut(const std::string& name, float seconds);
    /// Ends every play of the group now.
    void Stop(const std::string& name);
    /// Ends every play of every sound group (playlists go on).
    void StopAll();
    /// Plays of the group that have started and not ended.
    int PlayingCount(const std::string& name) const;

    // Playlists --------------------------------------------------------------------------------------

    /// Registers (or replaces) a playlist; its bus is created.
    void AddPlaylist(Playlist playlist);
    /// Starts the playlist from its first clip; one already playing goes on. Unknown name or no
    /// playable clip: warning, false.
    bool PlaylistStart(const std::string& name);
    /// Stops one playlist.
    void PlaylistStop(const std::string& name);
    void StopAllPlaylists();
    /// Silences every playlist, playing or started later, until UnmuteAllPlaylists.
    void MuteAllPlaylists();
    void UnmuteAllPlaylists();
    bool ArePlaylistsMuted() const { return playlistsMuted; }
    bool IsPlaylistPlaying(const std::string& name) const;
    /// Name of the clip the playlist is on, or "" when it is not playing.
    std::string PlaylistCurrentClip(const std::string& name) const;
    /// Linear gain the playlist's music was last given (0 when muted, stopped or unknown).
    float PlaylistOutputGain(const std::string& name) const;

    // Frame ------------------------------------------------------------------------------------------

    /// Advances delays, fades, snapshot transitions and the end of finished plays by `dtSeconds` of
    /// real time; called once per frame by the engine, on the main thread.
    void Update(float dtSeconds);

    /// Reseeds the random variation of pitch, volume and clip choice (tests want repeatable plays).
    void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }

private:
    friend class SoundHandle;
    using InstanceId = std::uint64_t;

    struct Bus {
        float volumeDb = 0.0f;
        bool muted = false;
    };
    struct Instance {
        std::string group;    // sound group name, or "" for playlist music
        std::string playlist; // playlist name for music
        std::string bus;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        float groupGain = 1.0f;   // base volume x variation
        float pitchFactor = 1.0f; // variation
        float fade = 1.0f;
        float fadeRate = 0.0f; // gain per second while fading out
        bool fading = false;
        float delay = 0.0f;
        bool started = false;
        bool loop = false;
        float lastGain = -1.0f;
        float lastPitch = -1.0f;
    };
    struct Transition {
        float elapsed = 0.0f;
        float duration = 0.0f;
        std::vector<std::tuple<std::string, float, float>> buses; // name, from dB, to dB
    };
    struct PlaylistState {
        Playlist playlist;
        bool playing = false;
        std::size_t index = 0;
        InstanceId instance = 0;
    };

    Bus& BusFor(const std::string& name);
    float BusGain(const std::string& name) const;
    float OutputGainOf(const Instance& instance) const;
    void StartInstance(InstanceId id, Instance& instance);
    void EndInstance(InstanceId id);
    void PushGains();
    void PushGain(InstanceId id, Instance& instance);
    bool StartPlaylistClip(PlaylistState& state, std::size_t fromIndex);
    void WarnOnce(const std::string& key, const std::string& message);

    // Used by SoundHandle.
    Instance* FindInstance(InstanceId id);
    const Instance* FindInstance(InstanceId id) const;
    void StopInstance(InstanceId id);
    void FadeOutInstance(InstanceId id, float seconds);

    std::unique_ptr<AudioBackend> backend;
    std::shared_ptr<AudioMixer*> self;
    std::map<std::string, Bus> buses;
    std::map<std::string, MixerSnapshot> snapshots;
    std::string currentSnapshot;
    std::optional<Transition> transition;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::map<std::string, SoundGroup> groups;
    std::map<std::string, PlaylistState> playlists;
    bool playlistsMuted = false;
    std::map<InstanceId, Instance> instances; // ordered: plays are updated in the order they began
    InstanceId nextId = 1;
    std::mt19937 random{0x5eed};
    std::set<std::string> warned;
};

} // namespace engine
