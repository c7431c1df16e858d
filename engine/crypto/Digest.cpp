/*
 * Computes SHA-1 and MD5 through OpenSSL's EVP interface. Each byte-returning digest only picks
 * the algorithm; one shared routine does the hashing in a context of its own, so calls share no
 * state here. The hexadecimal forms pass those bytes on to Hex::Encode.
 */
#include "engine/crypto/Digest.h"

#include "engine/crypto/Hex.h"
#include "engine/crypto/OpenSslError.h"

#include <memory>
#include <openssl/evp.h>

namespace engine {

namespace {

Bytes Compute(const EVP_MD* type, std::span<const std::uint8_t> data) {
    // The deleter frees the context on every way out, including the exception below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Bytes digest(static_cast<std::size_t>(EVP_MD_get_size(type)));
    unsigned int length = 0;
    // Short-circuiting keeps the required order of init, update and final, stops at the first
    // failure and tests the context before it is used.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1) {
        // Only a broken crypto library (or a provider without the algorithm) gets here.
        ThrowOpenSslError("digest");
    }
    digest.resize(length);
    return digest;
}

} // namespace

Bytes Digest::Sha1(std::span<const std::uint8_t> data) {
    return Compute(EVP_sha1(), data);
}
std::string Digest::Sha1Hex(std::string_view text) {
    return Hex::Encode(Sha1(text));
}

Bytes Digest::Md5(std::span<const std::uint8_t> data) {
    return Compute(EVP_md5(), data);
}
std::string Digest::Md5Hex(std::string_view text) {
    return Hex::Encode(Md5(text));
}

} // namespace engine
