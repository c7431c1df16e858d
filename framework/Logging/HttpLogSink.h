#pragma once
// Collects log events for posting to a log service. Only created when a post address is configured;
// sending the batch is left to whoever configures one.

#include <spdlog/sinks/base_sink.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Kestrion::Logging {

class HttpLogSink final : public spdlog::sinks::sink {
public:
    /// Stores the address and the JSON content-type header.
    explicit HttpLogSink(std::string logPostUrl);

    void log(const spdlog::details::log_msg& msg) override;
    void flush() override {}
    void set_pattern(const std::string&) override {}
    void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

    /// Copy of the events batched so far (rendered messages), under the batch lock.
    static std::vector<std::string> BatchedLogs();
    static std::string LogPostUrl();
    static std::map<std::string, std::string> Headers();

private:
    static inline std::mutex batchMutex;
    static inline std::vector<std::string> batchedLogs;
    static inline std::string logPostUrl;
    static inline std::map<std::string, std::string> headers;
};

} // namespace Kestrion::Logging
