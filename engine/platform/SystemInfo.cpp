/*
 * Builds a system report from two sources: facts read from the kernel and its files on every call,
 * and graphics and display values stored earlier by the setters. The stored values sit in one
 * shared object behind a mutex. Current does its file reading before taking that lock, then copies
 * the stored values under it, so the caller owns a record that later setter calls don't change.
 */
#include "engine/platform/SystemInfo.h"

#include <fstream>
#include <mutex>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

struct Shared {
    std::mutex mutex;
    GraphicsDeviceInfo graphics;
    DisplayMode current;
    bool fullScreen = false;
    std::vector<DisplayMode> modes;
};

// The static is built on first use, and the language makes that first construction happen once
// even when threads race to it.
Shared& State() {
    static Shared shared;
    return shared;
}

// Gives the text after the colon on the first line that starts with `key`, less leading blanks:
// "model name : X 100" gives "X 100". The first match ends the search even when it has no colon or
// no value; that gives an empty string, as an unreadable file does.
std::string FirstLineWith(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) return {};
        std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

// Reads the first line only and keeps any blanks in it; an unreadable file gives an empty string.
std::string ReadTrimmed(const char* path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

} // namespace

SystemInfoRecord SystemInfo::Current() {
    SystemInfoRecord record;
    utsname names{};
    if (uname(&names) == 0) {
        record.deviceName = names.nodename;
        record.operatingSystem = std::string(names.sysname) + " " + names.release;
        record.deviceModel = names.machine;
    }
    const std::string product = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    // The product name, where there is one, replaces the machine architecture that uname supplied.
    if (!product.empty()) record.deviceModel = product;
    const std::string pretty = FirstLineWith("/etc/os-release", "PRETTY_NAME");
    if (!pretty.empty()) {
        std::string name = pretty;
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        record.operatingSystem += " (" + name + ")";
    }
    record.deviceType = "Desktop";
    record.processorType = FirstLineWith("/proc/cpuinfo", "model name");
    if (record.processorType.empty()) record.processorType = "unknown";
    // The library may return 0 when it can't tell, so readers of the record must accept a count of
    // 0.
    record.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it can't supply, and the size then stays 0. The product is
    // taken in long long: 4194304 pages of 4096 bytes make 17179869184 bytes, which is 16384
    // megabytes.
    if (pages > 0 && pageSize > 0)
        record.systemMemorySize = static_cast<int>((static_cast<long long>(pages) * pageSize) / (1024 * 1024));

    Shared& shared = State();
    std::lock_guard<std::mutex> lock(shared.mutex);
    record.graphics = shared.graphics;
    record.currentResolution = shared.current;
    record.fullScreen = shared.fullScreen;
    record.resolutions = shared.modes;
    return record;
}

void SystemInfo::SetGraphicsDevice(const GraphicsDeviceInfo& info) {
    Shared& shared = State();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.graphics = info;
}

void SystemInfo::SetDisplays(const DisplayMode& current, bool fullScreen, const std::vector<DisplayMode>& modes) {
    Shared& shared = State();
    // One lock covers all three values, so a report can't pair the mode of one call with the list
    // of another.
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.current = current;
    shared.fullScreen = fullScreen;
    shared.modes = modes;
}

} // namespace engine
