/*
 * Keeps one process-wide list of marked types behind a mutex; callers get copies, so they can run
 * factories without holding the lock.
 */
#include "framework/Logging/Reflection.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace Kestrion::Logging {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<MarkedType> types;
};

// Being local to the function, the registry is built on first use, so static initialisers in other
// source files can register in whatever order they run.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void ReflectionUtils::Register(MarkedType type) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const MarkedType& existing : registry.types) {
        // Only the name is compared, so the first registration wins even if the attribute differs.
        if (existing.name == type.name) return;
    }
    registry.types.push_back(std::move(type));
}

std::vector<MarkedType> ReflectionUtils::FindTypesMarkedByAttributes(
    const std::optional<std::vector<LogAttribute>>& attributeTypes) {
    // Absent must be tested first, as the next line dereferences the optional.
    if (!attributeTypes) throw std::invalid_argument("attributeTypes");
    if (attributeTypes->empty()) throw std::invalid_argument("Empty array. (attributeTypes)");
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::vector<MarkedType> found;
    for (const MarkedType& type : registry.types) {
        if (std::find(attributeTypes->begin(), attributeTypes->end(), type.attribute) != attributeTypes->end())
            found.push_back(type);
    }
    return found;
}

} // namespace Kestrion::Logging
