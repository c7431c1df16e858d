#pragma once

#include "engine/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Storage behind PlayerPrefs. Changes are visible to Get at once and reach durable storage only on
/// Save; a store destroyed without Save drops them. Keys are any text (case-sensitive, may be empty).
/// Main thread only.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    /// The value under `key` as it was last set, or nothing when the key is absent.
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    /// Sets `key` to `value`, replacing a value of any type.
    virtual void Set(std::string_view key, PrefValue value) = 0;
    /// True when `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key`; nothing happens when it is absent.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Writes every change since the last successful Save as one unit. False (and logged) when it
    /// could not be written; the changes are then kept for the next Save.
    virtual bool Save() = 0;
    /// Why the last Save failed, in a line a player can be shown (empty when it succeeded).
    virtual std::string LastSaveError() const { return {}; }
};

} // namespace engine
