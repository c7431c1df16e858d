#pragma once
// Internal to engine/crypto: turns the OpenSSL error queue into an exception for the calls that can
// only fail when the library itself is unusable.

#include <string_view>

namespace engine {

/// Throws std::runtime_error naming `what` and the oldest queued OpenSSL error; clears the queue.
[[noreturn]] void ThrowOpenSslError(std::string_view what);

/// Empties the OpenSSL error queue of this thread after a failure that is reported another way.
void ClearOpenSslErrors();

} // namespace engine
