#include "engine/crypto/Hmac.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/OpenSslError.h"

#include <memory>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace engine {

namespace {

// Fetched once: looking the algorithm up in the provider is far costlier than one short MAC.
EVP_MAC* HmacAlgorithm() {
    static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

} // namespace

Bytes Hmac::Sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    EVP_MAC* mac = HmacAlgorithm();
    if (mac == nullptr) ThrowOpenSslError("HMAC fetch");
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac), &EVP_MAC_CTX_free);
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty span may carry a null pointer, which the provider reads as "no key given".
    static const std::uint8_t emptyKey = 0;
    const std::uint8_t* keyData = key.empty() ? &emptyKey : key.data();
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    if (!ctx || EVP_MAC_init(ctx.get(), keyData, key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1) {
        ThrowOpenSslError("HMAC-SHA256");
    }
    out.resize(length);
    return out;
}

std::string Hmac::Sha256Hex(std::string_view key, std::string_view text) {
    return Hex::Encode(Sha256(key, text));
}

std::string Hmac::Sha256Base64(std::string_view key, std::string_view text) {
    return Base64::Encode(Sha256(key, text));
}

} // namespace engine
