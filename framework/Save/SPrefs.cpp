/*
 * Maps plain keys and values to their stored form and back. StoredKey adds the prefix and
 * HashedKey hashes the result; ReadHashed and WriteHashed then do the decrypting and encrypting.
 * The Secure methods enter at HashedKey, since their keys carry the prefix already. An empty
 * hashed key means "no settings", and each keyed access stops on it before reaching PlayerPrefs.
 */
#include "framework/Save/SPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/Cryptor.h"
#include "framework/Save/SPrefsSettings.h"

#include <variant>

bool SPrefs::IsConfigured() {
    return SPrefsSettings::Current().has_value();
}

// The empty result cannot be mistaken for a hash, because SHA-1 gives 40 digits even for empty
// text.
std::string SPrefs::HashedKey(std::string_view prefixedKey) {
    if (!IsConfigured()) return {};
    return Cryptor::Hash(prefixedKey);
}

std::string SPrefs::StoredKey(std::string_view key) {
    const auto& settings = SPrefsSettings::Current();
    if (!settings) return {};
    // With prefix "Ab12Cd34", key "coins" hashes "Ab12Cd34coins", the same entry
    // SecureSetString("Ab12Cd34coins") writes.
    return HashedKey(settings->prefix + std::string(key));
}

SPrefs::ReadResult SPrefs::ReadHashed(const std::string& hashedKey) {
    ReadResult result;
    if (hashedKey.empty()) return result;
    const std::optional<engine::PrefValue> stored = engine::PlayerPrefs::Store().Get(hashedKey);
    if (!stored) return result;
    // A stored value of another type than text is reported as Unreadable with `stored` left empty.
    const std::string* text = std::get_if<std::string>(&*stored);
    if (text == nullptr) {
        result.status = ReadResult::Status::Unreadable;
        return result;
    }
    // Kept before decrypting, so a caller can still pass an unreadable text to SetStoredString.
    result.stored = *text;
    if (std::optional<std::string> plain = Cryptor::TryDecrypt(*text)) {
        result.status = ReadResult::Status::Ok;
        result.value = std::move(*plain);
    } else {
        result.status = ReadResult::Status::Unreadable;
    }
    return result;
}

void SPrefs::WriteHashed(const std::string& hashedKey, std::string_view value) {
    if (hashedKey.empty()) return;
    engine::PlayerPrefs::SetString(hashedKey, Cryptor::Encrypt(value));
}

void SPrefs::SetString(std::string_view key, std::string_view value) {
    WriteHashed(StoredKey(key), value);
}

std::string SPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    ReadResult read = Read(key);
    if (read.status == ReadResult::Status::Ok) return std::move(read.value);
    if (read.status == ReadResult::Status::Unreadable)
        engine::Log::Warning("[SPrefs]:: the value of \"" + std::string(key) +
                             "\" cannot be decrypted; the default is used");
    return std::string(defaultValue);
}

// Checks presence only: a value that does not decrypt still counts.
bool SPrefs::HasKey(std::string_view key) {
    const std::string hashed = StoredKey(key);
    return !hashed.empty() && engine::PlayerPrefs::HasKey(hashed);
}

SPrefs::ReadResult SPrefs::Read(std::string_view key) {
    return ReadHashed(StoredKey(key));
}

void SPrefs::SetStoredString(std::string_view key, std::string_view stored) {
    const std::string hashed = StoredKey(key);
    if (!hashed.empty()) engine::PlayerPrefs::SetString(hashed, stored);
}

void SPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

void SPrefs::SecureSetString(std::string_view prefixedKey, std::string_view value) {
    WriteHashed(HashedKey(prefixedKey), value);
}

bool SPrefs::SecureHasKey(std::string_view prefixedKey) {
    const std::string hashed = HashedKey(prefixedKey);
    return !hashed.empty() && engine::PlayerPrefs::HasKey(hashed);
}

// Unlike GetString, falls back to the default without logging a warning for an unreadable value.
std::string SPrefs::SecureGetString(std::string_view prefixedKey, std::string_view defaultValue) {
    ReadResult read = ReadHashed(HashedKey(prefixedKey));
    if (read.status == ReadResult::Status::Ok) return std::move(read.value);
    return std::string(defaultValue);
}
