#pragma once
// What the device says about itself, for the start-up system report. The desktop build reads the
// operating system, processor and memory from the kernel; the render backend fills in the graphics
// device and the display modes once it has a context (until then they read "unknown" and empty).
// The device's unique identifier is deliberately not part of this record. Thread-safe.

#include <string>
#include <vector>

namespace engine {

struct DisplayMode {
    int width = 0;
    int height = 0;
    /// Hertz; 0 when the display does not tell.
    int refreshRate = 0;
};

struct GraphicsDeviceInfo {
    std::string name = "unknown";
    std::string vendor = "unknown";
    std::string version = "unknown";
    int deviceId = 0;
    int vendorId = 0;
    /// Megabytes; 0 when unknown.
    int memorySize = 0;
    int shaderLevel = 0;
};

struct SystemInfoRecord {
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    /// Megabytes.
    int systemMemorySize = 0;
    GraphicsDeviceInfo graphics;
    DisplayMode currentResolution;
    bool fullScreen = false;
    /// In the platform's order.
    std::vector<DisplayMode> resolutions;
};

class SystemInfo {
public:
    SystemInfo() = delete;
    /// Gathers the record now (kernel facts read on every call; graphics and displays as last set).
    static SystemInfoRecord Current();
    /// Called by the render backend once its context exists.
    static void SetGraphicsDevice(const GraphicsDeviceInfo& info);
    /// Called by the window layer: the current mode, whether it is full screen, and every supported mode.
    static void SetDisplays(const DisplayMode& current, bool fullScreen, const std::vector<DisplayMode>& modes);
};

} // namespace engine
