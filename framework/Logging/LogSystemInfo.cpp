/*
 * Builds a long message template once, fills it with facts from the platform and a set of fixed
 * renderer values, and logs the whole report as one event. The template and the value list are
 * tied together by position alone: the names in braces are labels, so both must be edited
 * together. Output first makes the reports folder, then gathers, appends the screen resolutions to
 * a copy of the template and hands the result to the logger. A failure in one of these two stages
 * is logged without stopping the other.
 */
#include "framework/Logging/LogSystemInfo.h"

#include "framework/Logging/StructuredLogger.h"

#include "engine/core/Application.h"

#include <filesystem>

namespace Kestrion::Logging {
namespace {

const char* Crlf = "\r\n";

// Indents one report entry by four spaces and ends it with CRLF; section titles are added without
// this helper and so stay at the left edge.
std::string Line(const char* text) { return std::string("    ") + text + Crlf; }

// Platforms without a case of their own, including ones added to the enum later, are reported as
// "LinuxPlayer".
const char* PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case engine::RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case engine::RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    default:
        return "LinuxPlayer";
    }
}

} // namespace

// The lambda runs on the first call only, and later calls return the same string. Output therefore
// appends to a copy, as changing this text would leak one report's resolutions into the next.
const std::string& LogSystemInfo::msgTemplate() {
    static const std::string text = [] {
        std::string t = std::string("=== ") + EngineName + " System Information ===" + Crlf;
        t += std::string("Application") + Crlf;
        for (const char* line : {"dataPath: {dataPath}", "internetReachability: {internetReachability}",
                                 "persistentDataPath: {persistentDataPath}", "platform: {platform}"})
            t += Line(line);
        // The label comes from EngineName, while the placeholder keeps its fixed name. It is the
        // fifth placeholder, so the version must be the fifth value.
        t += Line((std::string(EngineName) + ": {engineVersion}").c_str());
        t += std::string("System") + Crlf;
        // These 24 placeholders take the values from deviceModel to systemMemorySize. Inserting a
        // line here without a value at the same position would shift every later entry of the
        // report by one.
        for (const char* line :
             {"deviceModel: {deviceModel}", "deviceName: {deviceName}", "deviceType: {deviceType}",
              "graphicsDeviceID: {graphicsDeviceID}", "graphicsDeviceName: {graphicsDeviceName}",
              "graphicsDeviceVendor: {graphicsDeviceVendor}", "graphicsDeviceVendorID: {graphicsDeviceVendorID}",
              "graphicsDeviceVersion: {graphicsDeviceVersion}", "graphicsMemorySize: {graphicsMemorySize}",
              "graphicsShaderLevel: {graphicsShaderLevel}", "npotSupport: {npotSupport}",
              "operatingSystem: {operatingSystem}", "processorCount: {processorCount}",
              "processorType: {processorType}", "supportedRenderTargetCount: {supportedRenderTargetCount}",
              "supports3DTextures: {supports3DTextures}", "supportsAccelerometer: {supportsAccelerometer}",
              "supportsComputeShaders: {supportsComputeShaders}", "supportsGyroscope: {supportsGyroscope}",
              "supportsInstancing: {supportsInstancing}", "supportsLocationService: {supportsLocationService}",
              "supportsShadows: {supportsShadows}", "supportsVibration: {supportsVibration}",
              "systemMemorySize: {systemMemorySize}"})
            t += Line(line);
        t += std::string("Quality settings") + Crlf;
        for (const char* line :
             {"Current quality level: {qualityLevel}", "Quality level names: {qualityLevels}",
              "activeColorSpace: {activeColorSpace}", "anisotropicFiltering: {anisotropicFiltering}",
              "antiAliasing: {antiAliasing}", "blendWeights: {blendWeights}",
              "desiredColorSpace: {desiredColorSpace}", "lodBias: {lodBias}",
              "masterTextureLimit: {masterTextureLimit}", "maximumLODLevel: {maximumLODLevel}",
              "maxQueuedFrames: {maxQueuedFrames}", "particleRaycastBudget: {particleRaycastBudget}",
              "pixelLightCount: {pixelLightCount}", "shadowCascades: {shadowCascades}",
              "shadowDistance: {shadowDistance}", "shadowProjection: {shadowProjection}",
              "softVegetation: {softVegetation}", "vSyncCount: {vSyncCount}"})
            t += Line(line);
        t += std::string("Screen") + Crlf;
        // The resolution line holds two placeholders, so these three lines use four values: width,
        // height, refresh rate and the full-screen flag.
        for (const char* line : {"currentResolution: {resolutionX} x {resolutionY}", "refreshRate: {refreshRate} hz",
                                 "fullScreen: {fullScreen}"})
            t += Line(line);
        // The template ends with this heading because the number of resolutions is known only at
        // run time; Output adds those lines.
        t += std::string("Resolutions") + Crlf;
        return t;
    }();
    return text;
}

