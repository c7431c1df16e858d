/*
 * Encrypts and decrypts whole buffers with AES-256 in ECB mode through OpenSSL's EVP interface,
 * with its default block padding. Both directions follow init, chunked updates and a final call on
 * one context, which is released on every exit path. Encrypt throws on failure, while Decrypt
 * returns nullopt.
 */
#include "engine/crypto/Aes256Ecb.h"

#include "engine/crypto/OpenSslError.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace engine {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The update calls take int lengths; feeding whole blocks keeps every call in range for any input.
constexpr std::size_t maxChunk = (INT_MAX / Aes256Ecb::BlockSize - 1) * Aes256Ecb::BlockSize;

} // namespace

Bytes Aes256Ecb::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain) {
    if (key.size() != KeySize) throw std::invalid_argument("Aes256Ecb::Encrypt: the key must be 32 bytes");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1)
        ThrowOpenSslError("AES-256-ECB encrypt init");
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32. Empty input skips the loop and still yields one block from the final call.
    Bytes cipher(plain.size() + BlockSize);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < plain.size(); offset += maxChunk) {
        const std::size_t chunk = std::min(maxChunk, plain.size() - offset);
        int length = 0;
        if (EVP_EncryptUpdate(ctx.get(), cipher.data() + written, &length, plain.data() + offset,
                              static_cast<int>(chunk)) != 1)
            ThrowOpenSslError("AES-256-ECB encrypt");
        written += static_cast<std::size_t>(length);
    }
    int length = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher.data() + written, &length) != 1)
        ThrowOpenSslError("AES-256-ECB encrypt final");
    cipher.resize(written + static_cast<std::size_t>(length));
    return cipher;
}

std::optional<Bytes> Aes256Ecb::Decrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> cipher) {
    // Padded output is never empty and always fills whole blocks, so other lengths are refused
    // before OpenSSL is called.
    if (key.size() != KeySize || cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1) {
        ClearOpenSslErrors();
        return std::nullopt;
    }
    Bytes plain(cipher.size() + BlockSize);
    std::size_t written = 0;
    bool ok = true;
    // Updates hold back the last block, because its padding can only be checked and removed by the
    // final call.
    for (std::size_t offset = 0; ok && offset < cipher.size(); offset += maxChunk) {
        const std::size_t chunk = std::min(maxChunk, cipher.size() - offset);
        int length = 0;
        ok = EVP_DecryptUpdate(ctx.get(), plain.data() + written, &length, cipher.data() + offset,
                               static_cast<int>(chunk)) == 1;
        written += static_cast<std::size_t>(length);
    }
    int length = 0;
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &length) == 1;
    if (!ok) {
        // Whatever a wrong key produced is not handed out, and not left in freed memory either.
        OPENSSL_cleanse(plain.data(), plain.size());
        ClearOpenSslErrors();
        return std::nullopt;
    }
    // Resizing only moves the end of the vector, so the unused tail is wiped first. For 20 bytes
    // of plaintext the cipher is 32 and the buffer 48, which leaves 28 bytes to clear.
    OPENSSL_cleanse(plain.data() + written + length,
                    plain.size() - written - static_cast<std::size_t>(length));
    plain.resize(written + static_cast<std::size_t>(length));
    return plain;
}

} // namespace engine
