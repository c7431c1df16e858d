#pragma once
// The cipher of the encrypted preferences: SHA-1 key hashing and AES-256 (ECB, PKCS7) value
// encryption with the key of SPrefsSettings. It keeps stored values from being read or edited
// casually; it is not protection of secrets (the key ships with every build).

#include <optional>
#include <string>
#include <string_view>

class Cryptor {
public:
    Cryptor() = delete;

    /// SHA-1 of the UTF-8 bytes of `text` as 40 lowercase hexadecimal digits.
    static std::string GetSha1Hash(std::string_view text);
    /// Same as GetSha1Hash.
    static std::string Hash(std::string_view text) { return GetSha1Hash(text); }

    /// Base64 of the AES-256-ECB/PKCS7 cipher bytes of `value`; the empty text for an empty value.
    /// Without configured settings the empty text (the settings report that once).
    static std::string Encrypt(std::string_view value);
    /// The text `Encrypt` was given; the empty text for empty input and whenever it cannot be
    /// decrypted (not Base64, wrong key, no settings).
    static std::string Decrypt(std::string_view text) { return TryDecrypt(text).value_or(std::string()); }
    /// As Decrypt, but nothing when the text cannot be decrypted, so callers can tell a failure
    /// from an empty value.
    static std::optional<std::string> TryDecrypt(std::string_view text);
};