LogSystemInfo::LogSystemInfo(StructuredLogger& owner, std::string path)
    : logger(owner), reportsPath(std::move(path)) {}

void LogSystemInfo::Output() {
    namespace fs = std::filesystem;
    std::error_code exists;
    // With the error code overload a failed check does not throw but reads as "missing", so
    // creation is tried and its own error gets logged.
    if (!fs::exists(reportsPath, exists)) {
        logger.LogInfo("Creating directory {SystemReportsDirectoryPath}", Values(reportsPath));
        try {
            // Creates missing parent folders as well. A failure does not end the method, because
            // the report below goes to the logger and does not need this folder.
            fs::create_directories(reportsPath);
        } catch (const std::exception& e) {
            logger.LogError(e, "Failed to create system reports path.");
        }
    }
    // No external diagnostics tool exists on this platform, so nothing is started here.

    try {
        const engine::SystemInfoRecord info = gather();
        const std::string& data = engine::Application::persistentDataPath();
        // The renderer has one fixed quality setup; these are its values.
        LogValues values = Values(
            data, engine::Application::internetReachable() ? "ReachableViaLocalAreaNetwork" : "NotReachable", data,
            PlatformName(engine::Application::platform()), engine::Application::version(),
            // system
            info.deviceModel, info.deviceName, info.deviceType, info.graphics.deviceId, info.graphics.name,
            info.graphics.vendor, info.graphics.vendorId, info.graphics.version, info.graphics.memorySize,
            info.graphics.shaderLevel, "Full", info.operatingSystem, info.processorCount, info.processorType, 8,
            true, false, false, false, true, false, true, false, info.systemMemorySize,
            // quality settings
            "Default (0)", "[\"Default\"]", "Gamma", "Enable", 0, "FourBones", "Gamma", 1, 0, 0, 2, 0, 4, 1,
            40, "StableFit", false, 1,
            // screen
            info.currentResolution.width, info.currentResolution.height, info.currentResolution.refreshRate,
            info.fullScreen);
        // A copy, since the loop below adds text that belongs to this report alone.
        std::string text = msgTemplate();
        for (std::size_t i = 0; i < info.resolutions.size(); ++i) {
            const engine::DisplayMode& mode = info.resolutions[i];
            // The text becomes part of a template, so it is escaped to keep any brace from being
            // read as a placeholder and taking a value. A first mode of 1920 by 1080 at 60 hz
            // gives "[0] 1920 x 1080 (60 hz)".
            text += EscapeTemplate(fmt::format("[{}] {} x {} ({} hz)", i, mode.width, mode.height, mode.refreshRate));
            // The line break goes between entries only, so the event does not end in an empty
            // line.
            if (i + 1 < info.resolutions.size()) text += Crlf;
        }
        logger.LogInfo(text, values);
    } catch (const std::exception& e) {
        logger.LogError(e, std::string("Failed to get ") + EngineName + " system info");
    }
}

} // namespace Kestrion::Logging
