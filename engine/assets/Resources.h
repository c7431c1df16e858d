#pragma once
// Loading of data assets by path ("Content/LevelLibrary") from the assets folder.
//
// The assets folder is $SNEAKERS_ASSETS_DIR when set, else the first folder of SearchOrder() that holds
// a "Content" folder: the installed data folder beside an installed executable (../share/sneakers/
// assets), an "assets" folder beside the executable or one of its parents (a build tree inside the
// checkout), the checkout's folder recorded when the build was configured, and last "assets" in the
// working folder. So the game finds its data from any working folder and any build folder.
// Paths are relative, use '/', and may not climb out of the folder: a path with "..", a backslash or a
// leading '/' is refused like a missing asset.
//
// A missing asset reads as none and is logged as a warning. A JSON asset that does not parse throws
// AssetError whose message names the file and the position of the fault.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

class Resources {
public:
    /// The assets folder in use (found on first call).
    static const std::string& AssetsRoot();
    /// Overrides the folder (tests, --assets-dir).
    static void SetAssetsRoot(const std::string& path);
    /// The folders AssetsRoot() considers, in order (only $SNEAKERS_ASSETS_DIR when it is set).
    static std::vector<std::string> SearchOrder();

    /// Full file path of `path` + one of `extensions` (tried in order, "" for the name as given), or
    /// none when no such file exists or the path is refused.
    static std::optional<std::string> Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions = {""});
    static bool Exists(const std::string& path, const std::vector<std::string>& extensions = {""});

    /// A JSON data asset ("<path>.json"); none when missing; throws AssetError when malformed.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);
    /// A text asset ("<path>.txt", "<path>.csv", "<path>.json" or the path as given); none when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    /// Raw bytes of the file at `path` (extension included); none when missing.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);

    /// Parses JSON text; throws AssetError naming `fileName` and the line and column of the fault.
    static nlohmann::ordered_json ParseJson(const std::string& text, const std::string& fileName);

    /// True for a relative path without "..", backslashes, NUL or a leading '/'.
    static bool IsSafeRelativePath(const std::string& path);
};

} // namespace engine
