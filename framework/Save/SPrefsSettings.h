#pragma once
// The two values that make the encrypted preferences this program's own: an 8-character key prefix
// (letters and digits) and a 32-character cipher key (lowercase letters and digits). They are
// settings, never part of the sources: the environment variables SNEAKERS_SPREFS_PREFIX and
// SNEAKERS_SPREFS_KEY, else the members of the same names in settings.json in the data folder
// (each value separately; a variable wins over the file). Changing either makes earlier encrypted
// values unreadable. Without valid settings the encrypted store reads and writes nothing, which is
// logged as an error once (the values themselves are never logged).

#include <cstddef>
#include <optional>
#include <string>

class SPrefsSettings {
public:
    /// Environment variable and settings.json member of the key prefix.
    static constexpr const char* PrefixName = "SNEAKERS_SPREFS_PREFIX";
    /// Environment variable and settings.json member of the cipher key.
    static constexpr const char* KeyName = "SNEAKERS_SPREFS_KEY";
    /// Settings file inside the persistent data folder.
    static constexpr const char* FileName = "settings.json";
    /// Required lengths.
    static constexpr std::size_t PrefixLength = 8;
    static constexpr std::size_t KeyLength = 32;
    /// A settings file larger than this is refused (logged) instead of read.
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

    /// Prepended to every key before hashing.
    std::string prefix;
    /// Its UTF-8 bytes are the AES-256 key.
    std::string key;

    /// Empty when both values have their required form, else why not (without the values).
    std::string Problem() const;

    /// Reads the environment and the settings file now; members not found stay empty.
    static SPrefsSettings ReadFromEnvironment();

    /// The valid settings in use, read on first use; nothing (logged once) when missing or malformed.
    static const std::optional<SPrefsSettings>& Current();
    /// Installs settings (tests, tools); nothing means "not configured". Malformed ones are refused
    /// (logged) and leave the store unconfigured.
    static void Set(std::optional<SPrefsSettings> settings);
    /// Forgets what was read or set, so the next use reads the environment again.
    static void Reset();
};
