/*
 * Turns an asset path into a clip by deriving a display name and resolving the file, without
 * opening it.
 */
#include "engine/video/VideoClip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

VideoClip::VideoClip(std::string name, std::string filePath) : clipName(std::move(name)), path(std::move(filePath)) {}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& assetPath) {
    std::string name = assetPath;
    // The folders go first, so a dot in a folder name cannot cut the name short.
    // "videos/intro.v2.webm" becomes "intro.v2", and a name whose only dot leads it stays whole.
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    std::optional<std::string> file = Resources::Resolve(assetPath, {".webm", ""});
    if (!file) {
        Log::Warning("VideoClip: no video asset '" + assetPath + "'");
        return std::make_shared<VideoClip>(name, std::string());
    }
    return std::make_shared<VideoClip>(name, *file);
}

} // namespace engine
