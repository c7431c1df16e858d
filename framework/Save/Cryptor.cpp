/*
 * Encrypts text with AES and then encodes it as Base64, and undoes the two steps in reverse order,
 * fetching the key from SPrefsSettings::Current on each call.
 */
#include "framework/Save/Cryptor.h"

#include "engine/crypto/Aes256Ecb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "framework/Save/SPrefsSettings.h"

std::string Cryptor::GetSha1Hash(std::string_view text) {
    return engine::Digest::Sha1Hex(text);
}

std::string Cryptor::Encrypt(std::string_view value) {
    // Skips the cipher, whose padding would turn even an empty value into a 16-byte block.
    if (value.empty()) return {};
    const auto& settings = SPrefsSettings::Current();
    if (!settings) return {};
    const engine::Bytes cipher =
        engine::Aes256Ecb::Encrypt(engine::AsBytes(settings->key), engine::AsBytes(value));
    return engine::Base64::Encode(cipher);
}

std::optional<std::string> Cryptor::TryDecrypt(std::string_view text) {
    // Counterpart of the shortcut in Encrypt: empty text is a successful read, even without
    // settings.
    if (text.empty()) return std::string();
    const auto& settings = SPrefsSettings::Current();
    if (!settings) return std::nullopt;
    const std::optional<engine::Bytes> cipher = engine::Base64::Decode(text);
    if (!cipher) return std::nullopt;
    const std::optional<engine::Bytes> plain =
        engine::Aes256Ecb::Decrypt(engine::AsBytes(settings->key), *cipher);
    if (!plain) return std::nullopt;
    return engine::ToText(*plain);
}
