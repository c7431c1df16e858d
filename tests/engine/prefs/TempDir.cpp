/*
 * Claims a new uniquely named folder on construction and deletes it on destruction.
 */
#include "TempDir.h"

#include <random>
#include <string>
#include <unistd.h>

namespace engine::testing {

TempDir::TempDir() {
    std::random_device seed;
    for (;;) {
        path = std::filesystem::temp_directory_path() /
               ("engine-prefs-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        // False means the name was already taken, so another is drawn.
        if (std::filesystem::create_directory(path)) return;
    }
}

TempDir::~TempDir() {
    // Failures are ignored, so the destructor does not throw.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

} // namespace engine::testing
