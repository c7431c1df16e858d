/*
 * Keeps one process-wide list of watched textures with their monitors. NoteTrackedWrite lets
 * seenVersion catch up after a stamp, so Epoch finds a difference only when something else moved
 * the version, and turns it into an epoch step. The list has no lock, so callers must not use it
 * from several threads at once.
 */
#include "engine/paint/PaintTextureWatch.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// Entries are held by pointer so that Find's result survives other textures being added.
std::vector<std::unique_ptr<PaintTextureWatch::Entry>>& Entries() {
    static std::vector<std::unique_ptr<PaintTextureWatch::Entry>> entries;
    return entries;
}
} // namespace

void PaintTextureWatch::Add(const Texture* texture, TextureMonitor* monitor) {
    if (!texture || !monitor) return;
    Entry* entry = Find(texture);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->texture = texture;
        // Starting at the present version keeps writes made before the first monitor came from
        // counting as an untracked change.
        created->seenVersion = texture->Version();
        entry = created.get();
        Entries().push_back(std::move(created));
    }
    if (std::find(entry->monitors.begin(), entry->monitors.end(), monitor) == entry->monitors.end())
        entry->monitors.push_back(monitor);
}

void PaintTextureWatch::Remove(const Texture* texture, TextureMonitor* monitor) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->texture != texture) continue;
        std::erase((*it)->monitors, monitor);
        if ((*it)->monitors.empty()) entries.erase(it);
        return;
    }
}

PaintTextureWatch::Entry* PaintTextureWatch::Find(const Texture* texture) {
    for (auto& entry : Entries())
        if (entry->texture == texture) return entry.get();
    return nullptr;
}

std::uint64_t PaintTextureWatch::Epoch(const Texture* texture) {
    Entry* entry = Find(texture);
    if (!entry) return 0;
    if (entry->seenVersion != texture->Version()) {
        // Several untracked writes between two checks make one step: a version seen at 5 and now
        // at 8 raises the epoch once.
        entry->seenVersion = texture->Version();
        ++entry->epoch;
    }
    return entry->epoch;
}

void PaintTextureWatch::NoteTrackedWrite(Entry& entry) {
    // This accepts whatever the version is now, including an untracked change Epoch has not yet
    // seen.
    entry.seenVersion = entry.texture->Version();
}

} // namespace engine
