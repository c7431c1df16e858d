// What one engine message costs the thread that writes it while the run's logger mirrors it into
// the log files (rendering plus a queue push; the files are written by the logger's own thread).

#include "framework/Logging/Reflection.h"
#include "framework/Logging/StructuredLogger.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

void BM_MirroredEngineMessage(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("sneakers-bench-logs-" + std::to_string(::getpid()));
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        Kestrion::Logging::LogConfig config;
        config.DataDirectory = folder.string();
        Kestrion::Logging::Reflection reflection;
        Kestrion::Logging::StructuredLogger logger(config, reflection);
        for (auto _ : state) engine::Log::Info("StoreManager :: shelf 3 refilled with {design: 12}");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MirroredEngineMessage)->Iterations(4000)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
