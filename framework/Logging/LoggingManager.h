#pragma once
// Scene component that starts the library's logger when it wakes; the game's scene creates it first,
// so every later start-up message lands in the run's log files. The logger lives until the component
// is destroyed (the end of the run), which drains its queue into the files.

#include "framework/Logging/StructuredLogger.h"

#include "engine/core/Component.h"

#include <memory>

namespace Kestrion::Logging {

class LoggingManager : public engine::Behaviour {
public:
    /// The run's logger; null before the first LoggingManager wakes and after it is destroyed.
    static StructuredLogger* Logger() { return logger.get(); }

    /// Builds the configuration (no post address, verbose on) and the logger.
    void Awake() override;
    /// Closes the logger this component made.
    void OnDestroy() override;

private:
    static inline std::unique_ptr<StructuredLogger> logger;
    StructuredLogger* created = nullptr;
};

} // namespace Kestrion::Logging
