#pragma once
// Encrypted preferences over PlayerPrefs: the stored key is Cryptor::Hash(prefix + key) and the
// stored value Cryptor::Encrypt(value), with the prefix and cipher key of SPrefsSettings. Without
// valid settings nothing is written and every read gives its default. Like PlayerPrefs, changes
// reach storage only on PlayerPrefs::Save. Main thread only.

#include <string>
#include <string_view>

class SPrefs {
public:
    SPrefs() = delete;

    /// What a checked read found under a key.
    struct ReadResult {
        enum class Status {
            /// No value under the hashed key (or no settings).
            Missing,
            /// `value` holds the decrypted text.
            Ok,
            /// A value is stored but does not decrypt (wrong key, edited, not text); `stored` holds it.
            Unreadable,
        };
        Status status = Status::Missing;
        std::string value;
        std::string stored;
    };

    /// Stores `value` encrypted under the hashed `key`; the empty value is stored as the empty text.
    static void SetString(std::string_view key, std::string_view value);
    /// The decrypted value under `key`, or the empty text.
    static std::string GetString(std::string_view key) { return GetString(key, {}); }
    /// The decrypted value under `key`; `defaultValue` when the key is missing or the stored value
    /// cannot be decrypted.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// True when a value is stored under the hashed `key`.
    static bool HasKey(std::string_view key);
    /// Reads `key` telling a missing value from one that does not decrypt.
    static ReadResult Read(std::string_view key);
    /// Stores already encrypted text as it is under the hashed `key` (keeping an unreadable value aside).
    static void SetStoredString(std::string_view key, std::string_view stored);

    /// Deletes every preference, encrypted or not.
    static void DeleteAll();

    /// SetString for a key that already carries the prefix.
    static void SecureSetString(std::string_view prefixedKey, std::string_view value);
    /// HasKey for a key that already carries the prefix.
    static bool SecureHasKey(std::string_view prefixedKey);
    /// GetString for a key that already carries the prefix.
    static std::string SecureGetString(std::string_view prefixedKey, std::string_view defaultValue = {});

    /// The preference key a key is stored under: 40 lowercase hexadecimal digits; empty without settings.
    static std::string StoredKey(std::string_view key);
    /// True when settings are configured, so values are written and read.
    static bool IsConfigured();

private:
    static std::string HashedKey(std::string_view prefixedKey);
    static ReadResult ReadHashed(const std::string& hashedKey);
    static void WriteHashed(const std::string& hashedKey, std::string_view value);
};
