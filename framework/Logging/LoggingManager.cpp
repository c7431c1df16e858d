#include "framework/Logging/LoggingManager.h"

#include "framework/Logging/Reflection.h"

namespace Kestrion::Logging {

void LoggingManager::Awake() {
    LogConfig config;
    config.LogPostUrl = "";
    config.Verbose = true;
    Reflection reflection;
    // A second manager (a rebuilt scene) replaces the first one's logger: one logger mirrors at a time.
    logger.reset();
    logger = std::make_unique<StructuredLogger>(config, reflection);
    created = logger.get();
}

void LoggingManager::OnDestroy() {
    if (created != nullptr && logger.get() == created) logger.reset();
    created = nullptr;
}

} // namespace Kestrion::Logging
