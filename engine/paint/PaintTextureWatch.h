#pragma once
// Which monitors watch which paint texture, and whether a texture changed behind the painters' back.
// Stamps are "tracked" writes: they tell every watcher exactly which texels changed. Anything else that
// bumps the texture's version (a clear, a fill from a saved image, a backend write) is untracked and
// makes every watcher of that texture recount at its next read-back.

#include <cstdint>
#include <vector>

namespace engine {

class Texture;
class TextureMonitor;

class PaintTextureWatch {
public:
    struct Entry {
        const Texture* texture = nullptr;
        std::vector<TextureMonitor*> monitors;
        /// The texture's version after the last tracked write or check.
        std::uint64_t seenVersion = 0;
        /// Bumped for every untracked change noticed.
        std::uint64_t epoch = 1;
    };

    /// Registers a monitor on a texture (once); the monitor must Remove itself before it dies.
    static void Add(const Texture* texture, TextureMonitor* monitor);
    static void Remove(const Texture* texture, TextureMonitor* monitor);
    /// The entry of a watched texture, or null when nobody watches it. Valid until the next Add/Remove.
    static Entry* Find(const Texture* texture);
    /// The texture's untracked-change epoch, after noting an untracked change if its version moved
    /// since the last tracked write; 0 when nobody watches it.
    static std::uint64_t Epoch(const Texture* texture);
    /// Called after a tracked write: the version it produced is accounted for.
    static void NoteTrackedWrite(Entry& entry);
};

} // namespace engine
