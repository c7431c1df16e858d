/*
 * Keeps the process's one haptics backend in a function-local slot, built as a desktop recorder on
 * first use, and replaces it on request. A replacement destroys the old backend, so references to
 * it end there.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/DesktopHaptics.h"

namespace engine {
namespace {

std::unique_ptr<HapticsBackend>& Slot() {
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<DesktopHaptics>();
    return backend;
}

} // namespace

HapticsBackend& Haptics::Backend() {
    return *Slot();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<DesktopHaptics>();
}

DesktopHaptics& Haptics::InstallDesktop(bool usesHapticsEngine) {
    auto desktop = std::make_unique<DesktopHaptics>(usesHapticsEngine);
    // Taken before the move, which leaves `desktop` null; the object itself stays at the same
    // address.
    DesktopHaptics& result = *desktop;
    Slot() = std::move(desktop);
    return result;
}

} // namespace engine
