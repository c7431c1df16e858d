#pragma once

#include "engine/prefs/IPrefsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Process-wide preferences: typed values under text keys, kept by the current store. Until SetStore
/// is called (and after SetStore(nullptr)) a MemoryPrefsStore is used, so nothing outlives the run.
/// Changes are written only by Save. Main thread only.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// The text under `key`; the empty text when it is absent or holds another type.
    static std::string GetString(std::string_view key) { return GetString(key, {}); }
    /// The text under `key`; `defaultValue` when it is absent or holds another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// Stores `value` as text under `key` (replacing a value of any type).
    static void SetString(std::string_view key, std::string_view value);

    /// The integer under `key`; 0 when it is absent or holds another type.
    static int GetInt(std::string_view key) { return GetInt(key, 0); }
    /// The integer under `key`; `defaultValue` when it is absent or holds another type.
    static int GetInt(std::string_view key, int defaultValue);
    /// Stores `value` as an integer under `key` (replacing a value of any type).
    static void SetInt(std::string_view key, int value);

    /// The float under `key`; 0 when it is absent or holds another type (an integer is not widened).
    static float GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
    /// The float under `key`; `defaultValue` when it is absent or holds another type.
    static float GetFloat(std::string_view key, float defaultValue);
    /// Stores `value` as a float under `key` (replacing a value of any type); NaN and infinities too.
    static void SetFloat(std::string_view key, float value);

    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes `key` (no-op when absent).
    static void DeleteKey(std::string_view key);
    /// Removes every key of the current store.
    static void DeleteAll();
    /// Writes the current store's changes in one unit; false (already logged) when that failed.
    static bool Save();
    /// Why the current store's last Save failed, or empty.
    static std::string LastSaveError();

    /// Replaces the current store; the old one is destroyed without saving, so call Save first when
    /// its changes matter. nullptr returns to a fresh in-memory store.
    static void SetStore(std::unique_ptr<IPrefsStore> store);
    /// The current store; the reference is valid until the next SetStore.
    static IPrefsStore& Store();
};

} // namespace engine
