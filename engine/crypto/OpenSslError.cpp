/*
 * Reports OpenSSL failures as exceptions and empties the library's per-thread error queue, so that
 * one failure does not colour the report of the next.
 */
#include "engine/crypto/OpenSslError.h"

#include <openssl/err.h>
#include <stdexcept>
#include <string>

namespace engine {

void ThrowOpenSslError(std::string_view what) {
    // This text stays in the message when the queue holds no error.
    char reason[256] = "unknown error";
    if (const unsigned long code = ERR_get_error(); code != 0)
        ERR_error_string_n(code, reason, sizeof reason);
    // ERR_get_error removed only the oldest entry; the rest must go too, or a later failure would
    // report them.
    ERR_clear_error();
    throw std::runtime_error("crypto: " + std::string(what) + " failed: " + reason);
}

void ClearOpenSslErrors() {
    ERR_clear_error();
}

} // namespace engine
