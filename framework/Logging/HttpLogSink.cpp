/*
 * Batches rendered messages in static storage shared by all instances, so the static getters work
 * without a sink at hand; each access takes the one mutex.
 */
#include "framework/Logging/HttpLogSink.h"

namespace Kestrion::Logging {

HttpLogSink::HttpLogSink(std::string url) {
    std::lock_guard<std::mutex> lock(batchMutex);
    // Building another sink replaces the shared address but keeps the batch.
    logPostUrl = std::move(url);
    headers["Content-Type"] = "application/json";
}

void HttpLogSink::log(const spdlog::details::log_msg& msg) {
    std::lock_guard<std::mutex> lock(batchMutex);
    // The payload is only a view, so its text is copied.
    batchedLogs.emplace_back(msg.payload.data(), msg.payload.size());
}

std::vector<std::string> HttpLogSink::BatchedLogs() {
    std::lock_guard<std::mutex> lock(batchMutex);
    return batchedLogs;
}

std::string HttpLogSink::LogPostUrl() {
    std::lock_guard<std::mutex> lock(batchMutex);
    return logPostUrl;
}

std::map<std::string, std::string> HttpLogSink::Headers() {
    std::lock_guard<std::mutex> lock(batchMutex);
    return headers;
}

} // namespace Kestrion::Logging
