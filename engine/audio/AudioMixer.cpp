/*
 * Turns requests to play groups and playlists into instances, each with at most one backend voice
 * under the same id. An instance's gain is the product of its own volume, its group's gain, its
 * fade and its bus; changes to buses or mutes are pushed to started voices through PushGains.
 * Update drives all that takes time: snapshot transitions, delayed starts, fades and moving a
 * playlist to its next clip. LoadRecipes fills the registries from a JSON file. Buses, groups,
 * clips and playlists are found by name, and the Play and transition paths log a warning for an
 * unknown one.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioAssetError.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// NaN is caught first because std::clamp would pass it through. The lower bound keeps the rate
// above zero, as StartVoice requires.
float ClampPitch(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    return std::clamp(pitch, 0.01f, 8.0f);
}

// NaN fails the comparison and so also becomes 0.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

} // namespace

// Never returns null: without a device, or when opening it fails, the mixer runs on the null
// backend with the same logic.
std::unique_ptr<AudioMixer> AudioMixer::Create(bool tryDevice) {
    if (tryDevice) {
        auto device = std::make_unique<SdlAudioBackend>();
        std::string error;
        if (device->Open(&error)) return std::make_unique<AudioMixer>(std::move(device));
        Log::Warning("Audio device could not be opened (" + error + "); sound continues without output");
    }
    return std::make_unique<AudioMixer>(std::make_unique<NullAudioBackend>());
}

// A null backend is replaced, so the other methods call it without a check. The shared cell in
// self holds this mixer's address and is passed to each handle that Play returns.
AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backendIn)
    : backend(backendIn ? std::move(backendIn) : std::make_unique<NullAudioBackend>()),
      self(std::make_shared<AudioMixer*>(this)) {
    CreateBus("SFX");
    CreateBus("Music");
}

AudioMixer::~AudioMixer() {
    // The mixer lets go of the cell it shares with handles before it takes its voices down.
    self.reset();
    // An instance still waiting out its delay has no backend voice to stop.
    for (auto& [id, instance] : instances)
        if (instance.started) backend->StopVoice(id);
    instances.clear();
}

// Buses --------------------------------------------------------------------------------------------

void AudioMixer::CreateBus(const std::string& name) {
    // An existing bus keeps its volume and mute, so groups, playlists and snapshots can all name
    // the same bus without resetting it.
    buses.try_emplace(name);
}
bool AudioMixer::HasBus(const std::string& name) const {
    return buses.count(name) != 0;
}
// Creates the bus when it is unknown, so a bus can be muted or set before any sound uses it. The
// const readers look it up without creating it.
AudioMixer::Bus& AudioMixer::BusFor(const std::string& name) {
    return buses[name];
}

void AudioMixer::Mute(const std::string& bus) {
    BusFor(bus).muted = true;
    PushGains();
}

void AudioMixer::Unmute(const std::string& bus) {
    BusFor(bus).muted = false;
    PushGains();
}

bool AudioMixer::IsMuted(const std::string& bus) const {
    auto it = buses.find(bus);
    return it != buses.end() && it->second.muted;
}

void AudioMixer::SetBusVolumeDb(const std::string& bus, float db) {
    // Only NaN differs from itself; it becomes SilentDb, and anything lower is raised to that
    // floor.
    BusFor(bus).volumeDb = std::max(db == db ? db : MixerSnapshot::SilentDb, MixerSnapshot::SilentDb);
    // A volume set by hand wins over a running transition: without dropping the bus from it, the
    // next Update would overwrite the value. The transition's other buses carry on.
    if (transition)
        std::erase_if(transition->buses, [&](const auto& entry) { return std::get<0>(entry) == bus; });
    PushGains();
}

// An unknown bus reads as silent, not as 0 dB.
float AudioMixer::BusVolumeDb(const std::string& bus) const {
    auto it = buses.find(bus);
    return it == buses.end() ? MixerSnapshot::SilentDb : it->second.volumeDb;
}

float AudioMixer::BusVolume(const std::string& bus) const {
    const float db = BusVolumeDb(bus);
    // The floor means true silence, so it gives exactly 0 and not the tiny gain the formula would.
    // Above it, 0 dB gives 1 and -20 dB gives 0.1.
    if (db <= MixerSnapshot::SilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::BusGain(const std::string& name) const {
    return IsMuted(name) ? 0.0f : BusVolume(name);
}

// Snapshots ----------------------------------------------------------------------------------------

void AudioMixer::AddSnapshot(MixerSnapshot snapshot) {
    // The buses are created now so that a later transition has a stored volume to start from.
    for (const auto& entry : snapshot.busVolumesDb)
        CreateBus(entry.first);
    std::string name = snapshot.name;
    snapshots[name] = std::move(snapshot);
}

bool AudioMixer::HasSnapshot(const std::string& name) const {
    return snapshots.count(name) != 0;
}

// Starts from the volumes the buses have now, even midway through another transition, so nothing
// jumps. The new transition replaces the old one, and buses it does not name stay where they had
// got to. With a positive duration, the first change comes at the next Update.
bool AudioMixer::TransitionTo(const std::string& snapshotName, float seconds) {
    auto it = snapshots.find(snapshotName);
    if (it == snapshots.end()) {
        Log::Warning("Mixer snapshot '" + snapshotName + "' does not exist");
        return false;
    }
    // Names the snapshot being moved towards, so it changes at once and not on arrival.
    currentSnapshot = snapshotName;
    Transition next;
    // A negative or NaN time becomes 0 and takes the immediate branch below.
    next.duration = NonNegative(seconds);
    for (const auto& [bus, db] : it->second.busVolumesDb)
        next.buses.emplace_back(bus, BusVolumeDb(bus), std::max(db, MixerSnapshot::SilentDb));
    if (next.duration <= 0.0f) {
        for (const auto& [bus, from, to] : next.buses)
            BusFor(bus).volumeDb = to;
        transition.reset();
        PushGains();
    } else {
        transition = std::move(next);
    }
    return true;
}

// Clips and groups ---------------------------------------------------------------------------------

void AudioMixer::AddClip(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    clips[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioMixer::FindClip(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

// A group of the same name is replaced; instances already playing keep their own clip and gains.
void AudioMixer::AddSoundGroup(SoundGroup group) {
    CreateBus(group.bus);
    std::string name = group.name;
    groups[name] = std::move(group);
}

const SoundGroup* AudioMixer::FindSoundGroup(const std::string& name) const {
    auto it = groups.find(name);
    return it == groups.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioMixer::SoundGroupNames() const {
    std::vector<std::string> names;
    for (const auto& entry : groups)
        names.push_back(entry.first);
    return names;
}

// The insert succeeds only the first time a key is seen, so a sound requested every frame does not
// flood the log.
void AudioMixer::WarnOnce(const std::string& key, const std::string& message) {
    if (warned.insert(key).second) Log::Warning(message);
}

// Copies what it needs from the group into a new instance and rolls the random variation once, so
// it stays fixed for that sound's life. An unknown group or one without a usable first clip gives
// an empty handle.
SoundHandle AudioMixer::Play(const std::string& name, float volume, float pitch, float delaySeconds) {
    auto it = groups.find(name);
    if (it == groups.end()) {
        WarnOnce(name, "Sound group '" + name + "' does not exist");
        return {};
    }
    const SoundGroup& group = it->second;
    // The first clip must exist because it stands in when the random pick lands on a null one.
    if (group.clips.empty() || !group.clips.front()) {
        WarnOnce(name, "Sound group '" + name + "' has no clips");
        return {};
    }
    Instance instance;
    instance.group = name;
    instance.bus = group.bus;
    std::size_t pick = 0;
    if (group.clips.size() > 1)
        pick = std::uniform_int_distribution<std::size_t>(0, group.clips.size() - 1)(random);
    instance.clip = group.clips[pick] ? group.clips[pick] : group.clips.front();
    instance.volume = NonNegative(volume);
    instance.pitch = ClampPitch(pitch);
    instance.groupGain = NonNegative(group.baseVolume);
    if (group.volumeVariation > 0.0f) {
        // Variation only makes a sound quieter: a base volume of 0.5 with variation 0.2 lands
        // between 0.4 and 0.5.
        const float low = std::max(0.0f, 1.0f - group.volumeVariation);
        instance.groupGain *= std::uniform_real_distribution<float>(low, 1.0f)(random);
    }
    if (group.pitchVariation > 0.0f) {
        // Pitch varies both ways, so 0.1 gives a factor from 0.9 to 1.1. The cap at 0.9 keeps the
        // factor, and so the final rate, above zero.
        const float v = std::min(group.pitchVariation, 0.9f);
        instance.pitchFactor = std::uniform_real_distribution<float>(1.0f - v, 1.0f + v)(random);
    }
    instance.loop = group.loop;
    instance.delay = NonNegative(delaySeconds);
    const InstanceId id = nextId++;
    Instance& stored = instances.emplace(id, std::move(instance)).first->second;
    // A delayed sound is only stored here; Update counts the delay down and starts it.
    if (stored.delay <= 0.0f) StartInstance(id, stored);
    return SoundHandle(self, id);
}

// For example, volume 0.5, group gain 0.8, no fade and a bus at -20 dB give 0.5 * 0.8 * 1 * 0.1 =
// 0.04. The playlist mute applies only to instances that belong to a playlist.
float AudioMixer::OutputGainOf(const Instance& instance) const {
    if (!instance.started) return 0.0f;
    if (!instance.playlist.empty() && playlistsMuted) return 0.0f;
    return instance.volume * instance.groupGain * instance.fade * BusGain(instance.bus);
}

void AudioMixer::StartInstance(InstanceId id, Instance& instance) {
    // Must be set before the gain is computed, because OutputGainOf returns 0 for an instance that
    // has not started.
    instance.started = true;
    instance.delay = 0.0f;
    instance.lastGain = OutputGainOf(instance);
    instance.lastPitch = instance.pitch * instance.pitchFactor;
    backend->StartVoice(id, instance.clip, instance.lastGain, instance.lastPitch, instance.loop);
}

void AudioMixer::PushGain(InstanceId id, Instance& instance) {
    if (!instance.started) return;
    const float gain = OutputGainOf(instance);
    const float pitch = instance.pitch * instance.pitchFactor;
    // Exact comparison is enough: it only skips backend calls when nothing changed since the last
    // push.
    if (gain == instance.lastGain && pitch == instance.lastPitch) return;
    instance.lastGain = gain;
    instance.lastPitch = pitch;
    backend->SetVoice(id, gain, pitch);
}

void AudioMixer::PushGains() {
    for (auto& [id, instance] : instances)
        PushGain(id, instance);
}

// Removes the instance and stops its voice, ignoring an unknown id. Playlist records are not
// touched here; StopInstance and PlaylistStop clear those themselves.
void AudioMixer::EndInstance(InstanceId id) {
    auto it = instances.find(id);
    if (it == instances.end()) return;
    if (it->second.started) backend->StopVoice(id);
    instances.erase(it);
}

AudioMixer::Instance* AudioMixer::FindInstance(InstanceId id) {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
}

const AudioMixer::Instance* AudioMixer::FindInstance(InstanceId id) const {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
}

void AudioMixer::StopInstance(InstanceId id) {
    const Instance* instance = FindInstance(id);
    if (instance == nullptr) return;
    if (!instance->playlist.empty()) {
        auto state = playlists.find(instance->playlist);
        // The record is cleared only if this is still the playlist's current voice, so stopping an
        // older one cannot mark a newer one as stopped.
        if (state != playlists.end() && state->second.instance == id) {
            state->second.playing = false;
            state->second.instance = 0;
        }
    }
    EndInstance(id);
}

// Only sets the rate; Update lowers the fade and ends the instance. A sound that has not started,
// has already faded to zero, or gets a time that is zero, negative or NaN is stopped at once.
void AudioMixer::FadeOutInstance(InstanceId id, float seconds) {
    Instance* instance = FindInstance(id);
    if (instance == nullptr) return;
    if (!instance->started || !(seconds > 0.0f) || instance->fade <= 0.0f) {
        StopInstance(id);
        return;
    }
    // The rate is measured from the current level: a full fade value over 2 seconds falls by 0.5
    // per second, while one already at 0.5 falls by 0.25.
    const float rate = instance->fade / seconds;
    // A second fade may hurry an earlier one along, never slow it down.
    instance->fadeRate = instance->fading ? std::max(instance->fadeRate, rate) : rate;
    instance->fading = true;
}

void AudioMixer::FadeOut(const std::string& name, float seconds) {
    // Ids are gathered first because FadeOutInstance may erase an instance, which would break the
    // loop over the map.
    std::vector<InstanceId> ids;
    for (const auto& [id, instance] : instances)
        if (instance.group == name) ids.push_back(id);
    for (InstanceId id : ids)
        FadeOutInstance(id, seconds);
}

void AudioMixer::Stop(const std::string& name) {
    std::vector<InstanceId> ids;
    for (const auto& [id, instance] : instances)
        if (instance.group == name) ids.push_back(id);
    for (InstanceId id : ids)
        EndInstance(id);
}

void AudioMixer::StopAll() {
    std::vector<InstanceId> ids;
    // Playlist instances have no group name, so music keeps playing through this call.
    for (const auto& [id, instance] : instances)
        if (!instance.group.empty()) ids.push_back(id);
    for (InstanceId id : ids)
        EndInstance(id);
}

// Sounds still waiting out their delay are not counted.
int AudioMixer::PlayingCount(const std::string& name) const {
    int count = 0;
    for (const auto& entry : instances)
        if (entry.second.group == name && entry.second.started) ++count;
    return count;
}

// Playlists ----------------------------------------------------------------------------------------

void AudioMixer::AddPlaylist(Playlist playlist) {
    // The old playlist of this name is stopped first; overwriting its record would lose the voice
    // id and leave the clip playing.
    PlaylistStop(playlist.name);
    CreateBus(playlist.bus);
    std::string name = playlist.name;
    PlaylistState state;
    state.playlist = std::move(playlist);
    playlists[name] = std::move(state);
}

// Tries each clip at most once, beginning at fromIndex and wrapping: with three clips and index 2
// the order is 2, 0, 1. The record is updated only when a clip starts; if none can, it is marked
// as stopped. An empty list skips the loop, so the modulo never sees zero.
bool AudioMixer::StartPlaylistClip(PlaylistState& state, std::size_t fromIndex) {
    const std::vector<std::string>& names = state.playlist.clips;
    for (std::size_t tried = 0; tried < names.size(); ++tried) {
        const std::size_t index = (fromIndex + tried) % names.size();
        auto clip = FindClip(names[index]);
        if (!clip) {
            // The prefix keeps these keys apart from the bare group names that Play uses in the
            // same set.
            WarnOnce("clip:" + names[index],
                     "Playlist '" + state.playlist.name + "' names a missing clip '" + names[index] + "'");
            continue;
        }
        Instance instance;
        instance.playlist = state.playlist.name;
        instance.bus = state.playlist.bus;
        instance.clip = std::move(clip);
        instance.groupGain = NonNegative(state.playlist.volume);
        instance.loop = names.size() == 1; // one clip loops seamlessly in the backend
        const InstanceId id = nextId++;
        Instance& stored = instances.emplace(id, std::move(instance)).first->second;
        StartInstance(id, stored);
        state.index = index;
        state.instance = id;
        state.playing = true;
        return true;
    }
    state.playing = false;
    state.instance = 0;
    return false;
}

bool AudioMixer::PlaylistStart(const std::string& name) {
    auto it = playlists.find(name);
    if (it == playlists.end()) {
        Log::Warning("Playlist '" + name + "' does not exist");
        return false;
    }
    // A playlist that is already playing counts as success and is not restarted from its first
    // clip.
    if (it->second.playing) return true;
    if (!StartPlaylistClip(it->second, 0)) {
        Log::Warning("Playlist '" + name + "' has no clip to play");
        return false;
    }
    return true;
}

void AudioMixer::PlaylistStop(const std::string& name) {
    auto it = playlists.find(name);
    if (it == playlists.end()) return;
    // An instance id of 0 means that the playlist has no voice.
    if (it->second.instance != 0) EndInstance(it->second.instance);
    it->second.instance = 0;
    it->second.playing = false;
}

void AudioMixer::StopAllPlaylists() {
    for (auto& entry : playlists)
        PlaylistStop(entry.first);
}

// Voices keep running at zero gain, so playlists still advance and unmuting resumes at the current
// position, not from the start.
void AudioMixer::MuteAllPlaylists() {
    playlistsMuted = true;
    PushGains();
}

void AudioMixer::UnmuteAllPlaylists() {
    playlistsMuted = false;
    PushGains();
}

bool AudioMixer::IsPlaylistPlaying(const std::string& name) const {
    auto it = playlists.find(name);
    return it != playlists.end() && it->second.playing;
}

std::string AudioMixer::PlaylistCurrentClip(const std::string& name) const {
    auto it = playlists.find(name);
    if (it == playlists.end() || !it->second.playing) return "";
    // The index is set only when StartPlaylistClip succeeds, so it is within the list while
    // playing is true.
    return it->second.playlist.clips[it->second.index];
}

// Returns the gain last sent to the backend and does not compute a new one.
float AudioMixer::PlaylistOutputGain(const std::string& name) const {
    auto it = playlists.find(name);
    if (it == playlists.end() || !it->second.playing) return 0.0f;
    const Instance* instance = FindInstance(it->second.instance);
    return instance ? instance->lastGain : 0.0f;
}

// Frame --------------------------------------------------------------------------------------------

void AudioMixer::Update(float dtSeconds) {
    // A negative or NaN frame time counts as 0, so delays and fades cannot run backwards.
    const float dt = NonNegative(dtSeconds);

    if (transition) {
        transition->elapsed += dt;
        const float t =
            transition->duration > 0.0f ? std::min(1.0f, transition->elapsed / transition->duration) : 1.0f;
        // The blend is linear in dB, not in gain: going from 0 to -20 dB over 2 seconds, the bus
        // is at -5 dB after 0.5 seconds. Capping t at 1 keeps a long frame from overshooting the
        // target.
        for (const auto& [bus, from, to] : transition->buses)
            BusFor(bus).volumeDb = from + (to - from) * t;
        if (t >= 1.0f) transition.reset();
    }

    // Comes before the finished voices are taken, so that one ending within this step is handled
    // in the same frame.
    backend->Advance(dt);
    for (InstanceId id : backend->TakeFinishedVoices()) {
        auto it = instances.find(id);
        if (it == instances.end()) continue;
        // Copied because the erase below destroys the instance that holds the name.
        const std::string playlist = it->second.playlist;
        instances.erase(it); // the voice is already gone from the backend
        auto state = playlists.find(playlist);
        // Only the playlist's current voice moves it on; a leftover voice that ends changes
        // nothing.
        if (!playlist.empty() && state != playlists.end() && state->second.instance == id) {
            // The next index wraps, so after index 2 of three clips comes 0. The count is checked
            // because a modulo by zero is undefined.
            const std::size_t count = state->second.playlist.clips.size();
            StartPlaylistClip(state->second, count == 0 ? 0 : (state->second.index + 1) % count);
        }
    }

    // Erasing inside the loop would invalidate its iterator, so finished fades are collected and
    // ended afterwards.
    std::vector<InstanceId> faded;
    for (auto& [id, instance] : instances) {
        if (!instance.started) {
            instance.delay -= dt;
            // A delay of 0.05 with frames of 0.02 starts on the third Update. The small tolerance
            // keeps a rounding remainder from costing one more frame.
            if (instance.delay <= 1e-6f) StartInstance(id, instance);
        } else if (instance.fading) {
            instance.fade -= instance.fadeRate * dt;
            if (instance.fade <= 1e-6f) {
                instance.fade = 0.0f;
                faded.push_back(id);
            }
        }
    }
    for (InstanceId id : faded)
        EndInstance(id);
    // One push at the end covers both the transition and the fades; PushGain skips voices whose
    // values did not change.
    PushGains();
}

// Loading ------------------------------------------------------------------------------------------

bool AudioMixer::LoadRecipes(const std::string& path) {
    const std::string prefix = "Audio recipes '" + path + "': ";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(prefix + "file could not be opened");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();

    Json root;
    try {
        root = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        Log::Error(prefix + "malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
        return false;
    }

    // Everything is read and rendered first, so a bad entry leaves the mixer as it was.
    std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> newClips;
    std::vector<SoundGroup> newGroups;
    std::vector<Playlist> newPlaylists;
    std::vector<MixerSnapshot> newSnapshots;
    try {
        // A misspelt section name stops the load here instead of being ignored.
        AudioAssetError::RequireKeys(root, "", {"bus", "sounds", "playlists", "snapshots"});
        // Applies to sounds that name no bus of their own; playlists do not use it.
        const std::string fileBus = AudioAssetError::String(root, "", "bus", "SFX");
        if (auto sounds = root.find("sounds"); sounds != root.end()) {
            if (!sounds->is_object()) throw AudioAssetError("/sounds", "expected an object of recipes");
            for (auto it = sounds->begin(); it != sounds->end(); ++it) {
                const std::string where = "/sounds/" + it.key();
                const SynthRecipe recipe = SynthRecipe::FromJson(
                    it.value(), where, {"bus", "baseVolume", "pitchVariation", "volumeVariation"});
                auto clip =
                    std::make_shared<const AudioClip>(it.key(), recipe.Render(), SynthRecipe::SampleRate);
                SoundGroup group;
                group.name = it.key();
                // This copy of the pointer must come before the clip is moved into newClips below.
                group.clips.push_back(clip);
                group.bus = AudioAssetError::String(it.value(), where, "bus", fileBus);
                group.baseVolume = AudioAssetError::Number(it.value(), where, "baseVolume", 1.0f, 0.0f, 4.0f);
                group.pitchVariation =
                    AudioAssetError::Number(it.value(), where, "pitchVariation", 0.0f, 0.0f, 0.9f);
                group.volumeVariation =
                    AudioAssetError::Number(it.value(), where, "volumeVariation", 0.0f, 0.0f, 1.0f);
                group.loop = recipe.loop;
                newClips.emplace_back(it.key(), std::move(clip));
                newGroups.push_back(std::move(group));
            }
        }
        // A playlist may name a clip the mixer already holds or one rendered from this file.
        // Sounds are read before playlists, so the order of the sections in the file does not
        // matter.
        auto known = [&](const std::string& clip) {
            if (clips.count(clip) != 0) return true;
            for (const auto& entry : newClips)
                if (entry.first == clip) return true;
            return false;
        };
        if (auto lists = root.find("playlists"); lists != root.end()) {
            if (!lists->is_object()) throw AudioAssetError("/playlists", "expected an object of playlists");
            for (auto it = lists->begin(); it != lists->end(); ++it) {
                std::string where = "/playlists/" + it.key();
                Playlist playlist;
                playlist.name = it.key();
                // A playlist is either a bare array of clip names or an object with a "clips"
                // array. Both forms end up in this pointer and share the checks below.
                const Json* names = &it.value();
                if (it.value().is_object()) {
                    AudioAssetError::RequireKeys(it.value(), where, {"clips", "bus", "volume"});
                    playlist.bus = AudioAssetError::String(it.value(), where, "bus", "Music");
                    playlist.volume = AudioAssetError::Number(it.value(), where, "volume", 1.0f, 0.0f, 4.0f);
                    auto found = it.value().find("clips");
                    if (found == it.value().end()) throw AudioAssetError(where, "missing 'clips'");
                    // The error path grows along with the pointer, so a bad first clip is reported
                    // at ".../clips/0" in the object form and at ".../0" in the bare one.
                    names = &*found;
                    where += "/clips";
                }
                if (!names->is_array() || names->empty())
                    throw AudioAssetError(where, "expected a non-empty array of clip names");
                for (std::size_t i = 0; i < names->size(); ++i) {
                    const std::string at = where + "/" + std::to_string(i);
                    if (!(*names)[i].is_string()) throw AudioAssetError(at, "expected a clip name");
                    const std::string clip = (*names)[i].get<std::string>();
                    if (!known(clip)) throw AudioAssetError(at, "unknown clip '" + clip + "'");
                    playlist.clips.push_back(clip);
                }
                newPlaylists.push_back(std::move(playlist));
            }
        }
        if (auto shots = root.find("snapshots"); shots != root.end()) {
            if (!shots->is_object()) throw AudioAssetError("/snapshots", "expected an object of snapshots");
            for (auto it = shots->begin(); it != shots->end(); ++it) {
                const std::string where = "/snapshots/" + it.key();
                if (!it.value().is_object())
                    throw AudioAssetError(where, "expected an object of bus volumes in dB");
                MixerSnapshot snapshot;
                snapshot.name = it.key();
                // Each key is a bus name. The fallback of 0 is never used, since the key comes
                // from the object itself; a value below SilentDb is raised to it later, in
                // TransitionTo.
                for (auto bus = it.value().begin(); bus != it.value().end(); ++bus)
                    snapshot.busVolumesDb.emplace_back(
                        bus.key(),
                        AudioAssetError::Number(it.value(), where, bus.key().c_str(), 0.0f, -200.0f, 24.0f));
                newSnapshots.push_back(std::move(snapshot));
            }
        }
    } catch (const AudioAssetError& e) {
        Log::Error(prefix + e.what());
        return false;
    }

    // Reached only when every entry was accepted. Entries replace those of the same name, and
    // AddPlaylist stops a playlist that is playing under a reloaded name.
    for (auto& [name, clip] : newClips)
        AddClip(name, std::move(clip));
    for (auto& group : newGroups)
        AddSoundGroup(std::move(group));
    for (auto& playlist : newPlaylists)
        AddPlaylist(std::move(playlist));
    for (auto& snapshot : newSnapshots)
        AddSnapshot(std::move(snapshot));
    return true;
}

} // namespace engine
