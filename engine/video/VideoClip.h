#pragma once
// A video file the player can play: its display name and where it lives on disk. Clips are shared
// resources (std::shared_ptr); the file is only opened by a player that prepares it, so holding a
// clip costs nothing.

#include <memory>
#include <string>

namespace engine {

class VideoClip {
public:
    /// A clip of the file at `filePath` (absolute or relative to the working folder), named `name`.
    VideoClip(std::string name, std::string filePath);

    /// The clip asset "videos/<name>" from the assets folder (".webm" tried first, then the name as
    /// given). A missing file is logged as a warning and still gives a clip, so a player given it
    /// reports the end at once instead of waiting for frames that never come.
    static std::shared_ptr<VideoClip> Load(const std::string& assetPath);

    /// Display name (the asset's last path element without its extension).
    const std::string& name() const { return clipName; }
    /// File path handed to the decoder; empty for an asset that was not found.
    const std::string& originalPath() const { return path; }

private:
    std::string clipName;
    std::string path;
};

} // namespace engine
