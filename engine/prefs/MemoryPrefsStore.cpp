/*
 * Keeps preferences in a map in memory only. Save writes nothing: it counts the call and reports
 * failure while `failReason` is not empty, and the values stay as they are either way.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(std::string_view key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
    values.insert_or_assign(std::string(key), std::move(value));
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
}

void MemoryPrefsStore::DeleteAll() {
    values.clear();
}

bool MemoryPrefsStore::Save() {
    // Counted before the outcome is decided, so failed saves are included.
    ++saveCount;
    return failReason.empty();
}

} // namespace engine
