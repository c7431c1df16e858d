#pragma once
// Writes, reads, renames and locates the design texture files (one PNG per paint channel, directly
// in the persistent data folder) and migrates the two legacy formats of older saves to PNG.
//
// Every name handed in is a bare file name; a name from saved data that holds a folder separator,
// "..", or is absolute is treated as a missing file, so a tampered save cannot reach other files.
// Writes go to a temporary file in the same folder that is renamed over the target, so a crash never
// leaves a torn image. Main thread only.

#include "game/play/DesignTexturePathRefs.h"

#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Vantorra::Game {

class ShoeTextureManager {
public:
    static inline const std::string LegacyFileExtension = ".texsav";
    static inline const std::string PNGFileExtension = ".png";
    static inline const std::string MultiTexFileExtension = ".multiTex";

    /// The persistent data folder joined with `fileName`; empty for a name that is not a bare file
    /// name (so no file operation can reach outside the folder).
    static std::string GetFullTexturePath(const std::string& fileName);
    /// True for a non-empty name without a folder separator, "..", a drive or a NUL.
    static bool IsBareFileName(const std::string& fileName);

    /// Writes `tex` as PNG under `fileName`, replacing any file there in one rename. False on any
    /// failure (null texture, bad name, encoding or disk error), leaving no new file; a disk error is
    /// logged with the path and the system's reason.
    static bool SaveTexture(const std::string& fileName, const engine::Texture2D* tex);
    /// Width and height of the design textures the game writes (the shoe's paint atlas).
    static constexpr int DesignTextureSize = 1024;
    /// A design file larger than this is refused unread (a 1024x1024 RGBA PNG is at most about 4 MiB).
    static constexpr std::size_t MaxDesignFileBytes = std::size_t{16} << 20;

    /// The decoded file, or null for an empty or unsafe name, a missing file or undecodable bytes.
    /// An image wider than `maxWidth` or taller than `maxHeight` (the design texture's size unless
    /// given) is refused from its header, before a pixel is decoded: no design is larger, and a small
    /// file can declare an image of gigabytes. A smaller image is taken (shown stretched). Every
    /// refusal except an empty name is logged with the file's path and the reason.
    static std::shared_ptr<engine::Texture2D> LoadTextureFile(const std::string& fileName,
                                                              int maxWidth = DesignTextureSize,
                                                              int maxHeight = DesignTextureSize);
    /// Moves an existing file onto the new name, replacing a file there atomically (one rename).
    /// False when the existing file is missing, a name is unsafe, or the move fails (the existing file
    /// then stays where it was; logged with the system's reason).
    static bool RenameTexture(const std::string& existingFileName, const std::string& newFileName);
    /// The path and system reason of the last write or move that failed, for telling the player.
    static const std::string& LastFileError() { return lastFileError; }
    /// Moves the file `fileName` (when it exists) to "<stem>.kept-<yyyyMMdd-HHmmss>[-n]<ext>" in the
    /// same folder, so a new file can take its name without destroying it. Returns the new name, or
    /// empty when there was nothing to move or the move failed (logged).
    static std::string KeepAside(const std::string& fileName);
    /// A texture decoded from PNG or JPEG bytes (its size the image's), or null for no bytes or
    /// bytes that do not decode.
    static std::shared_ptr<engine::Texture2D> LoadBytesIntoTexture2D(const std::vector<std::uint8_t>& data);
    /// Standard Base64 decoding; nothing (and an error log) for an empty text or one that is not
    /// Base64.
    static std::optional<std::vector<std::uint8_t>> ConvertBase64ToBytes(const std::string& base64);

    /// Name ends with ".texsav".
    static bool IsLegacyTextureFileName(const std::string& fileName);
    /// Name ends with ".multiTex".
    static bool IsMultiTexTextureFileName(const std::string& fileName);
    /// The members of a ".texsav" file (full path) in file order; nothing, with an error log naming
    /// the file, when it cannot be read or is not a JSON object of strings.
    static std::optional<std::vector<std::pair<std::string, std::string>>>
    LoadLegacyTextureFile(const std::string& filePath);

    /// Frame-stepped: migrates a ".texsav" albedo file of the record to PNG and relinks the record.
    /// A corrupt file is logged and left alone, with the record unchanged.
    static engine::Routine UpdateFromLegacyTexturePathToPNG(DesignTexturePathRefs data);
    template <typename TRecord>
    static engine::Routine UpdateFromLegacyTexturePathToPNG(TRecord& data) {
        return UpdateFromLegacyTexturePathToPNG(DesignTexturePathRefs::Of(data));
    }
    /// Frame-stepped: migrates a ".multiTex" file of the record into three PNGs and records their
    /// names. A corrupt file is logged and left alone, with the record unchanged.
    static engine::Routine UpdateFromMultiTexTexturePathToPNG(DesignTexturePathRefs data);
    template <typename TRecord>
    static engine::Routine UpdateFromMultiTexTexturePathToPNG(TRecord& data) {
        return UpdateFromMultiTexTexturePathToPNG(DesignTexturePathRefs::Of(data));
    }

    /// `name` with every occurrence of `from` replaced by `to`.
    static std::string ReplaceAll(const std::string& name, const std::string& from, const std::string& to);

private:
    static inline std::string lastFileError;
};

} // namespace Vantorra::Game
