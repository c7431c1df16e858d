#pragma once
// Sink and enricher types that the logger creates by itself. C++ has no attribute scan, so such types
// enter a registry (usually from a static initialiser next to the type); "marked" means registered
// under that attribute. A type without a factory is marked but cannot be created.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace Kestrion::Logging {

enum class LogAttribute { LogSink, LogEnricher };

struct MarkedType {
    std::string name;
    LogAttribute attribute = LogAttribute::LogSink;
    /// Makes a sink through the type's parameterless constructor; empty when it has none.
    std::function<std::shared_ptr<spdlog::sinks::sink>()> factory;
};

class ReflectionUtils {
public:
    ReflectionUtils() = delete;
    /// Registers a type once (a second registration under the same name is ignored).
    static void Register(MarkedType type);
    /// Every registered type marked by one of `attributeTypes`, each once, in registration order.
    /// Throws std::invalid_argument naming "attributeTypes" when the list is absent, and "Empty
    /// array." when it is empty.
    static std::vector<MarkedType> FindTypesMarkedByAttributes(
        const std::optional<std::vector<LogAttribute>>& attributeTypes);
};

class IReflection {
public:
    virtual ~IReflection() = default;
    virtual std::vector<MarkedType> FindTypesMarkedByAttributes(
        const std::optional<std::vector<LogAttribute>>& attributeTypes) = 0;
};

/// Forwards to ReflectionUtils.
class Reflection final : public IReflection {
public:
    std::vector<MarkedType> FindTypesMarkedByAttributes(
        const std::optional<std::vector<LogAttribute>>& attributeTypes) override {
        return ReflectionUtils::FindTypesMarkedByAttributes(attributeTypes);
    }
};

} // namespace Kestrion::Logging
